#include "platform/storage/sqlite_stored_settings.h"

#include <sqlite3.h>

#include <cctype>
#include <limits>
#include <system_error>

#include "platform/storage/data_directory.h"
#include "platform/storage/stored_settings_batch.h"

namespace {
enum Kind : int { kInt = 0, kText = 1 };

// An empty string_view may carry a null pointer, which SQLite would bind as NULL, not as "".
const char* NonNull(std::string_view s) { return s.data() ? s.data() : ""; }

// SQLite takes text lengths as int.
bool FitsInt(std::string_view s) { return s.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max()); }

// Why a write failed, in the player's words, when the file rather than the value is at fault and a
// later try may succeed; empty otherwise.
std::string Unwritable(int rc) {
    switch (rc & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return "the save file is read-only";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program is using the save file";
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_PROTOCOL:
            return "the save file cannot be written";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return "the save file is damaged";
        default:
            return {};
    }
}
}  // namespace

SqliteStoredSettings::SqliteStoredSettings(const std::filesystem::path& file) : SqliteStoredSettings(file, Options{}) {}

SqliteStoredSettings::SqliteStoredSettings(const std::filesystem::path& file, Options options) : file_(file) {
    if (file_.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file_.parent_path(), ec);
        if (ec)
            throw StoredSettingsError("STORAGE: cannot create the directory of " + file_.string() + ": " + ec.message());
    }
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Close();
        throw StoredSettingsError("STORAGE: cannot open " + file_.string() + ": " + reason);
    }
    try {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, options.openTimeoutMs);
        // Nothing is written before the table is known to be ours. Reading it is the first
        // statement, so it is also where a file that is not a database fails.
        const bool haveTable = CheckTable();
        // WAL keeps a reader from blocking a writer; FULL sync makes a commit survive power loss
        // too. A read-only file keeps its journal mode: it still opens, and its writes fail one by one.
        if (sqlite3_db_readonly(db_, "main") != 1) Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
        if (!haveTable)
            Exec("CREATE TABLE IF NOT EXISTS settings("
                 "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT)");
        sqlite3_busy_timeout(db_, options.busyTimeoutMs);
        select_ = Prepare("SELECT kind, int_value, text_value FROM settings WHERE key = ?1");
        upsert_ = Prepare("INSERT OR REPLACE INTO settings(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4)");
        delete_ = Prepare("DELETE FROM settings WHERE key = ?1");
        deleteAll_ = Prepare("DELETE FROM settings");
    } catch (...) {
        Close();
        throw;
    }
}

SqliteStoredSettings SqliteStoredSettings::OpenInDataDirectory(const std::filesystem::path& overrideDir) {
    return SqliteStoredSettings(DataDirectory::Open(overrideDir) / kFileName);
}

SqliteStoredSettings::~SqliteStoredSettings() { Close(); }

void SqliteStoredSettings::Close() noexcept {
    for (sqlite3_stmt** s : {&select_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteStoredSettings::Fail(const char* what) const {
    throw StoredSettingsError(std::string("STORAGE: ") + what + " failed in " + file_.string() + ": " +
                              (db_ ? sqlite3_errmsg(db_) : "database is closed"));
}

bool SqliteStoredSettings::CheckTable() {
    sqlite3_stmt* info = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA table_info(settings)", -1, &info, nullptr) != SQLITE_OK)
        Fail("reading the settings table");
    // As the game creates it: each column's name, declared type and place in the primary key.
    static constexpr const char* kExpected = "key TEXT PRIMARY KEY, kind INTEGER, int_value INTEGER, text_value TEXT";
    std::string found;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(info, 2));
        if (!found.empty()) found += ", ";
        found += std::string(name ? name : "") + " " + (type && *type ? type : "(no type)");
        if (const int pk = sqlite3_column_int(info, 5); pk > 0)
            found += pk == 1 ? " PRIMARY KEY" : " PRIMARY KEY part " + std::to_string(pk);
    }
    sqlite3_finalize(info);
    if (rc != SQLITE_DONE) Fail("reading the settings table");
    if (found.empty()) return false;
    // SQLite spells names and types without regard to case.
    auto lower = [](std::string t) {
        for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    if (lower(found) == lower(kExpected)) return true;
    // Without `key` as the primary key every write would add a row while reads find the first
    // one: progress would quietly go back. Refuse before anything is written.
    throw StoredSettingsError("STORAGE: " + file_.string() + " holds a settings table of another shape (" + found +
                              "); the game keeps its settings in settings(" + kExpected +
                              ") and leaves this file as it is: mend the table as docs/save-format.md shows, or move the "
                              "file away to start afresh");
}

void SqliteStoredSettings::Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
}

sqlite3_stmt* SqliteStoredSettings::Prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        Fail("preparing the settings table (is it of another shape?)");
    return stmt;
}

void SqliteStoredSettings::BindKey(sqlite3_stmt* stmt, std::string_view key) const {
    if (!FitsInt(key)) throw StoredSettingsError("STORAGE: a key of " + std::to_string(key.size()) + " bytes is too long");
    if (sqlite3_bind_text(stmt, 1, NonNull(key), static_cast<int>(key.size()), SQLITE_STATIC) != SQLITE_OK) Fail("binding a key");
}

void SqliteStoredSettings::Run(sqlite3_stmt* stmt, const char* what) {
    // A single statement outside BEGIN/COMMIT is its own transaction: done means committed, and an
    // error rolls the whole statement back.
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
        std::string reason = sqlite3_errmsg(db_);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        throw StoredSettingsError(std::string("STORAGE: ") + what + " failed in " + file_.string() + ": " + reason,
                                  Unwritable(rc));
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

namespace {
// Runs the lookup for `key` and hands the row (or nullptr) to `read`; always resets the statement.
template <class F>
auto Lookup(sqlite3* db, sqlite3_stmt* stmt, const std::filesystem::path& file, F&& read) {
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        std::string reason = sqlite3_errmsg(db);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        throw StoredSettingsError("STORAGE: reading a setting failed in " + file.string() + ": " + reason);
    }
    auto result = read(rc == SQLITE_ROW ? stmt : nullptr);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return result;
}
}  // namespace

int SqliteStoredSettings::GetInt(std::string_view key, int defaultValue) const {
    BindKey(select_, key);
    return Lookup(db_, select_, file_, [&](sqlite3_stmt* row) {
        if (!row || sqlite3_column_int(row, 0) != kInt || sqlite3_column_type(row, 1) != SQLITE_INTEGER) return defaultValue;
        sqlite3_int64 v = sqlite3_column_int64(row, 1);
        // Only this code writes the file, so a value beyond int is damage: fall back, do not wrap.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return defaultValue;
        return static_cast<int>(v);
    });
}

std::string SqliteStoredSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    BindKey(select_, key);
    return Lookup(db_, select_, file_, [&](sqlite3_stmt* row) {
        if (!row || sqlite3_column_int(row, 0) != kText) return std::string(defaultValue);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        int bytes = sqlite3_column_bytes(row, 2);
        return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
    });
}

std::optional<StoredRaw> SqliteStoredSettings::GetRaw(std::string_view key) const {
    BindKey(select_, key);
    return Lookup(db_, select_, file_, [](sqlite3_stmt* row) -> std::optional<StoredRaw> {
        if (!row) return std::nullopt;
        // Whatever another program put in the row: the text column when it holds anything (text or
        // a blob, byte for byte), else the int column (an int, or a real, as SQLite spells it).
        const int column = sqlite3_column_type(row, 2) != SQLITE_NULL ? 2 : 1;
        StoredRaw raw;
        // What GetString gives back: the text column of a row of the text kind, empty when neither
        // column holds anything.
        raw.text = sqlite3_column_int(row, 0) == kText && (column == 2 || sqlite3_column_type(row, 1) == SQLITE_NULL);
        if (sqlite3_column_type(row, column) == SQLITE_NULL) return raw;
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
        const int size = sqlite3_column_bytes(row, column);
        if (bytes) raw.content.assign(bytes, static_cast<std::size_t>(size));
        return raw;
    });
}

bool SqliteStoredSettings::HasKey(std::string_view key) const {
    BindKey(select_, key);
    return Lookup(db_, select_, file_, [](sqlite3_stmt* row) { return row != nullptr; });
}

void SqliteStoredSettings::SetInt(std::string_view key, int value) {
    BindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, kInt);
    sqlite3_bind_int64(upsert_, 3, value);
    sqlite3_bind_null(upsert_, 4);
    Run(upsert_, "writing an int");
}

void SqliteStoredSettings::SetString(std::string_view key, std::string_view value) {
    BindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, kText);
    sqlite3_bind_null(upsert_, 3);
    if (!FitsInt(value) ||
        sqlite3_bind_text(upsert_, 4, NonNull(value), static_cast<int>(value.size()), SQLITE_STATIC) != SQLITE_OK) {
        sqlite3_clear_bindings(upsert_);
        Fail("binding a string (too long?)");
    }
    Run(upsert_, "writing a string");
}

void SqliteStoredSettings::DeleteKey(std::string_view key) {
    BindKey(delete_, key);
    Run(delete_, "deleting a key");
}

void SqliteStoredSettings::DeleteAll() { Run(deleteAll_, "deleting all keys"); }

void SqliteStoredSettings::Apply(const StoredSettingsBatch& batch) {
    if (batch.empty()) return;
    // The write lock first, so that a busy file fails here, before anything is written.
    if (const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        throw StoredSettingsError("STORAGE: starting a batch of writes failed in " + file_.string() + ": " + sqlite3_errmsg(db_),
                                  Unwritable(rc));
    try {
        batch.ApplyEach(*this);  // each statement joins the open transaction
        if (const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK)
            throw StoredSettingsError("STORAGE: committing a batch of writes failed in " + file_.string() + ": " + sqlite3_errmsg(db_),
                                      Unwritable(rc));
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);  // nothing of the batch stays
        throw;
    }
}

void SqliteStoredSettings::Save() {
    // A busy reader may keep part of the log; that costs nothing but file size, so no error here.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}
