#include "platform/resources/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {
std::string Reason(int error) {
    // A FIFO opened without a reader: the non-blocking open says so instead of waiting for one.
    if (error == ENXIO) return "it is a pipe that no one reads";
    return std::strerror(error);
}

bool Same(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// What a failed write leaves: nothing that looks like the whole file. It is emptied first, for
// the names other hard links give it, then its name goes, unless `file` is a symbolic link to it
// (the link is the user's). `fd` is -1 once closed.
void DiscardPartial(const std::filesystem::path& file, int fd, const struct stat& written) {
    if (!S_ISREG(written.st_mode)) return;
    struct stat now {};
    const bool emptied = fd >= 0 ? ::ftruncate(fd, 0) == 0
                                 : ::stat(file.c_str(), &now) == 0 && Same(now, written) && ::truncate(file.c_str(), 0) == 0;
    static_cast<void>(emptied);  // the failure is reported all the same
    if (::lstat(file.c_str(), &now) == 0 && Same(now, written)) ::unlink(file.c_str());
}
}  // namespace

void WriteOutputFile(const std::filesystem::path& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) throw OutputFileError(Reason(errno));
    // Writes block as usual once it is open: a slow reader is waited for, not raced.
    const int flags = ::fcntl(fd, F_GETFL);
    int error = flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ? errno : 0;
    struct stat st {};
    if (!error && ::fstat(fd, &st) != 0) error = errno;
    for (size_t done = 0; !error && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) error = n < 0 ? errno : ENOSPC;
        else done += static_cast<size_t>(n);
    }
    if (error) DiscardPartial(file, fd, st);
    // A close that fails has lost data the writes were told went out (a full disk over NFS).
    if (::close(fd) != 0 && !error && errno != EINTR) {
        error = errno;
        DiscardPartial(file, -1, st);
    }
    if (error) throw OutputFileError(Reason(error));
}
