/*
 * Defines the behaviour required of a stored-settings backend, as parameterised suites that run
 * with whatever makers they are instantiated with. The basic suite works on the fixture's fresh
 * store. The persistent one closes that store, then reopens the data around each write and
 * compares it with a MemoryStoredSettings that received the same writes. The model can be relied
 * on for this because the memory backend goes through the basic suite itself, instantiated at the
 * end; the SQLite backend instantiates both suites in its own test file.
 */
#include <functional>
#include <limits>
#include <vector>

#include "platform/storage/memory_stored_settings.h"
#include "platform/stored_settings_backends.h"

namespace {
// Keys a player's data never uses but outside input might: quoting, SQL, NUL, non-ASCII, empty.
const std::string kOddKeys[] = {"", "it's", "a\"b", "x'; DROP TABLE settings; --", std::string("nul\0key", 7), "ключ"};

TEST_P(StoredSettingsBackends, MissingKeysAndWrongKindGiveTheDefault) {
    EXPECT_EQ(store->GetInt("missing", 7), 7);
    EXPECT_EQ(store->GetString("missing", "dflt"), "dflt");
    EXPECT_FALSE(store->HasKey("missing"));

    store->SetInt("n", 3);
    // No conversion takes place: a stored 3 read as a string gives the default, not "3".
    EXPECT_EQ(store->GetString("n", "dflt"), "dflt");
    store->SetString("n", "text");  // a key holds one kind: the string replaces the int
    EXPECT_EQ(store->GetInt("n", -1), -1);
    EXPECT_EQ(store->GetString("n", ""), "text");
}

TEST_P(StoredSettingsBackends, OddKeysAndValuesRoundTrip) {
    // The explicit length of 16 carries the value past its NUL. A backend that handled it as a C
    // string would lose "tail".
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
    // The table and this row are still there after the later writes, so the key was stored as data
    // and not run as SQL.
    EXPECT_TRUE(store->HasKey("x'; DROP TABLE settings; --"));
}

// The raw read returns the content with a flag that is true for strings. Ints come back as decimal
// text with the flag false, so "7" from SetInt and "7" from SetString stay distinguishable.
TEST_P(StoredSettingsBackends, TheRawReadGivesWhatAKeyHoldsWhateverItsKind) {
    EXPECT_EQ(store->GetRaw("missing"), std::nullopt);
    // Five bytes: two letters, the NUL, and the two bytes of one UTF-8 letter.
    const std::string text = std::string("AQ\0\xc3\xbc", 5);  // a NUL and a non-ASCII letter
    store->SetString("s", text);
    store->SetString("empty", "");
    store->SetInt("n", -1234);
    store->SetInt("max", std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetRaw("s"), (StoredRaw{text, true}));
    EXPECT_EQ(store->GetRaw("empty"), (StoredRaw{"", true}));
    EXPECT_EQ(store->GetRaw("n"), (StoredRaw{"-1234", false}));
    EXPECT_EQ(store->GetRaw("max"), (StoredRaw{"2147483647", false}));
    store->SetInt("s", 7);  // the kind follows the last write
    EXPECT_EQ(store->GetRaw("s"), (StoredRaw{"7", false}));
    store->DeleteKey("n");
    EXPECT_EQ(store->GetRaw("n"), std::nullopt);
}

TEST_P(StoredSettingsBackends, DeleteKeyAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetString("b", "2");
    store->DeleteKey("a");
    // Deleting a key that does not exist must do nothing, rather than raise an error.
    store->DeleteKey("never-set");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", 9), 9);
    EXPECT_TRUE(store->HasKey("b"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    store->SetInt("a", 5);  // usable after DeleteAll
    EXPECT_EQ(store->GetInt("a", 0), 5);
}

TEST_P(PersistentStoredSettings, EveryWriteSurvivesReopening) {
    // The same writes go to a memory model; after each one the store, opened again, must agree.
    const std::string keys[] = {"saveKey", "game.sound.state", "it's", "", std::string("nul\0key", 7), "ключ"};
    // The order matters, since each write acts on what the earlier ones left. For example,
    // "saveKey" goes from a short string to 100000 characters and then to the int 42, which checks
    // growth and a change of kind. The write after DeleteAll shows that a cleared store still
    // accepts data.
    const std::vector<std::function<void(IStoredSettings&)>> writes = {
        [](IStoredSettings& s) { s.SetString("saveKey", "AAEC"); },
        [](IStoredSettings& s) { s.SetInt("game.sound.state", 0); },
        [](IStoredSettings& s) { s.SetString("saveKey", std::string(100000, 'x')); },
        [](IStoredSettings& s) { s.SetInt("saveKey", 42); },
        [](IStoredSettings& s) { s.SetString("it's", std::string("\xef\xbb\xbfline\0tail", 12)); },  // BOM, NUL
        [](IStoredSettings& s) { s.SetInt("", -5); },
        [](IStoredSettings& s) { s.SetString(std::string("nul\0key", 7), ""); },
        [](IStoredSettings& s) { s.SetString("ключ", "значение"); },
        [](IStoredSettings& s) { s.DeleteKey("game.sound.state"); },
        [](IStoredSettings& s) { s.DeleteAll(); },
        [](IStoredSettings& s) { s.SetInt("game.sound.state", 1); },
    };
    // Closes the fixture's store, so that it neither holds the data open nor serves later reads
    // from its own state.
    store.reset();
    MemoryStoredSettings model;
    for (std::size_t i = 0; i < writes.size(); ++i) {
        SCOPED_TRACE("write " + std::to_string(i));
        // The reopened store is a temporary that is destroyed at the end of this statement. The
        // next open can therefore only see what was really kept.
        writes[i](*GetParam().reopen(dir));
        writes[i](model);
        const std::unique_ptr<IStoredSettings> reopened = GetParam().reopen(dir);
        // All the keys are compared after every write, so damage to a key that was not written
        // shows too. No write stores -99 or "none", so a missing key cannot pass for a stored
        // value.
        for (const std::string& key : keys) {
            EXPECT_EQ(reopened->HasKey(key), model.HasKey(key)) << key;
            EXPECT_EQ(reopened->GetInt(key, -99), model.GetInt(key, -99)) << key;
            EXPECT_EQ(reopened->GetString(key, "none"), model.GetString(key, "none")) << key;
        }
    }
}

// Memory keeps nothing between stores, so there is no reopen maker and the persistent suite is
// left out.
INSTANTIATE_TEST_SUITE_P(Memory, StoredSettingsBackends, testing::Values(StoredSettingsBackend{[](const TempDir&) {
                             return std::make_unique<MemoryStoredSettings>();
                         }}));
}  // namespace
