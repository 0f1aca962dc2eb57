#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>

#include "platform/storage/data_directory.h"
#include "platform/storage/memory_stored_settings.h"
#include "platform/storage/sqlite_stored_settings.h"
#include "platform/temp_dir.h"

namespace {
// Keys a player's data never uses but outside input might: quoting, SQL, NUL, non-ASCII, empty.
const std::string kOddKeys[] = {"", "it's", "a\"b", "x'; DROP TABLE settings; --", std::string("nul\0key", 7), "ключ"};

// ---- Behaviour both backends share
struct Backend {
    const char* name;
    std::function<std::unique_ptr<IStoredSettings>(const TempDir&)> make;
};

class StoredSettingsBackends : public testing::TestWithParam<Backend> {
protected:
    TempDir dir;
    std::unique_ptr<IStoredSettings> store = GetParam().make(dir);
};

TEST_P(StoredSettingsBackends, MissingKeysAndWrongKindGiveTheDefault) {
    EXPECT_EQ(store->GetInt("missing", 7), 7);
    EXPECT_EQ(store->GetString("missing", "dflt"), "dflt");
    EXPECT_FALSE(store->HasKey("missing"));

    store->SetInt("n", 3);
    EXPECT_EQ(store->GetString("n", "dflt"), "dflt");
    store->SetString("n", "text");  // a key holds one kind: the string replaces the int
    EXPECT_EQ(store->GetInt("n", -1), -1);
    EXPECT_EQ(store->GetString("n", ""), "text");
}

TEST_P(StoredSettingsBackends, OddKeysAndValuesRoundTrip) {
    const std::string value = std::string("line1\nline2\0tail", 16);
    for (const std::string& key : kOddKeys) {
        SCOPED_TRACE(key);
        store->SetString(key, value);
        EXPECT_TRUE(store->HasKey(key));
        EXPECT_EQ(store->GetString(key, "dflt"), value);
        store->SetString(key, "");
        EXPECT_EQ(store->GetString(key, "dflt"), "");  // empty is a value, not a missing key
    }
    store->SetInt("min", std::numeric_limits<int>::min());
    store->SetInt("max", std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetInt("min", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("max", 0), std::numeric_limits<int>::max());
    EXPECT_TRUE(store->HasKey("x'; DROP TABLE settings; --"));
}

TEST_P(StoredSettingsBackends, DeleteKeyAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetString("b", "2");
    store->DeleteKey("a");
    store->DeleteKey("never-set");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", 9), 9);
    EXPECT_TRUE(store->HasKey("b"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    store->SetInt("a", 5);  // usable after DeleteAll
    EXPECT_EQ(store->GetInt("a", 0), 5);
}

INSTANTIATE_TEST_SUITE_P(, StoredSettingsBackends,
                         testing::Values(Backend{"Memory", [](const TempDir&) { return std::make_unique<MemoryStoredSettings>(); }},
                                         Backend{"Sqlite",
                                                 [](const TempDir& d) {
                                                     return std::make_unique<SqliteStoredSettings>(d / "settings.db");
                                                 }}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The SQLite file
class SqliteStoredSettingsTest : public testing::Test {
protected:
    TempDir dir;
    std::filesystem::path file = dir / "nested" / "deeper" / "settings.db";  // parents are created
};

TEST_F(SqliteStoredSettingsTest, EveryWriteSurvivesReopening) {
    // The same writes go to a memory model; after each one the file, reopened, must agree with it.
    const std::string keys[] = {"saveKey", "game.sound.state", "it's", ""};
    const std::vector<std::function<void(IStoredSettings&)>> writes = {
        [](IStoredSettings& s) { s.SetString("saveKey", "AAEC"); },
        [](IStoredSettings& s) { s.SetInt("game.sound.state", 0); },
        [](IStoredSettings& s) { s.SetString("saveKey", std::string(100000, 'x')); },
        [](IStoredSettings& s) { s.SetInt("saveKey", 42); },
        [](IStoredSettings& s) { s.SetString("it's", "quoted"); },
        [](IStoredSettings& s) { s.SetInt("", -5); },
        [](IStoredSettings& s) { s.DeleteKey("game.sound.state"); },
        [](IStoredSettings& s) { s.DeleteAll(); },
        [](IStoredSettings& s) { s.SetInt("game.sound.state", 1); },
    };
    MemoryStoredSettings model;
    for (std::size_t i = 0; i < writes.size(); ++i) {
        SCOPED_TRACE("write " + std::to_string(i));
        {
            SqliteStoredSettings store(file);
            writes[i](store);
        }
        writes[i](model);
        SqliteStoredSettings reopened(file);
        for (const std::string& key : keys) {
            EXPECT_EQ(reopened.HasKey(key), model.HasKey(key)) << key;
            EXPECT_EQ(reopened.GetInt(key, -99), model.GetInt(key, -99)) << key;
            EXPECT_EQ(reopened.GetString(key, "none"), model.GetString(key, "none")) << key;
        }
    }
}

TEST_F(SqliteStoredSettingsTest, FailedWriteKeepsThePreviousValue) {
    SqliteStoredSettings store(file, {.busyTimeoutMs = 0});
    store.SetString("saveKey", "old");

    // Another connection holds the write lock, so our write cannot commit.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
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

TEST_F(SqliteStoredSettingsTest, KilledWriterLeavesAWholeValue) {
    // A child overwrites one key with alternating large values and is killed at an arbitrary point;
    // the file must then hold one of the values whole.
    const std::string a(200000, 'a'), b(300000, 'b');
    SqliteStoredSettings(file).SetString("saveKey", a);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        SqliteStoredSettings store(file);
        for (long i = 0;; ++i) {
            store.SetString("saveKey", i % 2 ? a : b);
            if (i == 20 && write(ready[1], "x", 1) != 1) _exit(2);
        }
    }
    close(ready[1]);
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    std::string value = SqliteStoredSettings(file).GetString("saveKey", "");
    EXPECT_TRUE(value == a || value == b) << "torn value of " << value.size() << " bytes";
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
            SqliteStoredSettings store(c.file);
            ADD_FAILURE() << "opened";
        } catch (const StoredSettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.file.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

// ---- Where the data lives
TEST(DataDirectoryTest, ResolvesFromOverrideThenXdgThenHome) {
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
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataDirectory::Resolve(c.overrideDir), c.expected) << c.xdg.value_or("(unset)");
    }
}

TEST(DataDirectoryTest, OpenCreatesParentsAndTheStoreLandsThere) {
    TempDir dir;
    ScopedEnv xdg("XDG_DATA_HOME", (dir / "x" / "y").string());
    EXPECT_EQ(DataDirectory::Open(), dir / "x" / "y" / "tidepaws");
    {
        SqliteStoredSettings store = SqliteStoredSettings::OpenInDataDirectory(dir / "given");
        store.SetInt("k", 1);
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "given" / SqliteStoredSettings::kFileName));
    std::ofstream(dir / "file") << "x";
    EXPECT_THROW(DataDirectory::Open(dir / "file"), StoredSettingsError);
}
}  // namespace
