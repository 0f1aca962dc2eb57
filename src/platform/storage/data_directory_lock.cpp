#include "platform/storage/data_directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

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

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& directory) {
    const std::filesystem::path file = directory / kFileName;
    // Close-on-exec, so that a program the game starts (a web browser) never holds the lock on.
    fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock needs no write access: a file left read-only can still be locked.
    if (fd_ < 0 && (errno == EACCES || errno == EROFS)) fd_ = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throw StoredSettingsError("STORAGE: cannot open the lock file " + file.string() + ": " + std::strerror(errno));

    int rc = 0;
    do rc = flock(fd_, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int error = errno;
        const std::string holder = Holder(fd_);
        close(fd_);
        fd_ = -1;
        if (error == EWOULDBLOCK)
            throw DataDirectoryInUse("STORAGE: the data directory " + directory.string() + " is in use by another running game" +
                                     (holder.empty() ? std::string() : " (process " + holder + ")") +
                                     "; two games on one directory would overwrite each other's progress, so this one does not start");
        throw StoredSettingsError("STORAGE: cannot lock " + file.string() + ": " + std::strerror(error));
    }
    // Only for the message a second game prints: the lock is what counts, so a lock file that
    // takes no writes (left read-only) does without the id.
    const std::string pid = std::to_string(getpid()) + "\n";
    [[maybe_unused]] const bool noted = ftruncate(fd_, 0) == 0 && pwrite(fd_, pid.data(), pid.size(), 0) >= 0;
}

DataDirectoryLock::~DataDirectoryLock() {
    if (fd_ >= 0) close(fd_);  // closing the last descriptor releases the lock
}
