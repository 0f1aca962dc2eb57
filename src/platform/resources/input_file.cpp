#include "platform/resources/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {
// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

[[noreturn]] void FailWithErrno() { throw InputFileError(std::strerror(errno)); }

// "16 MB", "1 MB", "512 bytes": a cap as the errors name it.
std::string DescribeSize(std::size_t bytes) {
    constexpr std::size_t kMb = 1024 * 1024, kKb = 1024;
    if (bytes % kMb == 0) return std::to_string(bytes / kMb) + " MB";
    if (bytes % kKb == 0) return std::to_string(bytes / kKb) + " KB";
    return std::to_string(bytes) + " bytes";
}
}  // namespace

std::string ReadInputFile(const std::filesystem::path& file, std::size_t maxBytes, const char* what) {
    // Non-blocking, so that a FIFO without a writer is refused below instead of waiting forever.
    const Descriptor d{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (d.fd < 0) FailWithErrno();
    struct stat st {};
    if (::fstat(d.fd, &st) != 0) FailWithErrno();
    if (S_ISDIR(st.st_mode)) throw InputFileError("it is a directory");
    if (!S_ISREG(st.st_mode))
        throw InputFileError(std::string("it is not a regular file (") + what + " must be one, not a device, pipe or socket)");
    const std::string tooLarge = "it is larger than " + DescribeSize(maxBytes) + ", the most " + what + " may be";
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes) throw InputFileError(tooLarge);

    // Read to the end rather than trusting the size: the file may grow while we read it.
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t have = 0;
    for (;;) {
        if (have == text.size()) {
            if (text.size() > maxBytes) throw InputFileError(tooLarge);
            text.resize(std::min(maxBytes + 1, text.size() + 64 * 1024));
        }
        const ssize_t n = ::read(d.fd, text.data() + have, text.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            FailWithErrno();
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    if (have > maxBytes) throw InputFileError(tooLarge);
    text.resize(have);
    return text;
}
