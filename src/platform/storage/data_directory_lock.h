#pragma once
// One game at a time per data directory. Two games saving to one database overwrite each other's
// progress, so a game holds an advisory lock on a file in the directory for as long as it runs,
// and a second one is refused. The kernel lets go of the lock when the holder's process ends in
// any way (a crash or a kill too), so it never outlives the game.
//
// The directory's lock keeps a second game off the directory; the save file itself is locked too
// when it is opened (SqliteStoredSettings::Options::exclusive), which keeps a second game off it
// whatever link or other directory that game reaches it by.
#include <filesystem>
#include <string>

#include "platform/storage/stored_settings.h"

/// The data directory, or the save file in it, is used by another running game.
class DataDirectoryInUse : public StoredSettingsError {
public:
    using StoredSettingsError::StoredSettingsError;
};

class DataDirectoryLock {
public:
    /// The lock file's name inside the data directory. It stays there between runs: it is only
    /// ever locked, never removed, so that two games cannot each lock a file of their own.
    static constexpr const char* kFileName = "tidepaws.lock";

    /// Locks `directory` (which must exist) for this process. Throws DataDirectoryInUse, naming
    /// the directory and the holder's process id when known, when another process holds it, and
    /// StoredSettingsError when the lock file cannot be opened, or when something other than a file
    /// of the game's own has its name (a symbolic link, a second name of another file, a directory):
    /// that is left exactly as it is. A directory that takes no new files (a read-only medium)
    /// and has no lock file yet is not locked; the save file's own lock still holds there.
    explicit DataDirectoryLock(const std::filesystem::path& directory);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

private:
    int fd_ = -1;
};

/// The id of the process that holds a `flock` on the file open as `fd`, as the kernel lists it
/// (/proc/locks); "" when none is listed.
std::string LockHolder(int fd);
