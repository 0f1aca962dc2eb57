#include "platform/storage/data_directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/log/log.h"

namespace {
// The process id the holder wrote into the file, or "" when there is none to read.
std::string Holder(int fd) {
    char text[24] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    std::string pid;
    for (ssize_t i = 0; i < n && std::isdigit(static_cast<unsigned char>(text[i])); ++i) pid += text[i];
    return pid;
}
}  // namespace

std::string LockHolder(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0) return {};
    // The kernel names a file by its device, in hex, and its inode: "08:01:1234".
    char id[64];
    std::snprintf(id, sizeof id, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev), static_cast<unsigned long long>(st.st_ino));
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        // "1: FLOCK  ADVISORY  WRITE 4242 08:01:1234 0 EOF"; a waiter's line has "->" after the number.
        std::istringstream fields(line);
        std::string number, kind, mode, access, pid, file;
        if (fields >> number >> kind >> mode >> access >> pid >> file && kind == "FLOCK" && file == id) return pid;
    }
    return {};
}

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& directory) {
    const std::filesystem::path file = directory / kFileName;
    // Close-on-exec, so that a program the game starts (a web browser) never holds the lock on.
    // Never through a link, and nothing opened but what the checks below can refuse untouched: a
    // link or a device by the lock's name would have the game write into whatever it names.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    fd_ = open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    // A lock needs no write access: a file left read-only can still be locked.
    if (fd_ < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        fd_ = open(file.c_str(), O_RDONLY | kFlags);
        if (fd_ < 0 && errno == ENOENT) {
            Log::Warning("STORAGE: the data directory " + directory.string() + " takes no new files, so it has no " + kFileName +
                         " to lock; the save file's own lock still keeps a second game out");
            return;
        }
    }
    if (fd_ < 0) {
        if (errno == ELOOP)
            throw StoredSettingsError("STORAGE: the lock file " + file.string() +
                                      " is a symbolic link; the game locks only a file of its own there and leaves the link "
                                      "and what it names alone: remove the link, and the game makes its own lock file");
        throw StoredSettingsError("STORAGE: cannot open the lock file " + file.string() + ": " + std::strerror(errno));
    }
    struct stat st {};
    if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
        const bool regular = S_ISREG(st.st_mode);
        close(fd_);
        fd_ = -1;
        throw StoredSettingsError("STORAGE: the lock file " + file.string() + " is " +
                                  (regular ? "a file with another name too (a hard link)" : "not a file") +
                                  "; the game locks only a file of its own there and leaves this one alone: remove it, and "
                                  "the game makes its own lock file");
    }

    int rc = 0;
    do rc = flock(fd_, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int error = errno;
        std::string holder = Holder(fd_);
        if (holder.empty()) holder = LockHolder(fd_);
        close(fd_);
        fd_ = -1;
        if (error == EWOULDBLOCK)
            throw DataDirectoryInUse("STORAGE: the data directory " + directory.string() + " is in use by another running game" +
                                     (holder.empty() ? std::string() : " (process " + holder + ")") +
                                     "; two games on one directory would overwrite each other's progress, so this one does not start");
        throw StoredSettingsError("STORAGE: cannot lock " + file.string() + ": " + std::strerror(error));
    }
    // Only for the message a second game prints: the lock is what counts, so a lock file that
    // takes no writes (left read-only, or another user's) does without the id.
    if (st.st_uid != geteuid()) return;
    const std::string pid = std::to_string(getpid()) + "\n";
    [[maybe_unused]] const bool noted = ftruncate(fd_, 0) == 0 && pwrite(fd_, pid.data(), pid.size(), 0) >= 0;
}

DataDirectoryLock::~DataDirectoryLock() {
    if (fd_ >= 0) close(fd_);  // closing the last descriptor releases the lock
}
