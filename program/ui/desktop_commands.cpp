/*
 * Runs the command-line options that work without the window: importing an iCalendar or vCard file
 * into the data file, exporting the data in either format, and switching session autostart on or
 * off. DesktopCommandNamed maps an option to a kind, and RunDesktopCommand runs it with its
 * argument. Each command prints its outcome and returns an exit status: 0 for success, 1 for
 * failure (or, for an import, when nothing was added), and 2 for bad usage. A given path is made
 * absolute before the program folder is entered, since the data file is looked for there.
 */
#include "ui/desktop_commands.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "pemi/instance.h"
#include "pemi/paths.h"
#include "pim_exchange.h"
#include "pim_ical.h"
#include "pim_storage.h"
#include "pim_vcard.h"
#include "ui/autostart.h"

namespace pemi {
namespace {

using pim::ImportBatch;
using pim::ImportCounts;
using pim::PimDataFile;
using pim::PimStore;

// The path is resolved against the starting folder, because EnterProgramFolder changes the working
// folder later. If getcwd fails, the path is returned unchanged.
std::string Absolute(const std::string &path) {
    if (path.empty() || path[0] == '/') return path;
    char cwd[4096];
    return ::getcwd(cwd, sizeof cwd) ? JoinPath(cwd, path) : path;
}

// The data file is looked for where the program looks, the program folder
// being one of the places: the commands run from there like the program.
void EnterProgramFolder() {
    // A failure here is only a warning; the command goes on in the current folder.
    if (::chdir(ProgramFolder().c_str()) != 0)
        std::fprintf(stderr, "pemi: cannot enter the program folder %s\n", ProgramFolder().c_str());
}

bool LoadData(PimDataFile &file, PimStore &store) {
    // Only kUnreadable stops the command; every other load result goes ahead with the store as
    // loaded.
    if (file.Load(store) != PimDataFile::LoadResult::kUnreadable) return true;
    std::fprintf(stderr, "pemi: your data file %s cannot be read; nothing was changed.\n",
                 file.PrimaryPath().c_str());
    return false;
}

enum class FileKind { kUnknown, kICalendar, kVCard };

// The text is upper-cased but `word` is not, so `word` must be given in upper case. For example,
// "begin:vcard" matches "BEGIN:VCARD".
bool StartsWithNoCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
}

// By what the file starts with, else by its name.
FileKind KindOf(const std::string &path, std::string_view bytes) {
    // Only the first logical line of the first 4096 bytes is tested, after unfolding. When it
    // names neither format, the file's extension decides.
    const std::vector<pim::LogicalLine> head = pim::UnfoldLines(bytes.substr(0, 4096));
    if (!head.empty()) {
        const std::string &first = head.front().text;
        if (StartsWithNoCase(first, "BEGIN:VCARD")) return FileKind::kVCard;
        for (const char *w : {"BEGIN:VCALENDAR", "BEGIN:VEVENT", "BEGIN:VTODO"})
            if (StartsWithNoCase(first, w)) return FileKind::kICalendar;
    }
    // The extension is the text after the last dot, lower-cased, so "Cal.ICS" gives "ics".
    // "/a.b/file" gives "b/file", which is unknown.
    const size_t dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
    for (char &c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "ics" || ext == "ical" || ext == "ifb" || ext == "icalendar") return FileKind::kICalendar;
    if (ext == "vcf" || ext == "vcard") return FileKind::kVCard;
    return FileKind::kUnknown;
}

// For example, Plural(1, "to-do", "to-dos") gives "1 to-do".
std::string Plural(int n, const char *one, const char *many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

void PrintReport(const std::string &path, const ImportBatch &batch, const ImportCounts &counts,
                 const std::string &data_path) {
    std::vector<std::string> parts;
    // Only kinds with a nonzero count are listed, joined by commas, for example "2 schedules, 1
    // address card".
    if (counts.schedules) parts.push_back(Plural(counts.schedules, "schedule", "schedules"));
    if (counts.todos) parts.push_back(Plural(counts.todos, "to-do", "to-dos"));
    if (counts.cards) parts.push_back(Plural(counts.cards, "address card", "address cards"));
    std::string what;
    for (size_t i = 0; i < parts.size(); ++i) what += (i ? ", " : "") + parts[i];
    // The headline depends only on whether anything was added. The notes, skips and refusals below
    // are printed in either case.
    if (counts.Added() > 0)
        std::printf("Imported from %s: %s (into %s).\n", path.c_str(), what.c_str(), data_path.c_str());
    else
        std::printf("Nothing was imported from %s; your data file is unchanged.\n", path.c_str());

    for (const pim::ImportedRecord &item : batch.records)
        for (const std::string &note : item.notes)
            std::printf("  line %d \"%s\": %s\n", item.line, item.label.c_str(), note.c_str());
    for (const pim::SkippedRecord &skip : batch.skipped)
        std::printf("  line %d: skipped: %s\n", skip.line, skip.reason.c_str());
    if (counts.schedules_refused)
        std::printf("  %s refused: the schedule list is full (%d).\n",
                    Plural(counts.schedules_refused, "schedule", "schedules").c_str(), pim::kScheduleSlots);
    if (counts.todos_refused)
        std::printf("  %s refused: the to-do list is full (%d).\n",
                    Plural(counts.todos_refused, "to-do", "to-dos").c_str(), pim::kToDoSlots);
    if (counts.cards_refused)
        std::printf("  %s refused: the address book is full (%d).\n",
                    Plural(counts.cards_refused, "address card", "address cards").c_str(), pim::kCardCapacity);
    if (counts.already_there)
        std::printf("  %s already in your data, not added again.\n",
                    Plural(counts.already_there, "record was", "records were").c_str());
}

int Import(const std::string &given) {
    const std::string path = Absolute(given);
    std::string bytes;
    int error = 0;
    if (!pim::ReadWholeFile(path, &bytes, &error)) {
        std::fprintf(stderr, "pemi: cannot read %s: %s\n", given.c_str(), std::strerror(error));
        return 1;
    }
    // The size limit is checked before parsing. The message gives the limit in MB by shifting
    // right by 20 bits.
    if (bytes.size() > pim::kMaxExchangeFileBytes) {
        std::fprintf(stderr, "pemi: %s is larger than %zu MB; nothing was imported.\n", given.c_str(),
                     pim::kMaxExchangeFileBytes >> 20);
        return 1;
    }
    const FileKind kind = KindOf(path, bytes);
    if (kind == FileKind::kUnknown) {
        std::fprintf(stderr, "pemi: %s is neither an iCalendar (.ics) nor a vCard (.vcf) file.\n", given.c_str());
        return 1;
    }
    // The file is parsed before the single-instance claim, so a file that cannot be read or
    // recognised never touches the claim.
    const ImportBatch batch = kind == FileKind::kICalendar ? pim::ReadICalendar(bytes) : pim::ReadVCards(bytes);

    // While Pemi runs she holds the data and saves it after every change:
    // an import behind her back would be lost at her next save.  Holding the
    // single-instance claim also keeps her from starting meanwhile.
    SingleInstance instance;
    if (!instance.Claim({})) {
        std::fprintf(stderr, "pemi: Pemi is running and holds your data; close her, then import again. "
                             "Nothing was imported.\n");
        return 1;
    }
    EnterProgramFolder();
    PimDataFile file(DataHome());
    PimStore store;
    if (!LoadData(file, store)) return 1;
    const ImportCounts counts = pim::ApplyImport(batch, store);
    // The file is saved only when something was added. An import that adds nothing leaves the data
    // file untouched.
    if (counts.Added() > 0 && !file.Save(store)) {
        std::fprintf(stderr, "pemi: cannot write your data file %s; nothing was imported.\n",
                     file.PrimaryPath().c_str());
        return 1;
    }
    PrintReport(given, batch, counts, file.PrimaryPath());
    // Adding nothing gives status 1, even though no error was reported.
    return counts.Added() > 0 ? 0 : 1;
}

int Export(const std::string &given, bool icalendar) {
    const std::string path = Absolute(given);
    EnterProgramFolder();
    PimDataFile file(DataHome());
    PimStore store;
    if (!LoadData(file, store)) return 1;
    const pim::ExportResult out = icalendar ? pim::WriteICalendar(store) : pim::WriteVCards(store);
    // The output path was made absolute before the program folder was entered.
    if (!pim::ReplaceFileAtomically(path, out.bytes)) {
        std::fprintf(stderr, "pemi: cannot write %s: %s\n", given.c_str(), std::strerror(errno));
        return 1;
    }
    std::printf("Exported %s to %s.\n",
                (icalendar ? Plural(out.written, "schedule or to-do", "schedules and to-dos")
                           : Plural(out.written, "address card", "address cards"))
                    .c_str(),
                given.c_str());
    // Each record the format could not carry is named on its own line.
    for (const std::string &left : out.left_out) std::printf("  left out: %s\n", left.c_str());
    return 0;
}

int Autostart(const std::string &state) {
    if (state != "on" && state != "off") {
        std::fprintf(stderr, "usage: pemi --autostart on|off\n");
        return 2;
    }
    const bool on = state == "on";
    std::string error;
    // On failure, the state printed is read back from the file, so the message reports what is
    // really in effect.
    if (!SetAutostart(on, &error)) {
        std::fprintf(stderr, "pemi: %s; Pemi %s with your desktop session, as before.\n", error.c_str(),
                     AutostartEnabled() ? "still starts" : "still does not start");
        return 1;
    }
    if (on) std::printf("Pemi starts with your desktop session (%s).\n", AutostartPath().c_str());
    else std::printf("Pemi no longer starts with your desktop session.\n");
    return 0;
}

}  // namespace

// Any other option gives kNone, for which RunDesktopCommand returns 2.
DesktopCommand::Kind DesktopCommandNamed(const std::string &option) {
    if (option == "--import") return DesktopCommand::Kind::kImport;
    if (option == "--export-ics") return DesktopCommand::Kind::kExportICalendar;
    if (option == "--export-vcf") return DesktopCommand::Kind::kExportVCard;
    if (option == "--autostart") return DesktopCommand::Kind::kAutostart;
    return DesktopCommand::Kind::kNone;
}

int RunDesktopCommand(const DesktopCommand &command) {
    switch (command.kind) {
        case DesktopCommand::Kind::kImport: return Import(command.argument);
        case DesktopCommand::Kind::kExportICalendar: return Export(command.argument, true);
        case DesktopCommand::Kind::kExportVCard: return Export(command.argument, false);
        case DesktopCommand::Kind::kAutostart: return Autostart(command.argument);
        case DesktopCommand::Kind::kNone: break;
    }
    return 2;
}

}  // namespace pemi
