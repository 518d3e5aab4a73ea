/*
 * Writes a line-per-event log to one global file. Each line is the formatted current time, the
 * kind, and the detail with CR and LF turned into spaces. Every line is flushed at once, so the
 * file holds everything written up to an abrupt end. Opening truncates any existing file and
 * closes a previous transcript.
 */
#include "pemi/transcript.h"

#include <cstdio>

#include "pemi/big5.h"
#include "pemi/clock.h"

namespace pemi {
namespace {

std::FILE *g_file = nullptr;

}  // namespace

bool TranscriptActive() { return g_file != nullptr; }

bool OpenTranscript(const std::string &path) {
    CloseTranscript();
    g_file = std::fopen(path.c_str(), "w");
    return g_file != nullptr;
}

void CloseTranscript() {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

void Transcript(std::string_view kind, std::string_view utf8_detail) {
    if (!g_file) return;
    std::string line = FormatTime(Now());
    line += ' ';
    line += kind;
    if (!utf8_detail.empty()) {
        line += ' ';
        for (char c : utf8_detail) line += (c == '\r' || c == '\n') ? ' ' : c;
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), g_file);
    std::fflush(g_file);
}

void TranscriptBig5(std::string_view kind, std::string_view big5_detail) {
    // The Big5 text is converted only while a transcript is open.
    if (g_file) Transcript(kind, Big5ToUtf8(big5_detail));
}

}  // namespace pemi
