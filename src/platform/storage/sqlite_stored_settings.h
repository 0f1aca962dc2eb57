#pragma once
// Stored settings in one SQLite database file: the native backend.
//
// Table: settings(key TEXT PRIMARY KEY, kind INTEGER, int_value INTEGER, text_value TEXT).
// Every write is one statement in its own transaction, committed before the call returns, so a
// crash or kill leaves either the old value or the new one, never a torn mix; a batch (Apply) is
// one transaction the same way. Keys and values
// only ever reach SQLite as bound parameters.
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
    };

    /// Opens (creating if needed, with parent directories) the database at `file`.
    /// Throws StoredSettingsError when the file cannot be opened, is not a database, or holds a
    /// `settings` table of another shape than the game's (then before anything is written). A
    /// read-only file opens; its writes then fail.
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
    /// Writes are already durable; this folds the write-ahead log back into the main file.
    void Save() override;
    /// The whole batch in one transaction: committed together, or (on any failure) not at all.
    void Apply(const StoredSettingsBatch& batch) override;

    const std::filesystem::path& file() const { return file_; }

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

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};
