// The SQLite settings store, in six sections, each opening with a "// ----" line:
//   Helpers                           reasons in the player's words, real paths, file: URIs,
//                                     backup, sync
//   Making and closing                the constructors, the data directory's store, statements
//   Opening, and the file's identity  the lock, the connection, a copy in memory while the file
//                                     takes no writes, a file replaced or deleted made anew
//   Statements                        each write checked against the file's identity, run
//   Reads                             GetInt, GetString, GetRaw, HasKey
//   Writes                            SetInt, SetString, DeleteKey, DeleteAll, a frame's batch, Save
#include "platform/storage/sqlite_stored_settings.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/log/log.h"
#include "platform/storage/data_directory.h"
#include "platform/storage/data_directory_lock.h"
#include "platform/storage/stored_settings_batch.h"

// ---- Helpers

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

// Why the file's medium takes no writes now, when that is what kept it from opening for writing:
// SQLite's "cannot open" or "I/O error" may be a read-only mount or a full disk underneath. Empty
// for anything else (damage, another program's lock), which the game does not play past.
std::string MediumRefuses(int rc, int systemError) {
    switch (rc & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_FULL:
            break;
        default:
            return {};
    }
    switch (systemError) {
        case ENOSPC:
        case EDQUOT:
            return "the disk is full";
        case EROFS:
        case EACCES:
        case EPERM:
            return "the save file is read-only";
        default:
            return Unwritable(rc);
    }
}

std::string SystemError(int error) { return error ? std::string(" (") + std::strerror(error) + ")" : std::string(); }

// The file a path names, its links followed. SQLite keeps the write-ahead log beside the name it
// opens, and the lock and the identity checks must see the one file that every path to it shares.
std::filesystem::path RealPath(const std::filesystem::path& file) {
    auto isLink = [](const std::filesystem::path& p) {
        std::error_code missing;  // a path that leads nowhere yet is no link
        return std::filesystem::symlink_status(p, missing).type() == std::filesystem::file_type::symlink;
    };
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(file, ec);
    for (int links = 0; !ec && links < 40; ++links) {  // as many as the kernel follows
        p = std::filesystem::weakly_canonical(p, ec);   // every link in the part that exists
        if (ec || !isLink(p)) break;
        // A link to a file not made yet: it is made where the link points.
        p = p.parent_path() / std::filesystem::read_symlink(p, ec);
    }
    if (ec) throw StoredSettingsError("STORAGE: cannot follow the path " + file.string() + ": " + ec.message());
    if (isLink(p)) throw StoredSettingsError("STORAGE: cannot follow the path " + file.string() + ": too many symbolic links");
    return p;
}

// A file: URI for sqlite3_open_v2, which reads '?', '#' and '%' in a path as URI syntax.
std::string FileUri(const std::filesystem::path& file, const char* query) {
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?" + query;
}

sqlite3* OpenMemory(const std::filesystem::path& file) {
    sqlite3* memory = nullptr;
    if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close(memory);
        throw StoredSettingsError("STORAGE: cannot make a copy in memory of " + file.string());
    }
    sqlite3_extended_result_codes(memory, 1);
    return memory;
}

// The whole database of `from` into `to`, with SQLite's online backup; SQLite's result code.
int Copy(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) return sqlite3_extended_errcode(to);
    const int step = sqlite3_backup_step(backup, -1);
    const int finish = sqlite3_backup_finish(backup);
    return step == SQLITE_DONE ? finish : step;
}

// So that a file just given its name keeps it through a power loss.
void SyncDirectory(const std::filesystem::path& dir) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    [[maybe_unused]] const int synced = fsync(fd);
    close(fd);
}
}  // namespace

// ---- Making and closing

SqliteStoredSettings::SqliteStoredSettings(const std::filesystem::path& file) : SqliteStoredSettings(file, Options{}) {}

SqliteStoredSettings::SqliteStoredSettings(const std::filesystem::path& file, Options options) : file_(file), options_(options) {
    if (file_.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file_.parent_path(), ec);
        if (ec)
            throw StoredSettingsError("STORAGE: cannot create the directory of " + file_.string() + ": " + ec.message());
    }
    try {
        real_ = RealPath(file_);
        if (const int refused = HoldFile()) {
            detached_ = MediumRefuses(SQLITE_CANTOPEN, refused);
            detachedError_ = std::string("it cannot be opened for writing: ") + std::strerror(refused);
        } else {
            TryConnect();
        }
        // A file SQLite has just made, when the store held none, is the store's (even if the
        // medium then refused the rest: it is where the saves go once it takes them).
        if (struct stat st {}; !haveFile_ && stat(real_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) Identify(st);
        if (!detached_.empty()) ReadCopy();
        PrepareStatements();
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
    FinalizeStatements();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    // Only now: closing any descriptor of the file lets go of SQLite's own locks on it.
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

void SqliteStoredSettings::PrepareStatements() {
    select_ = Prepare("SELECT kind, int_value, text_value FROM settings WHERE key = ?1");
    upsert_ = Prepare("INSERT OR REPLACE INTO settings(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4)");
    delete_ = Prepare("DELETE FROM settings WHERE key = ?1");
    deleteAll_ = Prepare("DELETE FROM settings");
}

void SqliteStoredSettings::FinalizeStatements() noexcept {
    for (sqlite3_stmt** s : {&select_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
}

// ---- Opening, and the file's identity

int SqliteStoredSettings::HoldFile() {
    int refused = 0;
    int fd = -1;
    struct stat st {};
    if (options_.exclusive) {
        // The lock needs a descriptor of the file, kept open for as long as the store is. Nothing
        // is opened but what the checks below can refuse untouched (a link was followed above).
        constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
        fd = open(real_.c_str(), O_RDWR | O_CREAT | O_EXCL | kFlags, 0644);
        if (fd >= 0) DropLogs();
        if (fd < 0 && errno == EEXIST) fd = open(real_.c_str(), O_RDWR | kFlags);
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == ENOSPC || errno == EDQUOT)) {
            refused = errno;
            fd = open(real_.c_str(), O_RDONLY | kFlags);
            // No file, and none can be made now: there is nothing to read or lock until one can.
            if (fd < 0 && errno == ENOENT) return refused;
        }
        if (fd < 0 || fstat(fd, &st) != 0) {
            const int error = errno;
            if (fd >= 0) close(fd);
            throw StoredSettingsError("STORAGE: cannot open " + file_.string() + ": " + std::strerror(error));
        }
    } else if (stat(real_.c_str(), &st) != 0) {
        if (errno != ENOENT) throw StoredSettingsError("STORAGE: cannot open " + file_.string() + ": " + std::strerror(errno));
        DropLogs();
        return 0;  // SQLite makes the file (see the constructor)
    } else if (faccessat(AT_FDCWD, real_.c_str(), R_OK | W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        refused = errno;
    }
    auto refuse = [&](const std::string& message) {
        if (fd >= 0) close(fd);
        throw StoredSettingsError(message);
    };
    if (!S_ISREG(st.st_mode)) refuse("STORAGE: cannot open " + file_.string() + ": it is not a file");
    const std::string names = st.st_nlink > 1 ? " (one file with " + std::to_string(st.st_nlink) + " names: hard links)" : "";
    const std::string named =
        file_.string() + (real_ != std::filesystem::absolute(file_).lexically_normal() ? " (a link to " + real_.string() + ")" : "") + names;
    if (fd >= 0) {
        int rc = 0;
        do rc = flock(fd, LOCK_EX | LOCK_NB);
        while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            const int error = errno;
            const std::string holder = LockHolder(fd);
            close(fd);
            if (error == EWOULDBLOCK)
                throw DataDirectoryInUse("STORAGE: the save file " + named + " is in use by another running game" +
                                         (holder.empty() ? std::string() : " (process " + holder + ")") +
                                         "; two games on one save would overwrite each other's progress, so this one does not start");
            throw StoredSettingsError("STORAGE: cannot lock " + file_.string() + ": " + std::strerror(error));
        }
    }
    if (!names.empty())
        refuse("STORAGE: " + named +
               " is refused: SQLite keeps a save's write-ahead log beside the name it is opened by, so each name would keep a log "
               "of its own and progress could go back or be damaged; give the file one name, as docs/save-format.md shows");
    fd_ = fd;
    Identify(st);
    return refused;
}

void SqliteStoredSettings::Identify(const struct stat& st) {
    haveFile_ = true;
    dev_ = st.st_dev;
    ino_ = st.st_ino;
    mode_ = st.st_mode & 07777;
}

void SqliteStoredSettings::DropLogs() const {
    for (const char* suffix : {"-wal", "-shm"}) unlink((real_.string() + suffix).c_str());
}

void SqliteStoredSettings::Connect() {
    // A log that a run on a read-only file left behind got that file's mode from SQLite, and would
    // keep this file read-only to SQLite now that it takes writes: it gets the file's own mode.
    // By path, not by a descriptor, since closing one would let go of SQLite's locks on the log.
    if (haveFile_)
        for (const char* suffix : {"-wal", "-shm"}) {
            const std::string log = real_.string() + suffix;
            struct stat st {};
            if (faccessat(AT_FDCWD, log.c_str(), W_OK, AT_EACCESS) == 0 || errno != EACCES) continue;
            if (lstat(log.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid()) {
                [[maybe_unused]] const int mended = chmod(log.c_str(), mode_);
            }
        }
    // A file the store holds is not made again: gone since, it is not this store's file.
    const int create = haveFile_ ? 0 : SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(real_.c_str(), &db_, SQLITE_OPEN_READWRITE | create | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK)
        throw StoredSettingsError("STORAGE: cannot open " + file_.string() + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)));
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, options_.openTimeoutMs);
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
    sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
}

bool SqliteStoredSettings::TryConnect() {
    try {
        Connect();
        return true;
    } catch (const StoredSettingsError&) {
        const int rc = db_ ? sqlite3_extended_errcode(db_) : SQLITE_OK;
        const int error = db_ ? sqlite3_system_errno(db_) : 0;
        const std::string message = db_ ? sqlite3_errmsg(db_) : "";
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
        const std::string why = MediumRefuses(rc, error);
        if (why.empty()) throw;
        detached_ = why;
        detachedError_ = "it cannot be opened for writing: " + message + SystemError(error);
        return false;
    }
}

void SqliteStoredSettings::ReadCopy() {
    sqlite3* memory = OpenMemory(file_);
    try {
        if (haveFile_) {
            // Read only, and nothing made beside the file: a log made beside a read-only file would
            // get its mode and keep later runs from writing it. Immutable reads the file alone; a
            // log that a game ending abruptly left holds its last saves, so that one is read when
            // the medium lets SQLite read it.
            auto read = [&](const char* query) {
                const std::string uri = FileUri(real_, query);
                if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                                    nullptr) != SQLITE_OK)
                    Fail("opening the file to read");
                sqlite3_extended_result_codes(db_, 1);
                sqlite3_busy_timeout(db_, options_.openTimeoutMs);
                CheckTable();
                if (Copy(db_, memory) != SQLITE_OK) Fail("copying the file into memory");
            };
            struct stat log {};
            bool copied = false;
            if (stat((real_.string() + "-wal").c_str(), &log) == 0 && log.st_size > 0) {
                try {
                    read("mode=ro");
                    copied = true;
                } catch (const StoredSettingsError& e) {
                    Log::Warning("STORAGE: " + real_.string() + "-wal holds the last saves but cannot be read here (" + e.what() +
                                 "); the game starts from what " + file_.string() + " itself holds");
                }
                sqlite3_close_v2(db_);
                db_ = nullptr;
            }
            if (!copied) {
                read("immutable=1");
                sqlite3_close_v2(db_);
                db_ = nullptr;
            }
        }
    } catch (...) {
        sqlite3_close_v2(memory);
        throw;
    }
    db_ = memory;
    Exec("CREATE TABLE IF NOT EXISTS settings("
         "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT)");
    Log::Warning("STORAGE: " + file_.string() + " takes no writes now: " + detached_ + " (" + detachedError_ +
                 "); the game plays on with what it holds and tries the file again whenever it saves");
}

bool SqliteStoredSettings::MoveToMemory() {
    sqlite3* memory = nullptr;
    try {
        memory = OpenMemory(file_);
    } catch (const StoredSettingsError&) {
        return false;
    }
    if (Copy(db_, memory) != SQLITE_OK) {
        sqlite3_close_v2(memory);
        return false;
    }
    // SQLite leaves the log of a file that has moved where it is when the connection closes, and
    // the log is found by the path's name: emptied here, it cannot be laid over a file that takes
    // the name (one made anew, or the one that took this one's place).
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    FinalizeStatements();
    sqlite3_close_v2(db_);
    db_ = memory;
    PrepareStatements();
    return true;
}

bool SqliteStoredSettings::Attach() {
    struct stat st {};
    if (stat(real_.c_str(), &st) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            detachedError_ = std::string("it cannot be reached: ") + std::strerror(errno);
            return false;
        }
        if (!Recreate()) return false;
    } else if (!haveFile_ || st.st_dev != dev_ || st.st_ino != ino_) {
        detached_ = kReplaced;
        detachedError_ = "another file has taken its place while the game ran; the game leaves that file alone";
        return false;
    } else if (faccessat(AT_FDCWD, real_.c_str(), W_OK, AT_EACCESS) != 0) {
        // Before SQLite opens it: SQLite would open a read-only file for reading and make its
        // log beside it, read-only too.
        const int error = errno;
        detached_ = MediumRefuses(SQLITE_CANTOPEN, error);
        detachedError_ = std::string("it cannot be opened for writing: ") + std::strerror(error);
        return false;
    }
    sqlite3* memory = db_;
    FinalizeStatements();
    db_ = nullptr;
    try {
        if (TryConnect()) {
            PrepareStatements();
            sqlite3_close_v2(memory);
            detached_.clear();
            detachedError_.clear();
            return true;
        }
    } catch (const StoredSettingsError& e) {
        FinalizeStatements();
        if (db_) sqlite3_close_v2(db_);
        detached_ = "the save file cannot be written";
        detachedError_ = e.what();
    }
    db_ = memory;
    PrepareStatements();
    return false;
}

bool SqliteStoredSettings::Recreate() {
    const bool deleted = haveFile_;
    auto refuse = [&](int rc, int error, const std::string& what) {
        if (deleted) {
            detached_ = kDeleted;
            detachedError_ = "it was deleted while the game ran and cannot be made anew: " + what + SystemError(error);
        } else {
            if (const std::string why = MediumRefuses(rc, error); !why.empty()) detached_ = why;
            detachedError_ = "it cannot be made: " + what + SystemError(error);
        }
        return false;
    };
    // Whole before it has the file's name: a copy under a name of its own, then linked into place,
    // never over a file that has appeared there meanwhile.
    std::string temp = real_.string() + ".XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return refuse(SQLITE_CANTOPEN, errno, "cannot make " + temp);
    if (deleted) {
        [[maybe_unused]] const int kept = fchmod(fd, (mode_ & 0777) | S_IRUSR | S_IWUSR);
    }
    // Nobody else can hold a file this new: the lock is the game's before the file has its name.
    if (options_.exclusive) {
        [[maybe_unused]] const int locked = flock(fd, LOCK_EX | LOCK_NB);
    }
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(copy, 1);
        rc = Copy(db_, copy);
    }
    const int error = copy ? sqlite3_system_errno(copy) : 0;
    const std::string message = copy ? sqlite3_errmsg(copy) : sqlite3_errstr(rc);
    sqlite3_close_v2(copy);
    if (rc != SQLITE_OK) {
        close(fd);
        unlink(temp.c_str());
        return refuse(rc, error, "writing " + temp + " failed: " + message);
    }
    DropLogs();
    int linked = link(temp.c_str(), real_.c_str());
    int linkError = linked == 0 ? 0 : errno;
    if (linkError == EPERM || linkError == EOPNOTSUPP) {
        // A medium without hard links: the name is taken as long as it is free.
        struct stat taken {};
        if (lstat(real_.c_str(), &taken) == 0) {
            linkError = EEXIST;
        } else {
            linked = rename(temp.c_str(), real_.c_str());
            linkError = linked == 0 ? 0 : errno;
        }
    }
    unlink(temp.c_str());
    if (linked != 0) {
        close(fd);
        if (linkError == EEXIST) {
            detached_ = kReplaced;
            detachedError_ = "another file has taken its place while the game ran; the game leaves that file alone";
            return false;
        }
        return refuse(SQLITE_CANTOPEN, linkError, "cannot name " + temp + " " + real_.string());
    }
    SyncDirectory(real_.parent_path());
    struct stat st {};
    fstat(fd, &st);
    Identify(st);
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (options_.exclusive)
        fd_ = fd;
    else
        close(fd);
    if (deleted)
        Log::Warning("STORAGE: " + file_.string() + " was deleted while the game ran; it is made anew with everything the game had saved");
    return true;
}

// ---- Statements

bool SqliteStoredSettings::Moved() const {
    struct stat st {};
    if (stat(real_.c_str(), &st) == 0) return st.st_dev != dev_ || st.st_ino != ino_;
    return errno == ENOENT || errno == ENOTDIR;  // else it cannot be told: the write itself says how it goes
}

void SqliteStoredSettings::Writable(const char* what) {
    if (detached_.empty() && Moved()) {
        // Writes to a file no longer at its path vanish with it when the game closes, and its log,
        // which SQLite finds by the path, would be laid over whatever file takes the path: what the
        // file holds moves into memory, and the connection closes and takes its log with it.
        const bool replaced = access(real_.c_str(), F_OK) == 0;
        const char* why = replaced ? kReplaced : kDeleted;
        const std::string error =
            replaced ? "another file has taken its place while the game ran; the game leaves that file alone" : "it was deleted while the game ran";
        if (!MoveToMemory()) throw StoredSettingsError(std::string("STORAGE: ") + what + " failed in " + file_.string() + ": " + error, why);
        detached_ = why;
        detachedError_ = error;
    }
    if (!detached_.empty() && !Attach())
        throw StoredSettingsError(std::string("STORAGE: ") + what + " failed in " + file_.string() + ": " + detachedError_, detached_);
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

// ---- Reads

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

// ---- Writes

void SqliteStoredSettings::SetInt(std::string_view key, int value) {
    Writable("writing an int");
    BindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, kInt);
    sqlite3_bind_int64(upsert_, 3, value);
    sqlite3_bind_null(upsert_, 4);
    Run(upsert_, "writing an int");
}

void SqliteStoredSettings::SetString(std::string_view key, std::string_view value) {
    Writable("writing a string");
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
    Writable("deleting a key");
    BindKey(delete_, key);
    Run(delete_, "deleting a key");
}

void SqliteStoredSettings::DeleteAll() {
    Writable("deleting all keys");
    Run(deleteAll_, "deleting all keys");
}

void SqliteStoredSettings::Apply(const StoredSettingsBatch& batch) {
    if (batch.empty()) return;
    // A file deleted or replaced is dealt with before the transaction opens (the writes inside it
    // find the file where it was), and the write lock first, so that a busy file fails here,
    // before anything is written.
    Writable("writing a batch");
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
    // A file deleted under the store is the one loss that no failed write has told of. A copy read
    // from a file that takes no writes holds nothing the file lacks: what was written since has
    // failed, and said so.
    // A file another has taken the place of is the player's: the store leaves it alone and loses
    // nothing of its own that a failed write has not told of.
    if (haveFile_ && Moved()) {
        try {
            Writable("saving");
        } catch (const StoredSettingsError&) {
            if (detached_ != kReplaced) throw;
        }
    }
    if (!detached_.empty()) return;
    // A busy reader may keep part of the log; that costs nothing but file size, so no error here.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}
