#pragma once
// Makes files and directories take no writes, for everyone: root (as in CI) writes whatever the
// permission bits say, so there the immutable attribute is set instead (chattr +i), which stops
// root too. Undone when this goes, so that the test's folder can be removed.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class ReadOnly {
public:
    explicit ReadOnly(std::vector<std::filesystem::path> paths) {
        for (const auto& p : paths)
            if (Set(p, true)) done_.push_back(p);
    }
    ~ReadOnly() { Lift(); }
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;

    /// Empty when every path was made read-only; else what failed (the file system or the
    /// process may not allow the immutable attribute).
    const std::string& failure() const { return failure_; }
    /// Makes the paths writable again, now.
    void Lift() {
        for (auto it = done_.rbegin(); it != done_.rend(); ++it) Set(*it, false);
        done_.clear();
    }

private:
    bool Set(const std::filesystem::path& p, bool readOnly) {
        if (geteuid() != 0) {
            struct stat st {};
            if (stat(p.c_str(), &st) != 0) return Failed(p, errno);
            const mode_t write = S_IWUSR | S_IWGRP | S_IWOTH;
            return chmod(p.c_str(), readOnly ? st.st_mode & ~write : st.st_mode | S_IWUSR) == 0 || Failed(p, errno);
        }
        const int fd = open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return Failed(p, errno);
        int flags = 0;
        bool set = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (set) {
            flags = readOnly ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            set = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        const int error = errno;
        close(fd);
        return set || Failed(p, error);
    }
    bool Failed(const std::filesystem::path& p, int error) {
        failure_ = "cannot make " + p.string() + " read-only: " + std::strerror(error);
        return false;
    }

    std::vector<std::filesystem::path> done_;
    std::string failure_;
};
