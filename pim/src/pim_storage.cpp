#include "pim_storage.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "pemi/paths.h"
#include "pim_file.h"

namespace pemi::pim {
namespace {

constexpr char kTempPrefix[] = "PemiPim.rpd.tmp-";

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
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
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Temporary files left behind by a save that was cut off (the process was
// killed between creating and renaming one).
void RemoveStaleTemporaries(const std::string &folder) {
    DIR *dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent *e = ::readdir(dir)) {
        if (std::strncmp(e->d_name, kTempPrefix, sizeof kTempPrefix - 1) == 0)
            ::unlink((folder + "/" + e->d_name).c_str());
    }
    ::closedir(dir);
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

bool ReplaceFileAtomically(const std::string &path, std::string_view bytes) {
    const std::string folder = FolderOf(path);
    std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    std::string temp = folder + "/" + name + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    struct stat old;
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

PimDataFile::PimDataFile(std::string data_home) : data_home_(std::move(data_home)) {}

std::string PimDataFile::Folder() const { return JoinPath(JoinPath(data_home_, "Corvane"), "PemiPIM"); }

std::string PimDataFile::PrimaryPath() const { return JoinPath(Folder(), kDataFileName); }

PimDataFile::LoadResult PimDataFile::Load(PimStore &store) {
    store.Clear();
    loaded_from_.clear();
    held_back_ = false;
    MakeFolders(Folder());
    RemoveStaleTemporaries(Folder());

    std::string bytes;
    for (const char *name : {kDataFileName, kLegacyDataFileName}) {
        const std::string candidates[] = {JoinPath(Folder(), name), JoinPath(JoinPath(data_home_, "Corvane"), name),
                                          std::string(name)};
        for (const std::string &path : candidates) {
            int error = 0;
            if (ReadWholeFile(path, &bytes, &error)) {
                ReadPimFile(bytes, store);
                loaded_from_ = path;
                return LoadResult::kLoaded;
            }
            if (path == PrimaryPath() && error != ENOENT && error != ENOTDIR) {
                held_back_ = true;
                return LoadResult::kUnreadable;
            }
        }
    }
    return LoadResult::kNoFile;
}

bool PimDataFile::Save(PimStore &store) {
    if (held_back_) return false;
    if (!MakeFolders(Folder())) return false;
    return ReplaceFileAtomically(PrimaryPath(), WritePimFile(store));
}

}  // namespace pemi::pim
