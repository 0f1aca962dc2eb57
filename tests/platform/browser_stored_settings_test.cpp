/*
 * Runs the shared settings suites against the localStorage backend, then tests what is particular
 * to it. The store keeps each value as a text entry and records under kKindsKey whether it is an
 * int or a string; tests look at the raw entries through BrowserPage and open a second store to
 * play the next visit. Changing the storage mode before a store is built tests start-up, and
 * changing it afterwards tests a failure in play.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/browser_page.h"
#include "platform/log/log.h"
#include "platform/serialization/base64.h"
#include "platform/storage/browser_stored_settings.h"
#include "platform/storage/memory_stored_settings.h"
#include "platform/stored_settings_backends.h"

using BrowserPage::Storage;

namespace {
// The first function starts from empty storage; the second opens a store on whatever is already
// there, as a reload would. Neither needs the temporary directory, because the entries live in the
// page's Map.
const StoredSettingsBackend kBrowser{[](const TempDir&) {
                                         BrowserPage::ResetStorage();
                                         return std::make_unique<BrowserStoredSettings>();
                                     },
                                     [](const TempDir&) { return std::make_unique<BrowserStoredSettings>(); }};
INSTANTIATE_TEST_SUITE_P(Browser, StoredSettingsBackends, testing::Values(kBrowser));
INSTANTIATE_TEST_SUITE_P(Browser, PersistentStoredSettings, testing::Values(kBrowser));

class BrowserStoredSettingsTest : public testing::Test {
protected:
    // The hook and its reports are page globals, so they are reset here lest one test's hook
    // report into another.
    void SetUp() override {
        BrowserPage::ResetStorage();
        BrowserPage::Run("delete Module.onStorageUnavailable; globalThis.storageReports = [];");
    }
    void TearDown() override { BrowserPage::ResetStorage(); }
    ScopedLogCapture log;
};

TEST_F(BrowserStoredSettingsTest, EntriesHoldTheDesktopsValuesAndComeBackOnTheNextVisit) {
    // The explicit length 11 counts the raw bytes, the last of them \xff. That byte is not valid
    // UTF-8, so such a record can be stored only once it is encoded as Base64.
    const std::string progress = Base64::Encode(std::string("\x01\x02 record \xff", 11));
    const std::string tutorial = R"({"CompletedNodes":["Start","Boat"]})";
    {
        BrowserStoredSettings store;
        EXPECT_TRUE(store.persistent());
        store.SetString("saveKey", progress);
        store.SetString("TutorialDataController", tutorial);
        store.SetInt("game.sound.state", 0);
        store.SetInt("Money", -1250);
        store.SetString("looksLikeANumber", "42");
    }
    EXPECT_EQ(BrowserPage::Entry("saveKey"), progress);
    EXPECT_EQ(BrowserPage::Entry("TutorialDataController"), tutorial);
    EXPECT_EQ(BrowserPage::Entry("game.sound.state"), "0");
    EXPECT_EQ(BrowserPage::Entry("Money"), "-1250");
    // The entry text alone cannot tell the string "42" from the int 42; this list does, and it is
    // why GetInt on `looksLikeANumber` falls back to -1 after reopening.
    EXPECT_EQ(nlohmann::json::parse(*BrowserPage::Entry(BrowserStoredSettings::kKindsKey)),
              (nlohmann::json{{"Money", "int"},
                              {"TutorialDataController", "string"},
                              {"game.sound.state", "int"},
                              {"looksLikeANumber", "string"},
                              {"saveKey", "string"}}));
    // The probe entry must not stay behind among the page's entries.
    EXPECT_FALSE(BrowserPage::Entry(BrowserStoredSettings::kProbeKey));

    BrowserStoredSettings reopened;
    EXPECT_EQ(reopened.GetString("saveKey", ""), progress);
    EXPECT_EQ(reopened.GetString("TutorialDataController", ""), tutorial);
    EXPECT_EQ(reopened.GetInt("game.sound.state", 1), 0);
    EXPECT_EQ(reopened.GetInt("Money", 0), -1250);
    EXPECT_EQ(reopened.GetInt("looksLikeANumber", -1), -1);  // still a string
    EXPECT_EQ(reopened.GetString("looksLikeANumber", ""), "42");
    EXPECT_TRUE(log.sink.lines.empty());
}

TEST_F(BrowserStoredSettingsTest, OtherEntriesOfThePageAreLeftAlone) {
    BrowserPage::SetEntry("another.app", "theirs");
    {
        BrowserStoredSettings store;
        store.SetInt("Money", 1);
        store.SetString("saveKey", "AAEC");
        store.DeleteKey("Money");
        store.DeleteAll();
        // An entry the store did not write is not one of its keys, so neither HasKey nor DeleteAll
        // may take it for one.
        EXPECT_FALSE(store.HasKey("another.app"));
    }
    EXPECT_EQ(BrowserPage::Entry("another.app"), "theirs");
    EXPECT_EQ(BrowserPage::EntryCount(), 1);  // the game's entries and their list are gone
}

TEST_F(BrowserStoredSettingsTest, WithoutUsableStorageTheGamePlaysOnFromMemoryAndSaysSoOnce) {
    const struct {
        Storage mode;
        const char* reason;
        bool readsStored;  // what was stored before is still read
    } cases[] = {
        {Storage::Missing, "no local storage", false},
        {Storage::Blocked, "SecurityError", false},
        {Storage::Full, "QuotaExceededError", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        BrowserPage::ResetStorage();
        // This value has to be written while storage still works. It is what a Full page can still
        // read back, and what must remain at the end of the case.
        BrowserStoredSettings{}.SetInt("Money", 7);
        BrowserPage::Run("Module.onStorageUnavailable = function(why) { storageReports.push(why); }; storageReports = [];");
        BrowserPage::SetStorage(c.mode);
        // A capture for each case keeps the count of warnings below to this case alone.
        ScopedLogCapture capture;

        BrowserStoredSettings store;
        EXPECT_FALSE(store.persistent());
        EXPECT_NE(store.unavailableReason().find(c.reason), std::string::npos) << store.unavailableReason();
        EXPECT_EQ(store.GetInt("Money", 0), c.readsStored ? 7 : 0);
        // From here every change is held in memory only. The delete followed by a new value checks
        // that the memory copy behaves like a store, and the single warning that later writes do
        // not repeat it.
        store.SetInt("Money", 8);
        store.SetString("saveKey", "AAEC");
        store.DeleteKey("Money");
        store.SetInt("Money", 9);
        EXPECT_EQ(store.GetInt("Money", 0), 9);
        EXPECT_EQ(store.GetString("saveKey", ""), "AAEC");

        EXPECT_EQ(capture.sink.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(capture.sink.Contains("progress will not be kept", LogLevel::Warning));
        const nlohmann::json reports = nlohmann::json::parse(BrowserPage::Run("return storageReports;"));
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0], store.unavailableReason());

        BrowserPage::SetStorage(Storage::Working);
        // Still the 7 from before the failure: neither 8, the delete nor 9 reached the page.
        EXPECT_EQ(BrowserPage::Entry("Money"), "7");  // untouched
        EXPECT_FALSE(BrowserPage::Entry("saveKey"));
    }
}

TEST_F(BrowserStoredSettingsTest, AQuotaReachedInPlayKeepsWhatWasStoredAsItWas) {
    BrowserStoredSettings store;
    store.SetString("saveKey", "AAAA");
    store.SetInt("Money", 1);
    BrowserPage::SetStorage(Storage::Full);

    // This first refused write switches the store to memory; the two after it follow without
    // another warning. Reads give the new values even though the page keeps the old ones.
    store.SetString("saveKey", "BBBB");
    store.SetInt("Zoo", 2);
    store.SetInt("Money", 3);
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.GetString("saveKey", ""), "BBBB");
    EXPECT_EQ(store.GetInt("Zoo", 0), 2);
    EXPECT_EQ(log.sink.Count(LogLevel::Warning), 1);

    BrowserPage::SetStorage(Storage::Working);  // even if room comes back, this store writes no more
    store.SetInt("Money", 4);
    // A new store sees only what was written before the quota was hit: "AAAA" and 1, with no Zoo.
    // It is persistent again because the failure belongs to the store that met it, not to the
    // page.
    BrowserStoredSettings reopened;
    EXPECT_EQ(reopened.GetString("saveKey", ""), "AAAA");
    EXPECT_EQ(reopened.GetInt("Money", 0), 1);
    EXPECT_FALSE(reopened.HasKey("Zoo"));
    EXPECT_TRUE(reopened.persistent());
}

TEST_F(BrowserStoredSettingsTest, HandEditedEntriesAreReadAsWellAsTheyCanBe) {
    {
        BrowserStoredSettings store;
        store.SetInt("Money", 5);
        store.SetInt("Level", 2);
        store.SetString("saveKey", "AAEC");
    }
    BrowserPage::SetEntry("Level", "two");  // an int entry that no longer reads as one
    BrowserPage::RemoveEntry("saveKey");    // a listed entry that has gone
    {
        BrowserStoredSettings store;
        EXPECT_EQ(store.GetInt("Money", 0), 5);
        // The list says int but the text is "two", so GetInt returns its default while GetString
        // still gives the text. Neither this nor the vanished entry is worth a warning.
        EXPECT_EQ(store.GetInt("Level", -1), -1);
        EXPECT_EQ(store.GetString("Level", ""), "two");
        EXPECT_FALSE(store.HasKey("saveKey"));
        EXPECT_TRUE(log.sink.lines.empty());
    }

    // A damaged list: every entry on the page is taken, as an int where its text is one.
    BrowserPage::SetEntry(BrowserStoredSettings::kKindsKey, "{\"Money\": \"int\", ");
    // Put back because it was removed above. With the list unreadable, "5" is taken as an int, and
    // "two" and "AAEC" as strings.
    BrowserPage::SetEntry("saveKey", "AAEC");
    BrowserStoredSettings store;
    EXPECT_TRUE(log.sink.Contains("list of saved keys", LogLevel::Warning));
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.GetInt("Money", 0), 5);
    EXPECT_EQ(store.GetString("Level", ""), "two");
    EXPECT_EQ(store.GetString("saveKey", ""), "AAEC");
    EXPECT_FALSE(store.HasKey(BrowserStoredSettings::kKindsKey));
    // No value has been set since opening, so the store repaired the list itself while loading,
    // leaving the list's own key out of it.
    EXPECT_EQ(nlohmann::json::parse(*BrowserPage::Entry(BrowserStoredSettings::kKindsKey)),
              (nlohmann::json{{"Level", "string"}, {"Money", "int"}, {"saveKey", "string"}}));
}

TEST_F(BrowserStoredSettingsTest, WhatStorageCannotHoldIsRefusedAndChangesNothing) {
    BrowserStoredSettings store;
    store.SetString("saveKey", "old");
    // Each breaks UTF-8 in a different way: a byte that never occurs, an overlong form, a
    // surrogate, a code point past U+10FFFF and a sequence cut short. The fault is looked for in
    // keys as well as in values.
    const std::string notText[] = {"\xff", "\xc0\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80", "abc\xe2\x82"};
    for (const std::string& bad : notText) {
        EXPECT_THROW(store.SetString("saveKey", bad), StoredSettingsError);
        EXPECT_THROW(store.SetInt(bad, 1), StoredSettingsError);
    }
    // The list's key is reserved: a caller writing there would overwrite the record of kinds.
    EXPECT_THROW(store.SetString(BrowserStoredSettings::kKindsKey, "{}"), StoredSettingsError);
    EXPECT_EQ(store.GetString("saveKey", ""), "old");
    EXPECT_EQ(BrowserPage::Entry("saveKey"), "old");
    // A refused argument is the caller's error, not a storage failure, so it must not push the
    // store into memory.
    EXPECT_TRUE(store.persistent());
}
}  // namespace
