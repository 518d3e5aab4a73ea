/*
 * WriteListState turns an owner list into transcript lines. Each row gets a header of list id,
 * row, colour name, and optional "selected" and icon markers, followed by its text with tabs shown
 * as " | " and line breaks as spaces. An empty list writes one "empty" line instead.
 */
#include "pim_state.h"

#include "pemi/transcript.h"
#include "pim_controls.h"

namespace pemi::pim {
namespace {

std::string ColourName(const QColor &c) {
    // Masking to 24 bits drops alpha, so 0xFFFF0000 gives "red". Any other colour falls back to
    // QColor::name, the "#rrggbb" form.
    switch (c.rgb() & 0xFFFFFF) {
        case 0x000000: return "black";
        case 0xFF0000: return "red";
        case 0x0000FF: return "blue";
        case 0x808080: return "grey";
        default: return c.name().toStdString();
    }
}

}  // namespace

void WriteListState(const PimOwnerList *list) {
    const auto &lines = list->Lines();
    for (size_t row = 0; row < lines.size(); ++row) {
        const PimOwnerList::Line &line = lines[row];
        std::string head = std::to_string(ControlId(list)) + " " + std::to_string(row) + " " + ColourName(line.colour);
        if (static_cast<int>(row) == list->SelectedRow()) head += " selected";
        if (!line.icon_kind.empty()) head += " icon=" + line.icon_kind;
        std::string text;
        for (char c : line.text) {
            if (c == '\t') text += " | ";
            else if (c == '\r' || c == '\n') text += ' ';
            else text += c;
        }
        TranscriptBig5("pim-line", head + " | " + text);
    }
    if (lines.empty()) Transcript("pim-line", std::to_string(ControlId(list)) + " empty");
}

}  // namespace pemi::pim
