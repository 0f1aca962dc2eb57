// What a frame writes to stored settings reaches the store at once, when the frame ends, so that a
// kill never leaves one key of a happening written and another not.
#include <gtest/gtest.h>

#include <string>

#include "platform/log/log.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"
#include "platform/storage/stored_settings.h"
#include "platform/storage/stored_settings_batch.h"
#include "platform/unwritable_store.h"

namespace {
// Writes two keys in one Update, reading its own first write back in between.
class TwoKeyWriter final : public Component {
public:
    void Update() override {
        // The writes happen in the second Update only, so the test has to step the world twice
        // before it checks anything.
        if (++frame != 2) return;
        StoredSettings::SetString("saveKey", "bought");
        readBack = StoredSettings::GetString("saveKey");
        StoredSettings::SetString("TutorialDataController", "finished");
        StoredSettings::DeleteKey("stale");
        // Taken after both sets and the delete, so a count of 0 speaks for all three writes and
        // not just for the first.
        landedMidFrame = store->landed.size();
    }
    const UnwritableStore* store = nullptr;
    int frame = 0;
    std::string readBack;
    // Starts at a number the test does not expect, so an Update that never got this far cannot
    // pass for one that saw nothing land.
    std::size_t landedMidFrame = 99;
};

struct FrameWritesTest : ::testing::Test {
    // Declared before the world, so it is destroyed after it and the pointer the services hold
    // stays valid for the world's whole life.
    UnwritableStore store;
    World world;
    FrameWritesTest() {
        world.services().storedSettings = &store;
        // Seeded straight into the values, past the list of landed writes, so the tests can count
        // from an empty list.
        store.values.SetString("stale", "x");
    }
};
}  // namespace

TEST_F(FrameWritesTest, WhatAFrameWritesLandsTogetherWhenTheFrameEnds) {
    auto& writer = world.CreateObject("writer").AddComponentWith<TwoKeyWriter>([&](TwoKeyWriter& w) { w.store = &store; });
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(writer.readBack, "bought") << "the frame reads what it wrote";
    EXPECT_EQ(writer.landedMidFrame, 0u) << "nothing reached the store during the frame";
    // Two sets and one delete: a delete lands as an entry of its own.
    ASSERT_EQ(store.landed.size(), 3u);
    EXPECT_EQ(store.values.GetString("saveKey", ""), "bought");
    EXPECT_EQ(store.values.GetString("TutorialDataController", ""), "finished");
    EXPECT_FALSE(store.values.HasKey("stale"));
    EXPECT_FALSE(StoredSettings::HasKey("stale")) << "between frames, reads go to the store";
}

TEST_F(FrameWritesTest, TransactionsNestAndOnlyTheOutermostApplies) {
    World::CurrentScope current(world);
    {
        StoredSettings::Transaction outer;
        {
            StoredSettings::Transaction inner;
            StoredSettings::SetInt("game.sound.state", 0);
        }
        // The inner transaction has closed by now and still nothing has landed: its write went to
        // the outer one.
        EXPECT_TRUE(store.landed.empty());
        EXPECT_EQ(StoredSettings::GetInt("game.sound.state", 1), 0);
        // Clears the pending write of "game.sound.state" too, and hides "stale" from reads
        // although the store still holds it until the outer transaction ends.
        StoredSettings::DeleteAll();
        EXPECT_FALSE(StoredSettings::HasKey("stale"));
        EXPECT_EQ(StoredSettings::GetRaw("game.sound.state"), std::nullopt);
        StoredSettings::SetString("saveKey", "new");
        EXPECT_TRUE(store.values.HasKey("stale"));
    }
    // The clear comes first, as "*", so the later "saveKey" survives it. The sound state is
    // missing because it was dropped before it could land.
    EXPECT_EQ(store.landed, (std::vector<std::pair<std::string, std::string>>{{"*", ""}, {"saveKey", "new"}}));
}

TEST_F(FrameWritesTest, AValueTheStoreCannotHoldIsLostAloneWithAnError) {
    ScopedLogCapture log;
    store.refusedKey = "odd";
    World::CurrentScope current(world);
    {
        StoredSettings::Transaction frame;
        StoredSettings::SetString("saveKey", "kept");
        StoredSettings::SetString("odd", "refused");
        // Written after the refused key, to show that the failure does not stop the writes that
        // follow it.
        StoredSettings::SetInt("game.haptic.state", 1);
    }
    EXPECT_EQ(store.values.GetString("saveKey", ""), "kept");
    EXPECT_EQ(store.values.GetInt("game.haptic.state", 0), 1);
    EXPECT_FALSE(store.values.HasKey("odd"));
    EXPECT_TRUE(log.sink.Contains("the value of \"odd\" was not saved", LogLevel::Error));
}

TEST(StoredSettingsBatch, KeepsTheNewestWriteOfEachKeyAndReadsThroughToTheStore) {
    MemoryStoredSettings store;
    store.SetString("a", "old");
    store.SetInt("b", 1);
    StoredSettingsBatch batch;
    batch.SetString("a", "1");
    batch.SetInt("c", 3);
    batch.SetString("a", "2");
    // "c" was never in the store, yet its entry stays and now records a delete. Together with "a",
    // written twice but held once, that makes two entries.
    batch.DeleteKey("c");
    ASSERT_EQ(batch.entries().size(), 2u) << "one entry per key, in the order keys were first written";
    EXPECT_EQ(batch.entries()[0].key, "a");
    EXPECT_EQ(batch.GetString(store, "a", ""), "2");
    EXPECT_EQ(batch.GetInt(store, "b", 0), 1);
    EXPECT_FALSE(batch.HasKey(store, "c"));

    StoredSettingsBatch later;
    later.DeleteAll();
    later.SetInt("d", 4);
    batch.Append(later);
    EXPECT_TRUE(batch.clearsAll());
    EXPECT_FALSE(batch.HasKey(store, "b"));
    // The appended clear wipes what both the store and the older batch held, then "d" is written.
    // The pending "2" for "a" is therefore gone as well.
    store.Apply(batch);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("d", 0), 4);
}
