#pragma once
// Stored settings in one SQLite database file: the native backend.
//
// Table: settings(key TEXT PRIMARY KEY, kind INTEGER, int_value INTEGER, text_value TEXT).
// Every write is one statement in its own transaction, committed before the call returns, so a
// crash or kill leaves either the old value or the new one, never a torn mix; a batch (Apply) is
// one transaction the same way. Keys and values
// only ever reach SQLite as bound parameters.
//
// The store notes the file's device and inode when it opens it: the save's identity. Before every
// write the path must still lead to that file, since SQLite goes on writing to a file deleted
// under it, and all of that would vanish when the game closes.
//
// An exclusive store keeps a descriptor of the file open for its lock. A process keeps to one such
// store per file: closing any descriptor of a file lets go of every POSIX lock the process holds
// on it, SQLite's among them.
//
// A file whose medium takes no writes (read-only, full) is read into a copy in memory; its writes
// then fail, saying why, and each write (the caller's retry, see RetryingStoredSettings) first
// tries the file again. A file deleted while the game runs is made anew from what the store held,
// whole, before the write goes on; one that another file has taken the place of is left alone, and
// writes fail.
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>

#include "platform/storage/stored_settings.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteStoredSettings final : public IStoredSettings {
public:
    /// The database file's name inside the data directory.
    static constexpr const char* kFileName = "settings.db";

    struct Options {
        /// How long a write waits for another process holding the database before it fails. Writes
        /// happen inside frames, so this stays a few milliseconds: a write that fails is the
        /// caller's to try again later (see RetryingStoredSettings).
        int busyTimeoutMs = 5;
        /// How long opening waits for another process holding the database, before the game runs.
        int openTimeoutMs = 2000;
        /// Holds a lock (flock) on the database file itself for as long as the store is open, and
        /// refuses, with DataDirectoryInUse, a file that another store holds so: the one game per
        /// save, whichever link or directory a second game reaches the file by.
        bool exclusive = false;
    };

    /// Opens (creating if needed, with parent directories) the database at `file`. A symbolic link
    /// is followed to the file it names, and that is what SQLite opens, so that the write-ahead log
    /// lies beside the file whichever way it is reached.
    /// Throws StoredSettingsError when the file cannot be opened, is not a database, holds a
    /// `settings` table of another shape than the game's (then before anything is written), or has
    /// more than one name (hard links: SQLite keeps a log beside each name, so each name would
    /// keep a log of its own). A read-only file, or one on a medium that takes no writes (read-only,
    /// full), opens; its writes then fail, saying why in unwritable().
    explicit SqliteStoredSettings(const std::filesystem::path& file);
    SqliteStoredSettings(const std::filesystem::path& file, Options options);
    /// Opens `kFileName` in the data directory (see data_directory.h), creating the directory.
    /// The store stays where it is made (statements point into it), so it is returned in place.
    static SqliteStoredSettings OpenInDataDirectory(const std::filesystem::path& overrideDir = {});

    SqliteStoredSettings(const SqliteStoredSettings&) = delete;
    SqliteStoredSettings& operator=(const SqliteStoredSettings&) = delete;
    ~SqliteStoredSettings() override;

    // Reads and writes throw StoredSettingsError when SQLite reports a failure; a failed write
    // leaves the stored value as it was, and says why in unwritable() when the file is at fault
    // (read-only, busy, full) rather than the value.
    int GetInt(std::string_view key, int defaultValue) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    std::optional<StoredRaw> GetRaw(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    /// Writes are already durable; this folds the write-ahead log back into the main file. A file
    /// deleted while the store was open is made anew with everything the store holds; throws
    /// StoredSettingsError (with unwritable()) when it cannot be, and the store's content would be
    /// lost with it. A file that another has taken the place of is left alone.
    void Save() override;
    /// The whole batch in one transaction: committed together, or (on any failure) not at all.
    void Apply(const StoredSettingsBatch& batch) override;

    const std::filesystem::path& file() const { return file_; }

    /// Words the store uses in unwritable() for a file that another has taken the place of, and
    /// for one deleted that cannot be made anew.
    static constexpr const char* kReplaced = "the save file was replaced by another file";
    static constexpr const char* kDeleted = "the save file was deleted";

private:
    /// True when the file has the game's settings table, false when it has none; throws when it
    /// has one of another shape.
    bool CheckTable();
    sqlite3_stmt* Prepare(const char* sql);
    [[noreturn]] void Fail(const char* what) const;
    void Exec(const char* sql);
    void Run(sqlite3_stmt* stmt, const char* what);
    void BindKey(sqlite3_stmt* stmt, std::string_view key) const;
    void Close() noexcept;

    // ---- Opening, and the file's identity
    /// Takes the file's identity and refuses a second name; when exclusive, opens the file itself
    /// (creating it empty when the directory lets it) and locks it. Returns the error that keeps it
    /// from being opened for writing, 0 when there is none.
    int HoldFile();
    void Identify(const struct stat& st);
    /// Removes a write-ahead log and its index left beside a file that is gone: SQLite would lay
    /// the log's pages over a new file of that name.
    void DropLogs() const;
    /// Opens db_ on the file for reading and writing: the table is checked before anything is written.
    void Connect();
    /// Connect(); false, with the reason in detached_, when the file's medium refuses it (read-only,
    /// full). Other failures throw.
    bool TryConnect();
    /// Puts a copy in memory of what the file holds in db_'s place, read without writing anything
    /// beside the file.
    void ReadCopy();
    /// The file was deleted: moves what the connection still reads of it into memory, and closes it.
    bool MoveToMemory();
    /// While db_ is a copy in memory: tries to write to the file again. True once db_ is the file's.
    bool Attach();
    /// Makes the file anew from the copy in memory.
    bool Recreate();
    /// True when the path no longer leads to the file the store opened (deleted, or another file
    /// in its place).
    bool Moved() const;
    /// Before a write: throws (with unwritable()) unless db_ is the file's and the path still
    /// leads to it. Outside a transaction only: it may put another connection in db_'s place.
    void Writable(const char* what);
    void PrepareStatements();
    void FinalizeStatements() noexcept;

    std::filesystem::path file_;
    std::filesystem::path real_;  // the file, its links followed: what SQLite opens
    Options options_;
    int fd_ = -1;                 // the file, held open for its lock when exclusive
    bool haveFile_ = false;       // the file's identity is known: device, inode and permissions
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    mode_t mode_ = 0;
    std::string detached_;        // why db_ is a copy in memory, in the player's words; empty while it is the file's
    std::string detachedError_;   // and what failed
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};
