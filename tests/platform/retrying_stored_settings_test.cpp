#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/storage/retrying_stored_settings.h"
#include "platform/unwritable_store.h"

namespace {
TEST(RetryingStoredSettings, WritesWaitWhileTheMediumRefusesAndLandOnTheNextTryAfterIt) {
    ScopedLogCapture log;
    UnwritableStore backend;
    RetryingStoredSettings store(backend);
    store.SetString("saveKey", "v1");
    EXPECT_TRUE(store.saving());

    backend.unwritable = "the save file is read-only";
    store.Tick(10.0);
    store.SetString("saveKey", "v2");
    store.SetInt("game.sound.state", 0);
    store.DeleteKey("items.demo");
    store.SetString("saveKey", "v3");
    EXPECT_EQ(backend.tries, 2) << "once saving has failed, later writes wait without trying";
    EXPECT_FALSE(store.saving());
    EXPECT_EQ(store.unwritable(), "the save file is read-only");
    EXPECT_NE(store.error().find("STORAGE: cannot write"), std::string::npos);
    EXPECT_EQ(store.waiting(), 3u);
    // The game reads what it wrote; the medium still holds what it had.
    EXPECT_EQ(store.GetString("saveKey", ""), "v3");
    EXPECT_EQ(store.GetInt("game.sound.state", 1), 0);
    EXPECT_FALSE(store.HasKey("items.demo"));
    EXPECT_EQ(store.GetRaw("saveKey"), (StoredRaw{"v3", true}));
    EXPECT_EQ(store.GetRaw("game.sound.state"), (StoredRaw{"0", false}));
    EXPECT_EQ(store.GetRaw("items.demo"), std::nullopt);
    EXPECT_EQ(backend.values.GetString("saveKey", ""), "v1");

    // Tries come once a second of the caller's clock, each one short: the first write that fails
    // ends it.
    store.Tick(10.9);
    EXPECT_EQ(backend.tries, 2);
    store.Tick(11.0);
    EXPECT_EQ(backend.tries, 3);
    backend.unwritable.clear();
    store.Tick(11.5);
    EXPECT_EQ(backend.tries, 3);
    EXPECT_FALSE(store.saving());
    store.Tick(12.0);
    EXPECT_TRUE(store.saving());
    EXPECT_EQ(store.unwritable(), "");
    EXPECT_EQ(backend.values.GetString("saveKey", ""), "v3");
    EXPECT_EQ(backend.values.GetInt("game.sound.state", 1), 0);

    EXPECT_EQ(log.sink.Count(LogLevel::Error), 1) << "one line when saving stops, not one per save";
    EXPECT_TRUE(log.sink.Contains("saving works again", LogLevel::Warning));
    store.SetString("saveKey", "v4");  // straight through again
    EXPECT_EQ(backend.values.GetString("saveKey", ""), "v4");
}

TEST(RetryingStoredSettings, ASaveTheMediumRefusesWaitsAfterTheWritesAndIsTriedAgain) {
    // As the SQLite store does when its file was deleted and cannot be made anew: what it holds
    // is not taken for saved.
    ScopedLogCapture log;
    UnwritableStore backend;
    RetryingStoredSettings store(backend);
    store.SetString("saveKey", "v1");
    backend.unsavable = "the save file was deleted";
    store.Save();
    EXPECT_FALSE(store.saving());
    EXPECT_EQ(store.unwritable(), "the save file was deleted");
    EXPECT_EQ(log.sink.Count(LogLevel::Error), 1);

    store.SetString("saveKey", "v2");  // waits with the Save, not tried
    EXPECT_EQ(backend.values.GetString("saveKey", ""), "v1");
    store.Tick(0.5);
    EXPECT_EQ(backend.saves, 1);
    store.Tick(1.0);
    EXPECT_EQ(backend.saves, 2) << "tried again a second later";
    EXPECT_FALSE(store.saving());

    backend.unsavable.clear();
    store.Tick(2.0);
    EXPECT_TRUE(store.saving());
    EXPECT_EQ(backend.saves, 3);
    EXPECT_EQ(backend.values.GetString("saveKey", ""), "v2") << "the writes first, then the Save";
    EXPECT_TRUE(log.sink.Contains("saving works again", LogLevel::Warning));
}

TEST(RetryingStoredSettings, AValueTheStoreCannotHoldThrowsAndWaitsNowhere) {
    UnwritableStore backend;
    RetryingStoredSettings store(backend);
    backend.refusedKey = "saveKey";
    EXPECT_THROW(store.SetString("saveKey", "v"), StoredSettingsError);
    EXPECT_TRUE(store.saving());
    EXPECT_FALSE(store.HasKey("saveKey"));
}

TEST(RetryingStoredSettings, WhateverTheMediumDoesTheNewestValueOfEveryKeyLandsAndNothingOlderAfterIt) {
    // Random writes, deletes and clears over a few keys while the medium comes and goes; the clock
    // steps 0.25 s per write. The game must always read what it last wrote, the medium may only
    // ever move a key forward in the order of writes, and once the medium is back and a try made,
    // it holds exactly what the game wrote.
    ScopedLogCapture log;
    std::mt19937 random(15);
    UnwritableStore backend;
    RetryingStoredSettings store(backend);
    MemoryStoredSettings model;
    const std::string keys[] = {"saveKey", "saveKey.damaged", "TutorialDataController", "game.sound.state"};
    double now = 0;
    for (int write = 1; write <= 4000; ++write) {
        if (random() % 40 == 0) backend.unwritable = backend.unwritable.empty() ? "another program is using the save file" : "";
        const std::string& key = keys[random() % 4];
        const unsigned what = random() % 100;
        auto both = [&](auto&& f) {
            f(static_cast<IStoredSettings&>(store));
            f(static_cast<IStoredSettings&>(model));
        };
        if (what < 50)
            both([&](IStoredSettings& s) { s.SetString(key, std::to_string(write)); });
        else if (what < 85)
            both([&](IStoredSettings& s) { s.SetInt(key, write); });
        else if (what < 99)
            both([&](IStoredSettings& s) { s.DeleteKey(key); });
        else
            both([](IStoredSettings& s) { s.DeleteAll(); });
        store.Tick(now += 0.25);
        for (const std::string& k : keys) {
            ASSERT_EQ(store.HasKey(k), model.HasKey(k)) << "write " << write << ", " << k;
            ASSERT_EQ(store.GetInt(k, -7), model.GetInt(k, -7)) << "write " << write << ", " << k;
            ASSERT_EQ(store.GetString(k, "-"), model.GetString(k, "-")) << "write " << write << ", " << k;
        }
    }
    backend.unwritable.clear();
    EXPECT_TRUE(store.Flush());
    for (const std::string& k : keys) {
        EXPECT_EQ(backend.values.HasKey(k), model.HasKey(k)) << k;
        EXPECT_EQ(backend.values.GetInt(k, -7), model.GetInt(k, -7)) << k;
        EXPECT_EQ(backend.values.GetString(k, "-"), model.GetString(k, "-")) << k;
    }
    // Per key, what landed came from ever later writes (a delete or clear may come in between).
    std::map<std::string, int> newest;
    for (const auto& [key, value] : backend.landed) {
        if (value.empty()) continue;  // a delete
        EXPECT_GT(std::stoi(value), newest[key]) << key << ": an older value landed after a newer one";
        newest[key] = std::stoi(value);
    }
    EXPECT_GT(log.sink.Count(LogLevel::Error), 1) << "the medium went away more than once in this run";
}
}  // namespace
