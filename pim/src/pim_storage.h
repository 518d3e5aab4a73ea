// Where the data file lives and how it is read and replaced.
//
// Reading looks for PemiPim.rpd, then for the older name PemuPim.rpd, each in
// three places: the data folder <data home>/Corvane/PemiPIM/, the older
// folder <data home>/Corvane/, and the current folder.  Writing goes to the
// data folder only, and always replaces the file whole: the new contents go
// to a temporary file beside it, are flushed to the disk, and the temporary
// file is renamed over the old one, so a crash at any moment leaves either
// the old file or the new one, never a torn one.
#pragma once

#include <string>
#include <string_view>

#include "pim_store.h"

namespace pemi::pim {

constexpr char kDataFileName[] = "PemiPim.rpd";
constexpr char kLegacyDataFileName[] = "PemuPim.rpd";

class PimDataFile {
public:
    enum class LoadResult { kLoaded, kNoFile, kUnreadable };

    // data_home is the XDG data folder (pemi::DataHome() in the library).
    explicit PimDataFile(std::string data_home);

    std::string Folder() const;       // <data home>/Corvane/PemiPIM
    std::string PrimaryPath() const;  // Folder()/PemiPim.rpd

    // Clears the store and fills it from the first file found.  When a file
    // exists in the data folder but cannot be read (no permission, an I/O
    // error, a folder in its place) saving is held back for the rest of the
    // run, so that the file is not replaced by what little this run knows;
    // the library then works in memory only.
    LoadResult Load(PimStore &store);
    // The path Load read from, empty when none.
    const std::string &LoadedFrom() const { return loaded_from_; }

    // Writes the whole store atomically to PrimaryPath(), creating the
    // folders.  False when held back or when any step fails; a failed save
    // leaves the previous file as it was.
    bool Save(PimStore &store);
    bool SavingHeldBack() const { return held_back_; }

private:
    std::string data_home_;
    std::string loaded_from_;
    bool held_back_ = false;
};

// Replaces `path` by a file holding `bytes`: temporary file in the same
// folder, write, fsync, rename, fsync of the folder.  An existing file's
// permissions carry over; a new file is readable by its owner only.
bool ReplaceFileAtomically(const std::string &path, std::string_view bytes);

// Reads a whole file.  False with *error set to errno when it cannot be
// opened or read.
bool ReadWholeFile(const std::string &path, std::string *out, int *error);

}  // namespace pemi::pim
