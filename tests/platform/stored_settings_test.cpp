/*
 * Runs the shared backend suites on SqliteStoredSettings, then checks what is particular to a
 * database file: failed writes, batches that land whole, rows written by other programs, files
 * that cannot be opened, and the choice of data directory. Interference comes from raw sqlite3
 * connections to the same file and from forked children killed in the middle of writing. Many
 * checks open a new store on the same path, so that they read the file and not the state of the
 * store that wrote it. Tests that touch the table directly write through a store first, because
 * that creates the file and the table.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <optional>

#include "platform/storage/data_directory.h"
#include "platform/storage/sqlite_stored_settings.h"
#include "platform/storage/stored_settings_batch.h"
#include "platform/stored_settings_backends.h"
#include "platform/temp_dir.h"

namespace {
// Both makers are the same call: opening creates the file if it is absent and otherwise keeps its
// data. The directory is new for each test, so make starts empty.
const StoredSettingsBackend kSqlite{
    [](const TempDir& d) { return std::make_unique<SqliteStoredSettings>(d / "settings.db"); },
    [](const TempDir& d) { return std::make_unique<SqliteStoredSettings>(d / "settings.db"); }};
INSTANTIATE_TEST_SUITE_P(Sqlite, StoredSettingsBackends, testing::Values(kSqlite));
// A derived fixture does not bring along the tests of its base suite, so each suite needs its own
// instantiation.
INSTANTIATE_TEST_SUITE_P(Sqlite, PersistentStoredSettings, testing::Values(kSqlite));

// ---- The SQLite file
class SqliteStoredSettingsTest : public testing::Test {
protected:
    // Declared before the path, whose initialiser uses it.
    TempDir dir;
    std::filesystem::path file = dir / "nested" / "deeper" / "settings.db";  // parents are created
};

TEST_F(SqliteStoredSettingsTest, FailedWriteKeepsThePreviousValue) {
    // With no busy timeout a blocked write fails at once. Waiting would be pointless, as the lock
    // is held by this same thread.
    SqliteStoredSettings store(file, {.busyTimeoutMs = 0});
    store.SetString("saveKey", "old");

    // Another connection holds the write lock, so our write cannot commit.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock straight away without changing anything. Readers are
    // still let in, so the GetString below works while the lock is held.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_THROW(store.SetString("saveKey", "new"), StoredSettingsError);
    EXPECT_THROW(store.SetInt("saveKey", 1), StoredSettingsError);
    EXPECT_EQ(store.GetString("saveKey", ""), "old");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(SqliteStoredSettings(file).GetString("saveKey", ""), "old");
    store.SetString("saveKey", "new");  // the store still works once the lock is gone
    EXPECT_EQ(SqliteStoredSettings(file).GetString("saveKey", ""), "new");
}

TEST_F(SqliteStoredSettingsTest, TheRawReadGivesWhateverAnotherProgramPutInARow) {
    // Creates the table that the raw INSERT statements below rely on.
    SqliteStoredSettings(file).SetString("saveKey", "placeholder");
    struct Case {
        const char* name;
        const char* row;  // kind, int_value, text_value
        std::optional<StoredRaw> raw;
        std::string asText;  // what GetString gives
    };
    // Raw content comes from whichever column holds something, whatever the kind says. The text
    // flag is true only for kind 1 with nothing in the int column: "1, 42, NULL" gives "42" with
    // the flag false. GetString returns the content only where that flag is true. The blob
    // X'00FF0A41' must come back as the same four bytes, NUL included.
    const Case cases[] = {
        {"a text", "1, NULL, 'AQID'", StoredRaw{"AQID", true}, "AQID"},
        {"a text marked as an int", "0, NULL, 'AQID'", StoredRaw{"AQID", false}, ""},
        {"an int marked as a text", "1, 42, NULL", StoredRaw{"42", false}, ""},
        {"an int", "0, -7, NULL", StoredRaw{"-7", false}, ""},
        {"a blob of any bytes", "1, NULL, X'00FF0A41'", StoredRaw{std::string("\0\xff\nA", 4), true}, std::string("\0\xff\nA", 4)},
        {"a blob in the int column", "0, X'DEAD', NULL", StoredRaw{"\xde\xad", false}, ""},
        {"a real", "0, 2.5, NULL", StoredRaw{"2.5", false}, ""},
        {"a kind of its own", "7, NULL, 'AQID'", StoredRaw{"AQID", false}, ""},
        {"nothing at all", "1, NULL, NULL", StoredRaw{"", true}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // The row is spliced in as SQL because it consists of literals such as NULL and X'DEAD'.
        // REPLACE discards the row of the previous case, as the key is the same.
        const std::string sql = std::string("INSERT OR REPLACE INTO settings VALUES('saveKey', ") + c.row + ")";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        SqliteStoredSettings store(file);
        EXPECT_EQ(store.GetRaw("saveKey"), c.raw);
        EXPECT_EQ(store.GetString("saveKey", ""), c.asText);
    }
    EXPECT_EQ(SqliteStoredSettings(file).GetRaw("missing"), std::nullopt);
}

TEST_F(SqliteStoredSettingsTest, KilledWriterLeavesAWholeValue) {
    // A child overwrites one key with alternating large values and is killed at an arbitrary point;
    // the file must then hold one of the values whole.
    const std::string a(200000, 'a'), b(300000, 'b');
    // The store is a temporary, closed before the fork, because an SQLite connection must not be
    // carried into a child process. The child opens its own.
    SqliteStoredSettings(file).SetString("saveKey", a);
    // The child uses this pipe to say that it is well into its writes, so the kill does not come
    // before it has started.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child must never return into the test framework. It loops until it is killed, or leaves
    // by _exit, which skips the destructors and exit handlers it inherited from the parent.
    if (child == 0) {
        close(ready[0]);
        SqliteStoredSettings store(file);
        for (long i = 0;; ++i) {
            // The two values differ in both letter and length, so any mixture or shortened value
            // equals neither.
            store.SetString("saveKey", i % 2 ? a : b);
            if (i == 20 && write(ready[1], "x", 1) != 1) _exit(2);
        }
    }
    // With the parent's copy of the write end closed, a child that dies early makes read return 0
    // and the assertion fail. Otherwise the read would block forever.
    close(ready[1]);
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    // Besides collecting the status, this makes sure that the child is gone and its file locks are
    // released before the file is opened again.
    waitpid(child, &status, 0);
    // Ending by signal shows that the child was still in its loop, and had not left through _exit.
    ASSERT_TRUE(WIFSIGNALED(status));

    std::string value = SqliteStoredSettings(file).GetString("saveKey", "");
    EXPECT_TRUE(value == a || value == b) << "torn value of " << value.size() << " bytes";
}

TEST_F(SqliteStoredSettingsTest, ABatchLandsWholeOrNotAtAll) {
    SqliteStoredSettings store(file, {.busyTimeoutMs = 0});
    store.SetString("saveKey", "old");
    store.SetString("TutorialDataController", "old");
    // Collects the writes; the store sees none of them until Apply. The same batch is applied
    // three times, so a failed Apply must leave it intact.
    StoredSettingsBatch batch;
    batch.SetString("saveKey", "new");
    batch.SetString("TutorialDataController", "new");

    // The second write is refused inside the transaction (as another program's trigger would
    // refuse it): the first must not stay.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // The trigger fires for the second key only, when the first has already been written in the
    // transaction. RAISE(ABORT) undoes just the failing statement and leaves the transaction open,
    // so the store has to roll back the first write itself.
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'TutorialDataController' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_THROW(store.Apply(batch), StoredSettingsError);
    EXPECT_EQ(SqliteStoredSettings(file).GetString("saveKey", ""), "old");
    ASSERT_EQ(sqlite3_exec(other, "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);

    // A file another program holds refuses the batch before anything is written, saying why.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Caught by hand because the reason carried by the exception is checked as well as its type.
    try {
        store.Apply(batch);
        ADD_FAILURE() << "a held file took the batch";
    } catch (const StoredSettingsError& e) {
        EXPECT_EQ(e.unwritable(), "another program is using the save file");
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    store.Apply(batch);
    SqliteStoredSettings reopened(file);
    EXPECT_EQ(reopened.GetString("saveKey", ""), "new");
    EXPECT_EQ(reopened.GetString("TutorialDataController", ""), "new");
}

TEST_F(SqliteStoredSettingsTest, AKilledWriterLeavesWholeBatches) {
    // A child writes two keys in one batch again and again, each pair from one round, and is
    // killed at an arbitrary point: the two keys must always come from the same round.
    const std::string pad(100000, 'p');
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        SqliteStoredSettings store(file);
        for (long i = 0;; ++i) {
            StoredSettingsBatch batch;
            // Both values begin with the round number: round 25 writes "25" plus the padding here
            // and plain "25" under the other key. The padding has no digits, so rounds cannot be
            // confused.
            batch.SetString("saveKey", std::to_string(i) + pad);
            batch.SetString("TutorialDataController", std::to_string(i));
            store.Apply(batch);
            // Sent only after round 20 has been applied, which is why the round found afterwards
            // must be at least 20.
            if (i == 20 && write(ready[1], "x", 1) != 1) _exit(2);
        }
    }
    // Lets the read below end if the child dies before it sends its byte.
    close(ready[1]);
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    SqliteStoredSettings store(file);
    const std::string round = store.GetString("TutorialDataController", "");
    EXPECT_GE(std::stol(round), 20);
    // Rebuilds the large value from the small one, so a pair taken from two different rounds
    // cannot match.
    EXPECT_EQ(store.GetString("saveKey", ""), round + pad);
}

TEST_F(SqliteStoredSettingsTest, UnopenableFilesRaiseClearErrors) {
    std::filesystem::create_directories(dir / "a-directory");
    std::ofstream(dir / "garbage.db") << "this is not a database, just some text that is long enough to look like a header";
    std::ofstream(dir / "blocker") << "a file where a directory should be";
    struct Case {
        std::filesystem::path file;
        const char* reason;
    } cases[] = {
        {dir / "garbage.db", "not a database"},
        {dir / "a-directory", ""},
        {dir / "blocker" / "settings.db", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        try {
            // The constructor itself must throw, so a bad path is reported on opening and not at
            // the first read or write.
            SqliteStoredSettings store(c.file);
            ADD_FAILURE() << "opened";
        } catch (const StoredSettingsError& e) {
            // The message has to name the file, so that whoever reads it knows which path to look
            // at.
            EXPECT_NE(std::string(e.what()).find(c.file.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

// ---- Where the data lives
TEST(DataDirectoryTest, ResolvesFromOverrideThenXdgThenHome) {
    // An override wins and is used as it stands, with nothing appended. Next comes an absolute
    // XDG_DATA_HOME with the game's directory name added, then .local/share under HOME with the
    // same name. A nullopt stands for a variable that is not set.
    struct Case {
        std::optional<std::string> xdg, home;
        std::filesystem::path overrideDir, expected;
    } cases[] = {
        {"/xdg", "/home/p", {}, "/xdg/tidepaws"},
        {std::nullopt, "/home/p", {}, "/home/p/.local/share/tidepaws"},
        {"", "/home/p", {}, "/home/p/.local/share/tidepaws"},
        {"relative/xdg", "/home/p", {}, "/home/p/.local/share/tidepaws"},  // XDG paths must be absolute
        {"/xdg", "/home/p", "/given/dir", "/given/dir"},
    };
    for (const Case& c : cases) {
        // Both variables are controlled for every case, so the result does not depend on the
        // environment the tests run in.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataDirectory::Resolve(c.overrideDir), c.expected) << c.xdg.value_or("(unset)");
    }
}

TEST(DataDirectoryTest, OpenCreatesParentsAndTheStoreLandsThere) {
    TempDir dir;
    // Neither x nor y exists yet, so Open has to create the whole chain.
    ScopedEnv xdg("XDG_DATA_HOME", (dir / "x" / "y").string());
    EXPECT_EQ(DataDirectory::Open(), dir / "x" / "y" / "tidepaws");
    {
        // The inner block closes the store before the file is looked for.
        SqliteStoredSettings store = SqliteStoredSettings::OpenInDataDirectory(dir / "given");
        store.SetInt("k", 1);
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "given" / SqliteStoredSettings::kFileName));
    std::ofstream(dir / "file") << "x";
    // A regular file cannot serve as the directory. The error has the same type the store throws,
    // so one handler covers both.
    EXPECT_THROW(DataDirectory::Open(dir / "file"), StoredSettingsError);
}
}  // namespace
