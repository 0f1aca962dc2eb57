// What the SQLite store and the data directory lock do when the save file or directory is not
// theirs alone: a read-only file, one another connection holds, a table of another shape, a
// second game on the directory.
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

#include "platform/storage/data_directory_lock.h"
#include "platform/storage/sqlite_stored_settings.h"
#include "platform/temp_dir.h"

// POSIX leaves this declaration to the program. It is passed to posix_spawnp below as the child's
// environment.
extern char** environ;

namespace {
// Reads in binary mode so that two snapshots compare byte for byte. A file that cannot be opened
// gives an empty string, the same as an empty file.
std::string Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::set<std::string> Names(const std::filesystem::path& dir) {
    // A set, because directory_iterator promises no order and two listings must compare equal.
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// Runs SQL over a connection of its own and closes it before returning, so it holds no lock when a
// store opens the file. A failed ASSERT leaves only this helper; the calling test carries on.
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
    // Opening for both reading and writing keeps the existing content; an output-only stream would
    // empty the file.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // Offset 18 of the database header is the write version. SQLite knows 1 for a rollback journal
    // and 2 for WAL, so 3 counts as newer.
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
            // This store has to be closed before the journal mode is set, since SQLite cannot take
            // a file out of WAL while another connection has it open.
            SqliteStoredSettings store(file);
            store.SetString("saveKey", "kept");
        }
        // The journal mode comes first because setting it may write to the file, which would fail
        // once the file is read-only.
        Sql(file, std::string("PRAGMA journal_mode=") + c.journal);
        c.makeReadOnly(file);
        const std::string before = Bytes(file);

        SqliteStoredSettings store(file);
        EXPECT_EQ(store.GetString("saveKey", ""), "kept");
        // The unary plus turns each lambda into a plain function pointer, giving the list a single
        // element type.
        for (auto write : {+[](SqliteStoredSettings& s) { s.SetString("saveKey", "new"); },
                           +[](SqliteStoredSettings& s) { s.SetInt("game.sound.state", 0); },
                           +[](SqliteStoredSettings& s) { s.DeleteKey("saveKey"); }}) {
            try {
                write(store);
                ADD_FAILURE() << "a read-only file took a write";
            } catch (const StoredSettingsError& e) {
                // The error carries two texts: unwritable() is the bare reason, while what() also
                // names the file.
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
    // BEGIN IMMEDIATE takes the write lock at once without changing anything, so the store's write
    // meets a held lock while its reads still work.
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
    // Each schema departs from the game's in its own way: no key, a merely unique key, a key over
    // two columns, an extra column, different value columns, or a view in place of the table.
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
        // The row gives the file content that must survive the refusal. In the view case it goes
        // into t, because a plain view takes no inserts.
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
        EXPECT_EQ(Bytes(file), before);
        // The names are compared as well, since SQLite can put a journal or WAL file beside a
        // database whose own bytes stay the same.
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
        // Writing the same key twice shows that the accepted table lets a value be replaced.
        store.SetInt("n", 2);
        EXPECT_EQ(store.GetInt("n", 0), 2);
    }
}

// ---- One game per data directory
std::string Message(const std::filesystem::path& dir) {
    try {
        DataDirectoryLock lock(dir);
    } catch (const DataDirectoryInUse& e) {
        return e.what();
    }
    return "";
}

TEST(DataDirectoryLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    TempDir dir;
    {
        // Both holders live in this process, so the lock must conflict between two openings by one
        // process. Classic fcntl record locks would not, as they belong to the process as a whole.
        DataDirectoryLock first(dir.path());
        const std::string refused = Message(dir.path());
        EXPECT_NE(refused.find("the data directory " + dir.path().string() + " is in use by another running game"), std::string::npos)
            << refused;
        EXPECT_NE(refused.find("(process " + std::to_string(getpid()) + ")"), std::string::npos) << refused;
    }
    EXPECT_EQ(Message(dir.path()), "");
    EXPECT_TRUE(std::filesystem::exists(dir / DataDirectoryLock::kFileName)) << "the lock file stays, so all games lock one file";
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
        // The byte is sent only once the lock is held, so the parent's read waits until there is
        // something to be refused by.
        if (write(ready[1], "x", 1) != 1) _exit(2);
        for (;;) pause();
    }
    // With its own write end closed, the parent's read returns 0 if the child dies early, instead
    // of blocking for ever.
    close(ready[1]);
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    EXPECT_NE(Message(dir.path()).find("(process " + std::to_string(child) + ")"), std::string::npos);
    // SIGKILL runs no destructors, so the release has to come from the system closing the child's
    // files.
    kill(child, SIGKILL);
    int status = 0;
    // kill only sends the signal. Waiting makes sure the child is gone before the lock is tried
    // again.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Message(dir.path()), "");
}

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
        // The pipe becomes cat's input, which keeps cat running for as long as the write end stays
        // open here.
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        // Without this cat would inherit the write end, hold its own input open and never reach
        // the end of it.
        posix_spawn_file_actions_addclose(&actions, in[1]);
        char* argv[] = {const_cast<char*>("cat"), nullptr};
        ASSERT_EQ(posix_spawnp(&child, "cat", &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    close(in[0]);
    // The lock has left its scope while cat still runs; a lock descriptor inherited by cat would
    // keep the directory in use.
    EXPECT_EQ(Message(dir.path()), "") << "the program started while the lock was held keeps it";
    close(in[1]);  // cat ends
    waitpid(child, nullptr, 0);
}
}  // namespace
