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

// Reads a whole file into a store (which the caller has cleared).  Malformed
// lines are skipped; a section cut short by the end of the file keeps what it
// read and the later sections are not read.
void ReadPimFile(std::string_view bytes, PimStore &store);

}  // namespace pemi::pim
