// Calendar and contacts in and out: what an iCalendar (.ics) or vCard (.vcf)
// file brings into the personal data, and the store written out as one.
//
// Reading a file gives an ImportBatch: the records that could be read, each
// with the notes of what did not come over unchanged (characters Big5 cannot
// hold, texts cut to their fields, values the records have no room for), and
// the records that were skipped, each with its line and the reason.  Nothing
// touches the store until ApplyImport, which adds the whole batch at once;
// the caller then saves once, so an import is one change of the data file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "PemiPimRecords.h"
#include "pim_store.h"
#include "pim_text.h"

namespace pemi::pim {

// One record read from a file, not yet in the store.
struct ImportedRecord {
    int line = 0;       // where the record starts in the file (1-based)
    std::string label;  // what the user knows it by (UTF-8): a summary, a name
    std::variant<PimScheduleRecord, PimToDoRecord, PimAddressCard> record;
    std::vector<std::string> notes;  // UTF-8, one per field that changed on the way
};

struct SkippedRecord {
    int line = 0;
    std::string reason;  // UTF-8
};

struct ImportBatch {
    std::vector<ImportedRecord> records;
    std::vector<SkippedRecord> skipped;
};

// Files larger than this are not read (no calendar or address book of one
// person comes near it).
constexpr size_t kMaxExchangeFileBytes = 64u << 20;

// What ApplyImport did, by kind.
struct ImportCounts {
    int schedules = 0, todos = 0, cards = 0;
    // Refused because the list was full.
    int schedules_refused = 0, todos_refused = 0, cards_refused = 0;
    // Left out because an equal record was already in the store.
    int already_there = 0;
    int Added() const { return schedules + todos + cards; }
};

// Adds every record of the batch to the store: schedules and to-dos into the
// next free slots, cards into the sorted address list with fresh ids, the
// schedules' categories into the category list while it has room.  A record
// equal to one the store held before the import is left out.  Records beyond
// a list's capacity are refused and counted.
ImportCounts ApplyImport(const ImportBatch &batch, PimStore &store);

// What a file writer left out (records whose dates no calendar can hold).
struct ExportResult {
    std::string bytes;
    int written = 0;
    std::vector<std::string> left_out;  // UTF-8, one line per record
};

// ---- shared by the readers and writers ---------------------------------------

// Copies UTF-8 text into a fixed Big5 field.  A character Big5 cannot hold
// becomes "？" and the note says which ones; text longer than the field is
// cut on a character boundary and the note says how much was lost.  Line
// breaks become CR LF where `keep_breaks`, spaces otherwise; other control
// characters become spaces.
class FieldFiller {
public:
    explicit FieldFiller(std::vector<std::string> *notes) : notes_(notes) {}
    void Fill(char *field, size_t size, std::string_view utf8, std::string_view field_name,
              bool keep_breaks = false);
    template <size_t N>
    void Fill(char (&field)[N], std::string_view utf8, std::string_view field_name, bool keep_breaks = false) {
        Fill(field, N, utf8, field_name, keep_breaks);
    }

private:
    std::vector<std::string> *notes_;
};

// A Big5 field as UTF-8, CR LF as LF.
std::string FieldUtf8(std::string_view big5);
template <size_t N>
std::string FieldUtf8(const char (&field)[N]) {
    return FieldUtf8(FieldText(field, N));
}

// Whether y/m/d is a date of the calendar (month 1-12, day within it).
bool IsRealDate(int year, int month, int day);

// "y/m/d" read from a birthday field: true for exactly that form with a real
// date (or a year of 0 for a birthday without a year).
bool ParseBirthday(std::string_view text, int *year, int *month, int *day);

// A short label for messages: the text's first line, at most 40 characters.
std::string ShortLabel(std::string_view utf8);

// Logical lines of a text-based exchange file: CR LF, CR and LF end lines,
// a line starting with a space or tab continues the one before (its first
// character dropped), and each line keeps the number of the physical line it
// started on.  A UTF-8 byte-order mark at the start is dropped.
struct LogicalLine {
    int number;
    std::string text;
};
std::vector<LogicalLine> UnfoldLines(std::string_view bytes);

}  // namespace pemi::pim
