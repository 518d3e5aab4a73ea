// What she says about the data file, in plain words (Big5 texts the library
// hands to its host with request 992): a file that was not read whole, a
// file that could not be read, a save that failed.
#pragma once

#include <string>
#include <string_view>

#include "pim_storage.h"

namespace pemi::pim {

// After PimDataFile::Load: what was kept of a file not read whole and where
// its original bytes are, or why a file could not be read at all; empty when
// there is nothing to say.
std::string LoadNotice(const PimDataFile &file);

// After a failed save (error: the errno of the failed step): that the data
// could not be saved, why, and where it should have gone.  A save held back
// since Load has been told by LoadNotice already and gives an empty text.
std::string SaveFailureNotice(const PimDataFile &file, int error);

// A local path as a Big5 text: the home folder written "~", characters Big5
// cannot hold as "?".
std::string PathForSpeech(std::string_view path);

}  // namespace pemi::pim
