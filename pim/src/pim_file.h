// The data file PemiPim.rpd: its bytes from a store and a store from its
// bytes.  Where the file lives and how it is replaced is PimDataFile's job.
//
// The file is text with CR LF line ends.  Its first line is the header
// "PemiData" (followed by CR CR LF); every later line is scrambled byte by
// byte with a self-inverse substitution that leaves line breaks intact.  A
// file without the header is an older plain file and is read unscrambled.
// Then four sections, each ended by an empty line: schedules (a category
// line, an empty line, one line per record), address cards, to-dos and
// launcher entries.  docs/pim.md gives the full format.
#pragma once

#include <string>
#include <string_view>

#include "pim_store.h"

namespace pemi::pim {

// Stands for an empty field, which tab-separated lines cannot hold (the
// reader skips empty fields).  A DEL byte: no typed text consists of it.
extern const char kEmptyFieldMark[];
// The mark field of an unfinished to-do ("X" marks a finished one).
extern const char kUnfinishedMark[];

// The line scramble: a fixed self-inverse byte substitution.  0x0A and 0x0D
// never change, and no byte changes into 0x00, 0x0A, 0x0D or 0x1A.
unsigned char ScrambleByte(unsigned char byte);

// The whole file.  Fills the default categories into an empty list first,
// as the list is written with them.
std::string WritePimFile(PimStore &store);

// What reading a data file kept and what did not come through whole.
struct PimReadReport {
    // Records kept, by list.
    int schedules = 0, cards = 0, todos = 0, launchers = 0;
    // Lines that are no record of their section (too few fields, a date that
    // does not parse, an entry without a path, a card without any text).
    int skipped_lines = 0;
    // Records and category names past a list's capacity.
    int over_capacity = 0;
    // Records kept with less than the file held: a text longer than its
    // field, or fields beyond the last one the record has.
    int cut_records = 0;
    // The file ended inside a section: the sections after it were not there.
    bool ended_early = false;
    // Bytes after the last section, or after a Ctrl-Z, were not read.
    bool trailing = false;

    bool Whole() const {
        return skipped_lines == 0 && over_capacity == 0 && cut_records == 0 && !ended_early && !trailing;
    }
};

// Reads a whole file into a store (which the caller has cleared).  Lines are
// read whole, however long.  Malformed lines are skipped; a section cut short
// by the end of the file keeps what it read and the later sections are not
// read.  The report tells what was kept and what was not.
PimReadReport ReadPimFile(std::string_view bytes, PimStore &store);

// Whether the data file brings a schedule record back as it is: its date,
// end, time, repeat kind and notice written and read again give the same
// values.  (A timed schedule in year 0, or a time whose minute is negative
// while the hour is not 0, has no written form that reads back.)
bool ScheduleSurvivesFile(const PimScheduleRecord &record);

}  // namespace pemi::pim
