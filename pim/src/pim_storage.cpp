/*
 * Reads and replaces the data file with POSIX calls. Load clears the store, makes the folder,
 * sweeps up temporary files, and feeds the first readable candidate to ReadPimFile. It records the
 * path read, the report, any kept copy, and whether saving is held back. Save honours that flag
 * and otherwise writes WritePimFile's bytes through ReplaceFileAtomically. Only Load sets
 * held_back_, so a Save with no Load before it is never held back.
 */
#include "pim_storage.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "pemi/paths.h"
#include "pim_file.h"

namespace pemi::pim {
namespace {

// The shape of the temporary names ReplaceFileAtomically and KeepDamagedCopy make for the data
// file: its path + ".tmp-" and six characters from mkostemp.
constexpr char kTempPrefix[] = "PemiPim.rpd.tmp-";

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // Short writes go round again; EINTR retries, and any other error leaves errno for the
        // caller.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string FolderOf(const std::string &path) {
    const size_t slash = path.rfind('/');
    // "x" gives ".", "/x" gives "/", "/a/b" gives "/a".
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Temporary files left behind by a save that was cut off (the process was
// killed between creating and renaming one).
void RemoveStaleTemporaries(const std::string &folder) {
    DIR *dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent *e = ::readdir(dir)) {
        // sizeof minus 1 leaves out the terminating NUL, so this is a prefix match.
        if (std::strncmp(e->d_name, kTempPrefix, sizeof kTempPrefix - 1) == 0)
            ::unlink((folder + "/" + e->d_name).c_str());
    }
    ::closedir(dir);
}

void SyncFolder(const std::string &folder) {
    // A folder that cannot be opened, or an fsync that fails, is passed over.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// Now as YYYYMMDD-HHMMSS, local time of the computer's clock.
std::string LocalStamp() {
    const time_t now = ::time(nullptr);
    struct tm local {};
    ::localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

}  // namespace

bool ReadWholeFile(const std::string &path, std::string *out, int *error) {
    out->clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return false;
    }
    struct stat st;
    // The size only reserves room; reading goes on until read returns 0.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) out->reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            *error = errno;
            ::close(fd);
            return false;
        }
        out->append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    *error = 0;
    return true;
}

bool ReplaceFileAtomically(const std::string &path, std::string_view bytes, int *error) {
    int ignored;
    // Lets callers pass no error pointer.
    if (!error) error = &ignored;
    *error = 0;
    const std::string folder = FolderOf(path);
    std::string temp = path + ".tmp-XXXXXX";
    // mkostemp creates the file with mode 0600, so a new data file is readable by its owner only.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return false;
    }
    struct stat old;
    // Carries over the mode of an existing regular file; a failed fchmod does not stop the save.
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) *error = errno;
    // An error from close counts only when nothing failed before, so the first errno is kept.
    if (::close(fd) != 0 && ok) {
        *error = errno;
        ok = false;
    }
    // The temporary file sits in the same folder, so rename swaps it in whole over the old file.
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        *error = errno;
        ok = false;
    }
    // On failure the temporary file goes and the old file stays as it was.
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);  // the rename itself reaches the disk with the folder
    return true;
}

std::string KeepDamagedCopy(const std::string &path, std::string_view bytes, const std::string &stamp, int *error) {
    *error = 0;
    const std::string folder = FolderOf(path);
    const size_t slash = path.rfind('/');
    // The name prefix shared by every copy kept for this file.
    const std::string base = path.substr(slash == std::string::npos ? 0 : slash + 1) + ".damaged-";
    // A copy of these very bytes kept at an earlier start.
    if (DIR *dir = ::opendir(folder.c_str())) {
        std::string found;
        while (const dirent *e = ::readdir(dir)) {
            if (std::strncmp(e->d_name, base.c_str(), base.size()) != 0) continue;
            std::string held;
            int ignored;
            const std::string candidate = folder + "/" + e->d_name;
            // Reusing a copy with identical bytes keeps repeated starts on the same damaged file
            // from piling up copies.
            if (ReadWholeFile(candidate, &held, &ignored) && held == bytes) {
                found = candidate;
                break;
            }
        }
        ::closedir(dir);
        if (!found.empty()) return found;
    }
    // Written whole under a temporary name, then linked to its own name,
    // which fails rather than replace a file.
    std::string temp = path + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return {};
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) *error = errno;
    if (::close(fd) != 0 && ok) {
        *error = errno;
        ok = false;
    }
    std::string copy;
    for (int n = 1; ok; ++n) {
        copy = path + ".damaged-" + stamp + (n > 1 ? "-" + std::to_string(n) : std::string());
        // link fails with EEXIST rather than replace a file, and the loop tries the next name:
        // stamp S, then S-2, S-3.
        if (::link(temp.c_str(), copy.c_str()) == 0) break;
        // Any error other than a taken name ends the loop with ok false.
        if (errno != EEXIST) {
            *error = errno;
            ok = false;
        }
    }
    ::unlink(temp.c_str());
    if (!ok) return {};
    SyncFolder(folder);
    return copy;
}

PimDataFile::PimDataFile(std::string data_home) : data_home_(std::move(data_home)) {}

std::string PimDataFile::Folder() const { return JoinPath(JoinPath(data_home_, "Corvane"), "PemiPIM"); }

std::string PimDataFile::PrimaryPath() const { return JoinPath(Folder(), kDataFileName); }

PimDataFile::LoadResult PimDataFile::Load(PimStore &store) {
    store.Clear();
    loaded_from_.clear();
    kept_copy_.clear();
    report_ = {};
    load_error_ = 0;
    held_back_ = false;
    // A folder that cannot be made shows as the read or the save failing,
    // which are reported.
    (void)MakeFolders(Folder());
    RemoveStaleTemporaries(Folder());

    std::string bytes;
    // The current name is tried in all three places before the older name; the third candidate is
    // relative to the current folder.
    for (const char *name : {kDataFileName, kLegacyDataFileName}) {
        const std::string candidates[] = {JoinPath(Folder(), name), JoinPath(JoinPath(data_home_, "Corvane"), name),
                                          std::string(name)};
        for (const std::string &path : candidates) {
            int error = 0;
            if (ReadWholeFile(path, &bytes, &error)) {
                // The store was cleared at the top, as ReadPimFile requires.
                report_ = ReadPimFile(bytes, store);
                loaded_from_ = path;
                // The file a save replaces keeps its bytes in a copy first
                // when this run did not read it whole; other files stay as
                // they are anyway.
                if (!report_.Whole() && path == PrimaryPath()) {
                    kept_copy_ = KeepDamagedCopy(path, bytes, LocalStamp(), &error);
                    if (kept_copy_.empty()) {
                        held_back_ = true;
                        load_error_ = error;
                    }
                }
                return LoadResult::kLoaded;
            }
            // A primary file that is absent (ENOENT or ENOTDIR) moves the search on; any other
            // error there stops it and holds saving back. Failures at the other candidates are
            // passed over.
            if (path == PrimaryPath() && error != ENOENT && error != ENOTDIR) {
                held_back_ = true;
                load_error_ = error;
                return LoadResult::kUnreadable;
            }
        }
    }
    // With no file, saving is not held back, so the first save creates the file.
    return LoadResult::kNoFile;
}

PimSaveResult PimDataFile::Save(PimStore &store) {
    PimSaveResult result;
    if (held_back_) {
        result.error = PimSaveResult::kSaveHeldBack;
        return result;
    }
    // errno is cleared first so a MakeFolders failure that sets no errno still reports ENOTDIR.
    errno = 0;
    if (!MakeFolders(Folder())) {
        result.error = errno ? errno : ENOTDIR;
        return result;
    }
    result.saved = ReplaceFileAtomically(PrimaryPath(), WritePimFile(store), &result.error);
    return result;
}

}  // namespace pemi::pim
