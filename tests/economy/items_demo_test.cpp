/*
 * Plays a small gather-and-craft scene through its buttons and checks what survives from one run
 * to the next in stored settings. Each run has its own world but shares the fixture's store, so a
 * save passes between runs through that store alone. The save is written when a run's world is
 * destroyed, so the scope of a run decides when its progress can be read back. Tests either let
 * one run write the save for the next, or put a prepared Base64 text in the store before the run
 * starts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "economy/items/items_demo.h"
#include "economy/items/items_demo_scene.h"
#include "framework/save/saved_bounds.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/serialization/base64.h"
#include "platform/services/services.h"
#include "platform/storage/memory_stored_settings.h"
#include "platform/storage/stored_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

using namespace Snippets::Items::Demo;

namespace {

/// One run of the demo scene: built as a scene load builds it, started, and saved when it ends,
/// in a world of its own that keeps its progress in `store`.
struct DemoRun {
    explicit DemoRun(IStoredSettings& store) {
        // The store has to be in place before the scene loads, because the demo takes its saved
        // inventory from there as it starts. The step then runs a first frame, so the tests meet a
        // demo that has already started.
        world.services().storedSettings = &store;
        world.RegisterScene(kItemsDemoBuildIndex, BuildItemsDemoScene);
        world.LoadScene(kItemsDemoBuildIndex);
        world.Step(kFrame);
        demo = world.FindFirst<ItemsDemo>();
    }
    void Click(Button* button) {
        // The frame after the click lets the checks see labels and button states as they stand
        // once a whole frame has passed.
        button->Click();
        world.Step(kFrame);
    }
    // The entry is dereferenced unchecked, so the id must be one the inventory holds. An item with
    // a count of zero still has its entry.
    float Count(const char* id) { return demo->inventory[id]->Count(); }
    std::string Shown(const char* id) {
        // An unknown id yields a text no count can equal, so a missing label fails the comparison
        // readably instead of crashing.
        for (const ItemsDemo::CountLabel& label : demo->countLabels)
            if (label.id == id) return label.text->text;
        return "(no label)";
    }

    static constexpr float kFrame = 0.02f;
    World world;
    ItemsDemo* demo = nullptr;
};

/// Base64 of an inventory of one stone, `count` of it, built byte by byte as docs/save-format.md
/// lays it out.
std::string OneStone(float count) {
    Bytes b = {1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0};
    for (char c : std::string("stone")) b.push_back(static_cast<std::uint8_t>(c));
    std::uint32_t bits;
    // Copying the bits keeps any float exact, including not-a-number and infinity, which the
    // damaged cases need. The loop writes the low byte first: 1.0f is 0x3F800000 and becomes 00 00
    // 80 3F.
    std::memcpy(&bits, &count, sizeof bits);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return Base64::Encode(b);
}

// Members are destroyed in reverse order, so the settings outlive the world that points at them.
// Runs are locals of the test body and end before either.
struct ItemsDemoTest : ::testing::Test {
    ItemsDemoTest() { between.services().storedSettings = &settings; }
    ScopedLogCapture log;
    MemoryStoredSettings settings;  // what one run leaves for the next
    World between;                  // current between runs, for the checks on the store
};

}  // namespace

TEST_F(ItemsDemoTest, GathersCraftsAndComesBackAsItWasLeft) {
    {
        // The inner block ends this run, and so writes its save, before the key is looked for and
        // the second run loads it.
        DemoRun run(settings);
        ASSERT_NE(run.demo, nullptr);
        ASSERT_TRUE(run.demo->isInited);
        EXPECT_FALSE(run.demo->craftPickaxeButton->interactable);
        EXPECT_EQ(run.Shown("stone"), "0");

        // The recipe takes 2 stone and 3 wood: 3 stone with 2 wood leaves the button off, the
        // third wood turns it on, and crafting leaves 1 stone and 0 wood.
        for (int i = 0; i < 3; ++i) run.Click(run.demo->getStoneButton);
        for (int i = 0; i < 2; ++i) run.Click(run.demo->getWoodButton);
        EXPECT_FALSE(run.demo->craftPickaxeButton->interactable);
        run.Click(run.demo->getWoodButton);
        EXPECT_TRUE(run.demo->craftPickaxeButton->interactable);

        run.Click(run.demo->craftPickaxeButton);
        EXPECT_FLOAT_EQ(run.Count("stone"), 1);
        EXPECT_FLOAT_EQ(run.Count("wood"), 0);
        EXPECT_FLOAT_EQ(run.Count("pickaxe"), 1);
        EXPECT_EQ(run.Shown("stone"), "1");
        EXPECT_EQ(run.Shown("pickaxe"), "1");
        EXPECT_FALSE(run.demo->craftPickaxeButton->interactable);
        EXPECT_FALSE(StoredSettings::HasKey(ItemsDemo::saveKey));  // saved when the demo ends
    }
    ASSERT_TRUE(StoredSettings::HasKey(ItemsDemo::saveKey));

    DemoRun again(settings);
    EXPECT_FLOAT_EQ(again.Count("stone"), 1);
    EXPECT_FLOAT_EQ(again.Count("pickaxe"), 1);
    EXPECT_EQ(again.Shown("stone"), "1");
    EXPECT_EQ(log.sink.Count(LogLevel::Error), 0);
}

TEST_F(ItemsDemoTest, CountsUpToTheBoundLoad) {
    for (float count : {0.0f, 3.0f, Tolvar::SavedBounds::kMaxItemCount}) {
        // Replaces what the previous pass saved when its run ended, so each pass starts from
        // exactly this count.
        StoredSettings::SetString(ItemsDemo::saveKey, OneStone(count));
        DemoRun run(settings);
        EXPECT_FLOAT_EQ(run.Count("stone"), count);
        run.Click(run.demo->getStoneButton);
        // Gathering at the bound must not go past it, or the next load would refuse the demo's own
        // save as damaged.
        EXPECT_LE(run.Count("stone"), Tolvar::SavedBounds::kMaxItemCount);
    }
    EXPECT_EQ(log.sink.Count(LogLevel::Error), 0);
    EXPECT_FALSE(StoredSettings::HasKey(ItemsDemo::damagedSaveKey));
}

// Two stone are enough for the recipe but there is no wood, so a craft that took ingredients one
// by one before checking them all would lose the stone here.
TEST_F(ItemsDemoTest, CraftingWithoutTheWholeRecipeTakesNothing) {
    DemoRun run(settings);
    run.Click(run.demo->getStoneButton);
    run.Click(run.demo->getStoneButton);
    run.demo->CraftPickaxe();  // past the button, which would not click
    EXPECT_FLOAT_EQ(run.Count("stone"), 2);
    EXPECT_FLOAT_EQ(run.Count("pickaxe"), 0);
}

TEST_F(ItemsDemoTest, ADamagedSaveIsKeptAsideAndTheDemoStartsEmpty) {
    struct Case {
        std::string text, reason;
    };
    // Each reason is a fragment looked for in the error log, so a case passes only if the save was
    // refused for its own fault.
    const Case cases[] = {
        {"not a save", "Base64"},
        {"AQEAAAACAAAAAAAAAAEAAAAFAAAAAAAAAHN0b25lAACAPwUAAAAAAAAAc3RvbmUAAABA", "two items with the id \"stone\""},
        // 3 stone as a newer game's inventory (version 2) and with an item version no game wrote
        {"AQIAAAABAAAAAAAAAAEAAAAFAAAAAAAAAHN0b25lAABAQA==", "record version 2 is not one this game reads"},
        {"AQEAAAABAAAAAAAAACIAAAAFAAAAAAAAAHN0b25lAABAQA==", "record version 34 is not one this game reads"},
        // Counts no play gives: once loaded, not a number would never change again.
        {OneStone(std::numeric_limits<float>::quiet_NaN()), "a count of nan of \"stone\""},
        {OneStone(std::numeric_limits<float>::infinity()), "a count of inf of \"stone\""},
        {OneStone(-5.0f), "a count of -5 of \"stone\""},
        {OneStone(3.4e38f), "a count of 3.4e+38 of \"stone\""},
        {OneStone(Tolvar::SavedBounds::kMaxItemCount * 2), "outside 0 to 1e+09"},
    };
    for (const Case& c : cases) {
        const std::string& damaged = c.text;
        SCOPED_TRACE(damaged);
        // Clearing both the store and the captured log keeps an earlier case's kept copy or error
        // lines from satisfying this one's checks.
        StoredSettings::DeleteAll();
        log.sink.lines.clear();
        StoredSettings::SetString(ItemsDemo::saveKey, damaged);
        {
            DemoRun run(settings);
            ASSERT_TRUE(run.demo->isInited);
            EXPECT_FLOAT_EQ(run.Count("stone"), 0);
            EXPECT_TRUE(log.sink.Contains("The saved items demo inventory under \"items.demo\" is damaged", LogLevel::Error));
            EXPECT_TRUE(log.sink.Contains("kept under \"items.demo.damaged\"", LogLevel::Error));
            EXPECT_TRUE(log.sink.Contains(c.reason, LogLevel::Error));
            EXPECT_EQ(StoredSettings::GetString(ItemsDemo::damagedSaveKey), damaged);
            // Gives the run progress of its own, so the save at its end replaces the damaged text
            // under the main key. The kept copy must survive that save, and the next run must find
            // 1 wood.
            run.Click(run.demo->getWoodButton);
        }
        EXPECT_EQ(StoredSettings::GetString(ItemsDemo::damagedSaveKey), damaged);
        DemoRun again(settings);
        EXPECT_FLOAT_EQ(again.Count("wood"), 1);
    }
}
