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

#include "pim_file.h"
#include "pim_store.h"

namespace pemi::pim {

constexpr char kDataFileName[] = "PemiPim.rpd";
constexpr char kLegacyDataFileName[] = "PemuPim.rpd";

// The outcome of a save: whether the file now holds the data, and if not,
// the errno of the step that failed, or kSaveHeldBack.
struct PimSaveResult {
    static constexpr int kSaveHeldBack = -1;
    bool saved = false;
    int error = 0;
    explicit operator bool() const { return saved; }
};

class PimDataFile {
public:
    enum class LoadResult { kLoaded, kNoFile, kUnreadable };

    // data_home is the XDG data folder (pemi::DataHome() in the library).
    explicit PimDataFile(std::string data_home);

    std::string Folder() const;       // <data home>/Corvane/PemiPIM
    std::string PrimaryPath() const;  // Folder()/PemiPim.rpd

    // Clears the store and fills it from the first file found.
    //
    // When a file exists in the data folder but cannot be read (no
    // permission, an I/O error, a folder in its place) saving is held back
    // for the rest of the run, so that the file is not replaced by what
    // little this run knows; the library then works in memory only.
    //
    // When the file read did not come through whole (see PimReadReport) and
    // it is the file a save replaces, its bytes are first kept in a copy
    // beside it, PemiPim.rpd.damaged-YYYYMMDD-HHMMSS (local time; "-2",
    // "-3" ... are added to a name already taken, and a copy already there
    // with the same bytes is used again), which nothing ever overwrites.
    // When that copy cannot be made, saving is held back as well.
    LoadResult Load(PimStore &store);
    // The path Load read from, empty when none.
    const std::string &LoadedFrom() const { return loaded_from_; }
    // What reading kept and what it did not.
    const PimReadReport &Report() const { return report_; }
    // The kept copy of a file that was not read whole; empty when none was
    // made (the file was whole, or it is not the one a save replaces, or
    // the copy failed).
    const std::string &KeptCopy() const { return kept_copy_; }
    // The errno that made Load hold saving back (reading the file or keeping
    // its copy); 0 when saving is not held back.
    int LoadError() const { return load_error_; }

    // Writes the whole store atomically to PrimaryPath(), creating the
    // folders.  Fails when held back or when any step fails; a failed save
    // leaves the previous file as it was.
    PimSaveResult Save(PimStore &store);
    bool SavingHeldBack() const { return held_back_; }

private:
    std::string data_home_;
    std::string loaded_from_;
    std::string kept_copy_;
    PimReadReport report_;
    int load_error_ = 0;
    bool held_back_ = false;
};

// Replaces `path` by a file holding `bytes`: temporary file in the same
// folder, write, fsync, rename, fsync of the folder.  An existing file's
// permissions carry over; a new file is readable by its owner only.  On
// failure *error (when given) receives the errno of the step that failed.
bool ReplaceFileAtomically(const std::string &path, std::string_view bytes, int *error = nullptr);

// Keeps `bytes` in a new file `path` + ".damaged-" + `stamp` (then "-2",
// "-3" ... when a name is taken), written whole before it gets its name,
// never replacing a file.  A copy with those exact bytes already there is
// used instead.  Answers the copy's path, or empty with *error set.
std::string KeepDamagedCopy(const std::string &path, std::string_view bytes, const std::string &stamp, int *error);

// Reads a whole file.  False with *error set to errno when it cannot be
// opened or read.
bool ReadWholeFile(const std::string &path, std::string *out, int *error);

}  // namespace pemi::pim
