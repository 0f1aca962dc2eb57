// What the SQLite store and the data directory lock do when the save file or directory is not
// theirs alone: a read-only file or medium, one another connection holds, a table of another
// shape, a second game on the directory or on the file by a link, a file deleted or replaced
// while it is open.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/log/log.h"
#include "platform/read_only.h"
#include "platform/storage/data_directory_lock.h"
#include "platform/storage/sqlite_stored_settings.h"
#include "platform/temp_dir.h"

// POSIX leaves it to the program to declare this; posix_spawnp is given it below so that the
// started program gets the test's environment.
extern char** environ;

namespace {
// Gives the whole file for comparing before and after; a file that can't be opened gives an empty
// string.
std::string Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A listing taken before and after shows whether a log, a journal or a copy was made beside the
// save file.
std::set<std::string> Names(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// Works through a connection of its own, closed again on return, so it prepares a file without
// going through the store under test. It returns void because ASSERT_EQ needs that; a failed open
// ends only this helper, not the calling test.
void Sql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// SQLite treats a file whose header asks for a newer writer than itself as read-only. Unlike file
// modes this holds for root too, as in CI.
void RaiseWriteVersion(const std::filesystem::path& file) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // Byte 18 of an SQLite header is the write version: 1 for a rollback journal, 2 for WAL. A 3
    // is newer than both. Opening with in and out together keeps the rest of the file, where out
    // alone would empty it.
    f.seekp(18);
    f.put('\x03');
}

TEST(SqliteSaveFile, AReadOnlyFileOpensReadsAndRefusesWritesSayingWhy) {
    struct Case {
        const char* name;
        const char* journal;
        void (*makeReadOnly)(const std::filesystem::path&);
    } cases[] = {
        {"header, WAL", "WAL", RaiseWriteVersion},
        {"header, rollback journal", "DELETE", RaiseWriteVersion},
        {"file mode", "WAL",
         [](const std::filesystem::path& f) { std::filesystem::permissions(f, std::filesystem::perms::owner_read); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.makeReadOnly != RaiseWriteVersion && geteuid() == 0) continue;  // root writes whatever the mode says
        TempDir dir;
        const auto file = dir / "settings.db";
        {
            SqliteStoredSettings store(file);
            store.SetString("saveKey", "kept");
        }
        // The store above is closed by now, as it must be: SQLite can't take a file out of WAL
        // mode while another connection has it open.
        Sql(file, std::string("PRAGMA journal_mode=") + c.journal);
        c.makeReadOnly(file);
        // Read after makeReadOnly, which may itself change a byte of the header.
        const std::string before = Bytes(file);

        SqliteStoredSettings store(file);
        EXPECT_EQ(store.GetString("saveKey", ""), "kept");
        // The plus turns each lambda into a plain function pointer; without it the three would
        // have different types and could not share one list.
        for (auto write : {+[](SqliteStoredSettings& s) { s.SetString("saveKey", "new"); },
                           +[](SqliteStoredSettings& s) { s.SetInt("game.sound.state", 0); },
                           +[](SqliteStoredSettings& s) { s.DeleteKey("saveKey"); }}) {
            try {
                write(store);
                ADD_FAILURE() << "a read-only file took a write";
            } catch (const StoredSettingsError& e) {
                EXPECT_EQ(e.unwritable(), "the save file is read-only") << e.what();
                EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            }
        }
        EXPECT_EQ(store.GetString("saveKey", ""), "kept");
        EXPECT_EQ(Bytes(file), before);
    }
}

TEST(SqliteSaveFile, AFileAnotherConnectionWritesToRefusesWritesAsBusy) {
    TempDir dir;
    const auto file = dir / "settings.db";
    SqliteStoredSettings store(file);
    store.SetString("saveKey", "old");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Takes SQLite's single write lock at once, without changing anything, so the store's next
    // write finds it held.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        store.SetString("saveKey", "new");
        ADD_FAILURE() << "wrote past another writer";
    } catch (const StoredSettingsError& e) {
        EXPECT_EQ(e.unwritable(), "another program is using the save file") << e.what();
    }
    EXPECT_EQ(store.GetString("saveKey", ""), "old") << "reads go on while another connection writes";
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST(SqliteSaveFile, ASettingsTableOfAnotherShapeIsRefusedBeforeAnythingIsWritten) {
    const char* refused[] = {
        "CREATE TABLE settings(key TEXT, kind INTEGER, int_value INTEGER, text_value TEXT)",  // no primary key
        "CREATE TABLE settings(key TEXT UNIQUE, kind INTEGER, int_value INTEGER, text_value TEXT)",
        "CREATE TABLE settings(key TEXT, kind INTEGER, int_value INTEGER, text_value TEXT, PRIMARY KEY(key, kind))",
        "CREATE TABLE settings(key TEXT PRIMARY KEY, kind INTEGER, int_value INTEGER, text_value TEXT, extra BLOB)",
        "CREATE TABLE settings(key TEXT PRIMARY KEY, kind INTEGER, value)",
        "CREATE TABLE t(key TEXT PRIMARY KEY, kind INTEGER, int_value INTEGER, text_value TEXT); "
        "CREATE VIEW settings AS SELECT * FROM t",
    };
    for (const char* schema : refused) {
        SCOPED_TRACE(schema);
        TempDir dir;
        const auto file = dir / "settings.db";
        // A plain view takes no inserts, so there the row goes into the table beneath it. Only key
        // and kind are filled, being the columns that all these schemas have.
        Sql(file, std::string(schema) + "; INSERT INTO " + (std::string(schema).find("VIEW") != std::string::npos ? "t" : "settings") +
                      "(key, kind) VALUES('saveKey', 1)");
        const std::string before = Bytes(file);
        const auto names = Names(dir.path());
        try {
            SqliteStoredSettings store(file);
            ADD_FAILURE() << "opened";
        } catch (const StoredSettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string() + " holds a settings table of another shape"), std::string::npos)
                << e.what();
        }
        // A refusal that came after switching the journal mode or creating something would show up
        // here as changed bytes or an extra file name.
        EXPECT_EQ(Bytes(file), before);
        EXPECT_EQ(Names(dir.path()), names);
    }

    // The game's own shape, however it is spelled, opens.
    for (const char* schema :
         {"CREATE TABLE Settings(KEY text PRIMARY KEY NOT NULL, Kind integer NOT NULL, int_value Integer, TEXT_VALUE Text)",
          "CREATE TABLE settings(key TEXT PRIMARY KEY, kind INTEGER, int_value INTEGER, text_value TEXT) WITHOUT ROWID"}) {
        SCOPED_TRACE(schema);
        TempDir dir;
        Sql(dir / "settings.db", schema);
        SqliteStoredSettings store(dir / "settings.db");
        store.SetInt("n", 1);
        // The second write of the same key has to replace the first row, which relies on key alone
        // being the primary key. SQL names ignore case, so the odd spelling above makes no
        // difference.
        store.SetInt("n", 2);
        EXPECT_EQ(store.GetInt("n", 0), 2);
    }
}

// Opens the store and closes it again at once, giving the error's text, or "" when it opened. An
// exception of another type passes through and fails the test.
std::string Refusal(const std::filesystem::path& file, SqliteStoredSettings::Options options = {}) {
    try {
        SqliteStoredSettings store(file, options);
    } catch (const StoredSettingsError& e) {
        return e.what();
    }
    return "";
}

// What a write that fails says about its medium ("" when it lands).
template <class F>
std::string Unwritable(F&& write) {
    try {
        write();
    } catch (const StoredSettingsError& e) {
        // An empty reason would look just like a write that landed, so it is reported here.
        EXPECT_FALSE(e.unwritable().empty()) << e.what();
        return e.unwritable();
    }
    return "";
}

// A process holding `file` as a game does (an exclusive store), until it is killed.
class Holder {
public:
    // Forks a child that opens the store and then sends one byte through a pipe. The parent blocks
    // on that byte, so once the constructor returns with a positive pid the file is held. If the
    // pipe or the fork fails, or the child ends early, pid() is -1, which the caller must check.
    explicit Holder(const std::filesystem::path& file) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            SqliteStoredSettings store(file, {.exclusive = true});
            // _exit leaves without running the exit handlers the child copied from the test
            // program.
            if (write(ready[1], "x", 1) != 1) _exit(2);
            for (;;) pause();
        }
        // The parent's copy of the write end has to go before the read: with it open, a child that
        // died early would never cause an end of file and the read would hang.
        close(ready[1]);
        char c;
        if (read(ready[0], &c, 1) != 1) pid_ = -1;
        close(ready[0]);
    }
    ~Holder() {
        // The check matters, as kill with a pid of -1 would signal every process this user may
        // signal. Waiting after the kill makes sure the child has ended and its locks are gone
        // when the destructor returns.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
};

// ---- Links
TEST(SqliteSaveFile, ASecondGameIsKeptOffTheFileWhicheverLinkOrDirectoryItComesBy) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard link" : "symbolic link");
        TempDir dir;
        std::filesystem::create_directories(dir / "a");
        std::filesystem::create_directories(dir / "b");
        const auto file = dir / "a" / "settings.db";
        // The temporary store closes at the end of this statement, before Holder forks; an SQLite
        // connection must not be carried across a fork.
        SqliteStoredSettings(file).SetString("saveKey", "a's");
        Holder game(file);
        ASSERT_GT(game.pid(), 0);
        // Made while the first game holds the file: a file with two names is refused at start.
        if (hard)
            std::filesystem::create_hard_link(file, dir / "b" / "settings.db");
        else
            std::filesystem::create_symlink("../a/settings.db", dir / "b" / "settings.db");
        const auto names = Names(dir / "b");

        const std::string refused = Refusal(dir / "b" / "settings.db", {.exclusive = true});
        EXPECT_NE(refused.find("the save file " + (dir / "b" / "settings.db").string()), std::string::npos) << refused;
        EXPECT_NE(refused.find(hard ? "(one file with 2 names: hard links)" : "(a link to " + file.string() + ")"), std::string::npos)
            << refused;
        // The second game came by another path, yet names the first one's process, so the holder
        // is found by the file itself and not by the name used to open it.
        EXPECT_NE(refused.find("is in use by another running game (process " + std::to_string(game.pid()) + ")"), std::string::npos)
            << refused;
        EXPECT_EQ(Names(dir / "b"), names) << "nothing made beside the link";
    }
}

TEST(SqliteSaveFile, AFileReachedByASymbolicLinkKeepsItsLogAndItsWritesWhereItLies) {
    TempDir dir;
    std::filesystem::create_directories(dir / "a");
    std::filesystem::create_directories(dir / "b");
    // A relative target is resolved from the link's own directory, so from b this leads to
    // a/settings.db. Opening the store by the link then has to create that file.
    std::filesystem::create_symlink("../a/settings.db", dir / "b" / "settings.db");  // to a file not made yet
    {
        SqliteStoredSettings store(dir / "b" / "settings.db", {.exclusive = true});
        store.SetString("saveKey", "through the link");
        // SQLite looks for the log beside the database. A log kept beside the link would be missed
        // by whoever opens the file by its real name.
        EXPECT_TRUE(std::filesystem::exists(dir / "a" / "settings.db-wal"));
        EXPECT_EQ(Names(dir / "b"), std::set<std::string>{"settings.db"});
    }
    EXPECT_EQ(SqliteStoredSettings(dir / "a" / "settings.db").GetString("saveKey", ""), "through the link");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "b" / "settings.db"));
}

// With two names SQLite could keep a log beside each, and changes left in one would be unseen
// through the other. So the refusal holds for ordinary and exclusive opening alike, and comes
// before any file is made.
TEST(SqliteSaveFile, ASaveFileWithTwoNamesIsRefusedByEitherTouchingNothing) {
    TempDir dir;
    std::filesystem::create_directories(dir / "a");
    std::filesystem::create_directories(dir / "b");
    SqliteStoredSettings(dir / "a" / "settings.db").SetString("saveKey", "kept");
    std::filesystem::create_hard_link(dir / "a" / "settings.db", dir / "b" / "settings.db");
    const std::string before = Bytes(dir / "a" / "settings.db");
    for (const char* name : {"a", "b"}) {
        SCOPED_TRACE(name);
        const auto file = dir / name / "settings.db";
        for (const bool exclusive : {false, true}) {
            const std::string refused = Refusal(file, {.exclusive = exclusive});
            EXPECT_NE(refused.find(file.string() + " (one file with 2 names: hard links) is refused"), std::string::npos) << refused;
        }
        EXPECT_EQ(Names(dir / name), std::set<std::string>{"settings.db"});
    }
    EXPECT_EQ(Bytes(dir / "a" / "settings.db"), before);
}

// ---- A medium that takes no writes
TEST(SqliteSaveFile, AFileOnAMediumThatTakesNoWritesIsReadFromACopyAndWrittenOnceItCan) {
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "a save in WAL mode" : "no save yet");
        TempDir dir;
        const auto file = dir / "settings.db";
        if (saved) SqliteStoredSettings(file).SetString("saveKey", "kept");
        const auto names = Names(dir.path());
        // The directory has to be read-only as well: opening a file in WAL mode makes files beside
        // it, and with no save yet the file itself would have to be made there.
        std::vector<std::filesystem::path> readOnly = {dir.path()};
        if (saved) readOnly.push_back(file);
        ReadOnly medium(readOnly);
        if (!medium.failure().empty()) GTEST_SKIP() << medium.failure();

        ScopedLogCapture log;
        SqliteStoredSettings store(file, {.exclusive = true});
        EXPECT_TRUE(log.sink.Contains("takes no writes now: the save file is read-only", LogLevel::Warning));
        EXPECT_EQ(store.GetString("saveKey", "(none)"), saved ? "kept" : "(none)");
        EXPECT_EQ(Unwritable([&] { store.SetString("saveKey", "new"); }), "the save file is read-only");
        EXPECT_EQ(Unwritable([&] { store.DeleteKey("saveKey"); }), "the save file is read-only");
        // Both failed writes have already thrown, so their callers know; Save has nothing further
        // to report and stays quiet.
        EXPECT_NO_THROW(store.Save()) << "nothing is lost that a failed write has not told of";
        EXPECT_EQ(Names(dir.path()), names) << "nothing made beside the file";

        medium.Lift();
        store.SetString("saveKey", "new");  // the file is tried again, and takes it
        store.SetInt("game.sound.state", 0);
        EXPECT_EQ(store.GetString("saveKey", ""), "new");
        EXPECT_TRUE(std::filesystem::exists(dir / "settings.db-wal")) << "written to the file itself";
        // Opened without the exclusive option while the exclusive store is still open, which is
        // allowed; it sees what that store has written so far.
        SqliteStoredSettings reopened(file);
        EXPECT_EQ(reopened.GetString("saveKey", ""), "new");
        EXPECT_EQ(reopened.GetInt("game.sound.state", 1), 0);
    }
}

// ---- A file deleted or replaced while it is open
TEST(SqliteSaveFile, AFileDeletedWhileOpenIsMadeAnewWithEverythingItHeld) {
    for (const bool byWrite : {true, false}) {
        SCOPED_TRACE(byWrite ? "noticed by the next write" : "noticed by Save");
        TempDir dir;
        const auto file = dir / "settings.db";
        ScopedLogCapture log;
        {
            SqliteStoredSettings store(file, {.exclusive = true});
            store.SetString("saveKey", "before");
            store.SetInt("game.sound.state", 0);
            // This takes away only the name: the data of an open file lasts until its last
            // descriptor is closed.
            std::filesystem::remove(file);
            if (byWrite)
                store.SetString("TutorialDataController", "after");
            else
                store.Save();
            EXPECT_TRUE(std::filesystem::exists(file));
            EXPECT_EQ(store.GetString("saveKey", ""), "before");
            store.SetInt("items.count", 3);  // and the new file takes writes
        }
        // Exactly one warning: the later SetInt finds the new file in place and does not report
        // the deletion again.
        EXPECT_EQ(log.sink.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.sink.Contains(file.string() + " was deleted while the game ran; it is made anew with everything", LogLevel::Warning));
        EXPECT_EQ(Names(dir.path()), std::set<std::string>{"settings.db"}) << "no copy left under another name";
        SqliteStoredSettings reopened(file);
        EXPECT_EQ(reopened.GetString("saveKey", ""), "before");
        EXPECT_EQ(reopened.GetInt("game.sound.state", 1), 0);
        // The write that noticed the deletion is not lost either: it has to be in the new file
        // along with the older values.
        EXPECT_EQ(reopened.GetString("TutorialDataController", ""), byWrite ? "after" : "");
        EXPECT_EQ(reopened.GetInt("items.count", 0), 3);
    }
}

TEST(SqliteSaveFile, AFileDeletedThatCannotBeMadeAnewRefusesWritesAndSaveUntilItCan) {
    TempDir dir;
    const auto file = dir / "settings.db";
    ScopedLogCapture log;
    SqliteStoredSettings store(file, {.exclusive = true});
    store.SetString("saveKey", "before");
    // Has to come before the directory is made read-only, as removing a name needs write
    // permission on the directory.
    std::filesystem::remove(file);
    ReadOnly directory({dir.path()});
    if (!directory.failure().empty()) GTEST_SKIP() << directory.failure();

    EXPECT_EQ(Unwritable([&] { store.SetInt("game.sound.state", 0); }), SqliteStoredSettings::kDeleted);
    // Save throws here, unlike on a read-only medium, because the values accepted earlier no
    // longer have a file under their name.
    EXPECT_EQ(Unwritable([&] { store.Save(); }), SqliteStoredSettings::kDeleted) << "everything it held would be lost";
    EXPECT_EQ(store.GetString("saveKey", ""), "before") << "still read from what it held";

    directory.Lift();
    // No write is needed to trigger the repair: Save alone makes the file again, with the value
    // from before the deletion.
    store.Save();
    EXPECT_TRUE(log.sink.Contains("was deleted while the game ran; it is made anew", LogLevel::Warning));
    EXPECT_EQ(SqliteStoredSettings(file).GetString("saveKey", ""), "before");
    store.SetInt("game.sound.state", 0);
    EXPECT_EQ(SqliteStoredSettings(file).GetInt("game.sound.state", 1), 0);
}

TEST(SqliteSaveFile, AFileThatAnotherTookThePlaceOfIsLeftAlone) {
    TempDir dir;
    const auto file = dir / "settings.db";
    SqliteStoredSettings store(file, {.exclusive = true});
    store.SetString("saveKey", "ours");
    Sql(dir / "backup.db",
        "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT);"
        "INSERT INTO settings VALUES('saveKey', 1, NULL, 'the backup')");
    const std::string backup = Bytes(dir / "backup.db");
    // The rename puts the backup under the save file's name in one step, while the store still has
    // the former file open.
    std::filesystem::rename(dir / "backup.db", file);

    EXPECT_EQ(Unwritable([&] { store.SetString("saveKey", "newer"); }), SqliteStoredSettings::kReplaced);
    EXPECT_NO_THROW(store.Save());
    // Compared before the next line opens the file, so that a change made by that opening can't be
    // mistaken for one by the store.
    EXPECT_EQ(Bytes(file), backup);
    EXPECT_EQ(SqliteStoredSettings(file).GetString("saveKey", ""), "the backup");
}

TEST(SqliteSaveFile, ALogLeftBesideADeletedFileIsNotLaidOverTheNewOne) {
    // A game that ends abruptly leaves its log; deleting the save then starts afresh.
    TempDir dir;
    const auto file = dir / "settings.db";
    std::string log;
    {
        SqliteStoredSettings store(file);
        store.SetString("saveKey", "old progress");
        // Copied while the store is open, because closing the last connection folds the log into
        // the database and deletes it.
        log = Bytes(dir / "settings.db-wal");
    }
    ASSERT_FALSE(log.empty());
    std::filesystem::remove(file);
    // Puts the old log back with no database beside it. Were it replayed into the new file, HasKey
    // would find the old saveKey again.
    std::ofstream(dir / "settings.db-wal", std::ios::binary) << log;

    SqliteStoredSettings store(file);
    EXPECT_FALSE(store.HasKey("saveKey"));
    store.SetInt("game.sound.state", 0);
    EXPECT_EQ(store.GetInt("game.sound.state", 1), 0);
}

// ---- One game per data directory
std::string Message(const std::filesystem::path& dir) {
    try {
        // The lock is let go on leaving the try block, so "" means the directory was free and is
        // free again. Errors other than DataDirectoryInUse pass through.
        DataDirectoryLock lock(dir);
    } catch (const DataDirectoryInUse& e) {
        return e.what();
    }
    return "";
}

TEST(DataDirectoryLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    TempDir dir;
    {
        DataDirectoryLock first(dir.path());
        // The second attempt comes from this same process, hence getpid() in the message. Classic
        // fcntl record locks would not do here, as they never conflict within one process.
        const std::string refused = Message(dir.path());
        EXPECT_NE(refused.find("the data directory " + dir.path().string() + " is in use by another running game"), std::string::npos)
            << refused;
        EXPECT_NE(refused.find("(process " + std::to_string(getpid()) + ")"), std::string::npos) << refused;
    }
    EXPECT_EQ(Message(dir.path()), "");
    EXPECT_TRUE(std::filesystem::exists(dir / DataDirectoryLock::kFileName)) << "the lock file stays, so all games lock one file";
}

TEST(DataDirectoryLock, ALockFileThatIsNotTheGamesOwnIsRefusedAndLeftAsItIs) {
    struct Case {
        const char* name;
        void (*make)(const TempDir& dir, const std::filesystem::path& lock);
        const char* said;
    } cases[] = {
        {"a symbolic link to a file", [](const TempDir& d, const std::filesystem::path& l) { std::filesystem::create_symlink(d / "victim", l); },
         " is a symbolic link"},
        {"a symbolic link to nothing", [](const TempDir& d, const std::filesystem::path& l) { std::filesystem::create_symlink(d / "made", l); },
         " is a symbolic link"},
        {"a hard link to a file", [](const TempDir& d, const std::filesystem::path& l) { std::filesystem::create_hard_link(d / "victim", l); },
         " is a file with another name too (a hard link)"},
        {"a directory", [](const TempDir&, const std::filesystem::path& l) { std::filesystem::create_directory(l); }, ": Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::filesystem::create_directories(dir / "data");
        std::ofstream(dir / "victim") << "a file of the player's";
        const auto lock = dir / "data" / DataDirectoryLock::kFileName;
        c.make(dir, lock);
        try {
            DataDirectoryLock taken(dir / "data");
            ADD_FAILURE() << "locked";
        } catch (const DataDirectoryInUse& e) {
            // Nobody holds this lock, so being told that it is in use would be the wrong reason.
            ADD_FAILURE() << e.what();
        } catch (const StoredSettingsError& e) {
            EXPECT_NE(std::string(e.what()).find("the lock file " + lock.string() + c.said), std::string::npos) << e.what();
        }
        // Opening the lock file through a link could write to the victim or, by the link to
        // nothing, create "made"; neither may happen.
        EXPECT_EQ(Bytes(dir / "victim"), "a file of the player's");
        EXPECT_FALSE(std::filesystem::exists(dir / "made"));
    }
}

TEST(DataDirectoryLock, AKilledHolderLetsGo) {
    TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        DataDirectoryLock lock(dir.path());
        // Sent only once the lock is taken, so the parent's read below doubles as the wait for it.
        if (write(ready[1], "x", 1) != 1) _exit(2);
        for (;;) pause();
    }
    close(ready[1]);
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    EXPECT_NE(Message(dir.path()).find("(process " + std::to_string(child) + ")"), std::string::npos);
    // SIGKILL leaves the child no chance to run the lock's destructor, so the release has to come
    // from the system as the process ends.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Makes sure the child was ended by the signal and had not left by itself through _exit(2).
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Message(dir.path()), "");
}

// A lock tied to an open file lasts as long as any process has a copy of the descriptor. A copy
// inherited by the started program would keep the directory taken after the lock object is gone.
TEST(DataDirectoryLock, AProgramTheGameStartsDoesNotHoldTheLockOn) {
    // A web browser opened from the game may outlive it; the directory must be free when the game ends.
    TempDir dir;
    int in[2];
    ASSERT_EQ(pipe(in), 0);
    pid_t child = 0;
    {
        DataDirectoryLock lock(dir.path());
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        // Were cat to keep its own copy of the write end, it would never see the end of its input
        // and the waitpid below would hang.
        posix_spawn_file_actions_addclose(&actions, in[1]);
        char* argv[] = {const_cast<char*>("cat"), nullptr};
        ASSERT_EQ(posix_spawnp(&child, "cat", &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    close(in[0]);
    // Here the lock object is gone while cat still runs, blocked on the pipe, so only an inherited
    // descriptor could keep the directory taken.
    EXPECT_EQ(Message(dir.path()), "") << "the program started while the lock was held keeps it";
    close(in[1]);  // cat ends
    waitpid(child, nullptr, 0);
}
}  // namespace
