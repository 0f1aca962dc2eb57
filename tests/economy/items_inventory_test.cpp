/*
 * Checks item counts from a single stack up to what is stored on disk. The first tests drive Item
 * and ItemsInventory in memory and judge them by the resulting counts and the captured log, since
 * refused operations are logged rather than thrown. Later tests send an inventory through
 * SaveExtension and back, where Init must follow the load to bind saved items to their configs
 * again. The rest write kind files into a temporary resource root and check how they load, or
 * which file and field an error names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "economy/items/item.h"
#include "economy/items/item_config.h"
#include "economy/items/item_loading_system.h"
#include "economy/items/items_inventory.h"
#include "fishing/progress_scene.h"
#include "framework/save/saved_bounds.h"
#include "framework/save/save_extension.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/serialization/serialization_error.h"
#include "platform/scene/world.h"
#include "platform/storage/stored_settings.h"
#include "platform/temp_dir.h"

using namespace Snippets::Items::Demo;

namespace {

std::shared_ptr<const ItemConfig> Kind(const std::string& id, bool capped = false, float cap = 0.0f) {
    auto config = std::make_shared<ItemConfig>();
    config->id = id;
    config->hasMaxValue = capped;
    config->maxValue = cap;
    return config;
}

// Looked up in the captured log, so the spelling must stay exactly as logged. The id at the end
// ties a match to stone.
const std::string kSubtractError =
    "You are trying to Subtract count that is bigger than count of this item. Consider using CompareCount() method before "
    "any Subtract operations. This ussue adressed to the item with id: <color=orange>stone</color>";

// gtest builds a new fixture for each test, so error counts start from an empty log every time.
struct ItemsInventoryTest : ::testing::Test {
    std::shared_ptr<const ItemConfig> stone = Kind("stone");
    std::shared_ptr<const ItemConfig> wood = Kind("wood");
    ScopedLogCapture log;
};

}  // namespace

TEST_F(ItemsInventoryTest, SubtractTakesNoMoreThanThereIs) {
    struct Case {
        float start, subtract, left;
        bool refused;
    };
    // Taking 5 from 3 is refused whole and leaves 3, not 0. Taking exactly 3 is allowed, which
    // fixes the boundary.
    for (const Case& c : {Case{3, 5, 3, true}, Case{3, 3, 0, false}, Case{3, 1.5f, 1.5f, false}}) {
        SCOPED_TRACE(std::to_string(c.start) + " - " + std::to_string(c.subtract));
        // The capture lasts for the whole test; without clearing it, the error from the first case
        // would still be found in the later ones.
        log.sink.lines.clear();
        Item item(stone, c.start);
        std::vector<float> raised;
        item.OnValueChanged.Add([&](float v) { raised.push_back(v); });
        item.Subtract(c.subtract);
        EXPECT_FLOAT_EQ(item.Count(), c.left);
        EXPECT_EQ(log.sink.Contains(kSubtractError, LogLevel::Error), c.refused);
        // A successful subtraction raises the event once, with the new count; a refused one raises
        // nothing.
        EXPECT_EQ(raised, c.refused ? std::vector<float>{} : std::vector<float>{c.left});
    }
}

TEST_F(ItemsInventoryTest, AddsStayWithinZeroAndTheCapOrWhatASaveMayHold) {
    struct Case {
        bool capped;
        float start, add, result;
    };
    constexpr float kMax = Tolvar::SavedBounds::kMaxItemCount;
    // With a cap of 8, 5 + 10 = 15 is cut to 8, and 5 - 10 = -5 is raised to 0. Without a cap the
    // upper limit is kMax, which infinity also ends on.
    const Case cases[] = {
        {true, 5, 10, 8},
        {true, 5, -10, 0},
        {false, 5, 10, 15},
        {false, 5, -10, 0},  // a count below 0 is one no save may hold
        {false, kMax - 64, 1e6f, kMax},
        {false, 5, std::numeric_limits<float>::infinity(), kMax},
        {false, 5, std::numeric_limits<float>::quiet_NaN(), 5},  // no number changes nothing
    };
    for (const Case& c : cases) {
        // The uncapped cases get the value 8 as well, so their result of 15 shows that hasMaxValue
        // decides whether the cap counts.
        Item item(Kind("stone", c.capped, 8), c.start);
        item.Add(c.add);
        EXPECT_FLOAT_EQ(item.Count(), c.result) << (c.capped ? "capped " : "") << c.start << " + " << c.add;
    }
}

TEST_F(ItemsInventoryTest, ItemsOfDifferentKindsDoNotMix) {
    Item stones(stone, 4);
    const Item woods(wood, 2);
    stones.Add(woods);
    stones.Subtract(woods);
    // False although 4 is more than 2: a comparison across kinds has no true answer.
    EXPECT_FALSE(stones.CompareCount(woods));
    EXPECT_FLOAT_EQ(stones.Count(), 4);
    // One error each from Add, Subtract and CompareCount.
    EXPECT_EQ(log.sink.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.sink.Contains("You are trying to make math operation between two items with different type.<color=orange>stone"
                                  "</color> and <color=orange>wood</color>",
                                  LogLevel::Error));
}

TEST_F(ItemsInventoryTest, ARecipeShortOfOneKindNamesOnlyThatKind) {
    ItemsInventory inventory;
    inventory.Init({stone, wood});
    inventory.Add(Item(stone, 2));
    inventory.Add(Item(wood, 1));
    // These items carry only an id, while the inventory was set up with configs, so matching has
    // to go by id.
    const std::vector<Item> recipe{Item("stone", 2), Item("wood", 3)};

    EXPECT_FALSE(inventory.IsEnough(recipe));
    // Starts with a stale entry, so a size of 1 afterwards proves that IsEnough empties the list
    // before filling it.
    std::vector<Item> missing{Item("leftover", 1)};
    EXPECT_FALSE(inventory.IsEnough(recipe, missing));
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].Id(), "wood");
    // The full amount the recipe asks for, not the shortfall: 1 wood is held and 3 are needed, and
    // the entry says 3 rather than 2.
    EXPECT_FLOAT_EQ(missing[0].Count(), 3);

    inventory.Add(Item(wood, 2));
    EXPECT_TRUE(inventory.IsEnough(recipe, missing));
    EXPECT_TRUE(missing.empty());
    inventory.Subtract(recipe);
    EXPECT_FLOAT_EQ(inventory["stone"]->Count(), 0);
    EXPECT_FLOAT_EQ(inventory["wood"]->Count(), 0);
    EXPECT_EQ(log.sink.Count(LogLevel::Error), 0);
}

TEST_F(ItemsInventoryTest, SubtractingAListGoesOnPastAnItemThatIsShort) {
    ItemsInventory inventory;
    inventory.Init({stone, wood});
    inventory.Add(Item(wood, 5));
    // There is no stone, so that entry is refused and logged, yet wood still drops from 5 to 2. A
    // list is not taken all or nothing; callers who need that must ask IsEnough first.
    inventory.Subtract(std::vector<Item>{Item("stone", 2), Item("wood", 3)});
    EXPECT_TRUE(log.sink.Contains(kSubtractError, LogLevel::Error));
    EXPECT_FLOAT_EQ(inventory["wood"]->Count(), 2);
}

TEST_F(ItemsInventoryTest, UnknownKindsAndAnUninitialisedInventoryChangeNothing) {
    ItemsInventory inventory;
    EXPECT_EQ(inventory["stone"], nullptr);
    EXPECT_TRUE(log.sink.Contains("Inventory was not initialized", LogLevel::Error));

    inventory.Init({stone});
    inventory.Add(Item("gold", 5));
    // Even an amount of 0 is not "enough" when the kind is unknown.
    EXPECT_FALSE(inventory.IsEnough(Item("gold", 0)));
    EXPECT_TRUE(log.sink.Contains("Item with ID: gold not found. Check your init function", LogLevel::Error));
    // Adding an unknown kind must not create an entry that would then be saved.
    ASSERT_EQ(inventory.itemsToSave.size(), 1u);
    EXPECT_FLOAT_EQ(inventory["stone"]->Count(), 0);
}

TEST_F(ItemsInventoryTest, ALoadedInventoryKeepsItsAmountsAndGainsNewKinds) {
    World world;  // with a store of its own
    {
        ItemsInventory before;
        before.Init({Kind("stone"), Kind("shell")});  // shell: a kind whose asset has gone since
        before.Add(Item("stone", 4));
        before.Add(Item("shell", 7));
        Tolvar::SaveExtension::Save(before, "inventory");
    }
    ItemsInventory after = Tolvar::SaveExtension::Load<ItemsInventory>("inventory", ItemsInventory());
    const auto cappedStone = Kind("stone", true, 5);
    // Init merges into what was loaded: saved items keep their order and amounts, shell stays
    // although no config names it, and wood is appended with a count of 0.
    after.Init({cappedStone, wood});

    ASSERT_EQ(after.itemsToSave.size(), 3u);
    EXPECT_EQ(after.itemsToSave[0]->Id(), "stone");
    EXPECT_EQ(after.itemsToSave[1]->Id(), "shell");
    EXPECT_EQ(after.itemsToSave[2]->Id(), "wood");
    EXPECT_FLOAT_EQ(after["stone"]->Count(), 4);
    EXPECT_FLOAT_EQ(after["shell"]->Count(), 7);
    EXPECT_FLOAT_EQ(after["wood"]->Count(), 0);
    // Bound to the asset again: its cap applies.
    EXPECT_EQ(after["stone"]->Config(), cappedStone.get());
    // 4 + 10 = 14 is cut to the new cap of 5, which the saved item did not have.
    after.Add(Item("stone", 10));
    EXPECT_FLOAT_EQ(after["stone"]->Count(), 5);
}

TEST_F(ItemsInventoryTest, ASaveHoldingAKindTwiceIsDamaged) {
    World world;  // with a store of its own
    ItemsInventory twice;
    // Filled directly, because this puts two entries of one kind in the list without going through
    // Init or Add.
    twice.itemsToSave.push_back(std::make_unique<Item>("stone", 1.0f));
    twice.itemsToSave.push_back(std::make_unique<Item>("stone", 2.0f));
    Tolvar::SaveExtension::Save(twice, "inventory");
    EXPECT_THROW(Tolvar::SaveExtension::Load<ItemsInventory>("inventory", ItemsInventory()), SerializationError);
    // Init refuses the duplicate too, even when it is given no kinds to add.
    EXPECT_THROW(twice.Init({}), std::invalid_argument);
}

namespace {
struct ItemKindFilesTest : ::testing::Test {
    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path file = dir.path() / "items" / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test loads it.
        std::ofstream(file) << text;
    }
    TempDir dir;
};
}  // namespace

TEST_F(ItemKindFilesTest, AKindIsNamedByItsFile) {
    Write("Demo/stone.json", R"({"icon": "stone", "worldObject": "Stone", "hasMaxValue": true, "maxValue": 8})");
    Write("Demo/wood.json", "{}");
    ScopedResourceRoot scoped(dir.path());
    // The id comes from the file name without its extension, and an empty object is a valid kind
    // with no cap.
    const auto kinds = ItemConfig::LoadAll("Demo");
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds[0]->Id(), "stone");
    EXPECT_EQ(kinds[0]->Icon(), "stone");
    EXPECT_EQ(kinds[0]->WorldObject(), "Stone");
    EXPECT_TRUE(kinds[0]->HasMaxValue());
    EXPECT_FLOAT_EQ(kinds[0]->MaxValue(), 8);
    EXPECT_EQ(kinds[1]->Id(), "wood");
    EXPECT_FALSE(kinds[1]->HasMaxValue());
    // A folder that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(ItemConfig::LoadAll("Nowhere").empty());
}

TEST_F(ItemKindFilesTest, ABadKindFileIsNamedWithTheFieldAtFault) {
    struct Case {
        // Up to two pairs of path and text; an unused pair stays null and is skipped when the
        // files are written.
        const char* files[2][2];
        const char* message;
    };
    // The last case puts the same file name in two subfolders: the folder is not part of the id,
    // so the two clash.
    const Case cases[] = {
        {{{"Demo/stone.json", R"({"maxValue": "lots"})"}, {}}, "items/Demo/stone.json: /maxValue: must be a number"},
        {{{"Demo/stone.json", R"({"maxvalue": 3})"}, {}}, "items/Demo/stone.json: /maxvalue: is not a known field (known here: icon, worldObject, hasMaxValue, maxValue)"},
        {{{"Demo/a/stone.json", "{}"}, {"Demo/b/stone.json", "{}"}}, "already has the id \"stone\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Without this, the bad stone.json of an earlier case would still be there and fail the
        // last case for the wrong reason.
        std::filesystem::remove_all(dir.path() / "items");
        for (const auto& file : c.files)
            if (file[0]) Write(file[0], file[1]);
        ScopedResourceRoot scoped(dir.path());
        try {
            ItemConfig::LoadAll("Demo");
            // Reached only when nothing was thrown; otherwise a bad file that loads would pass
            // unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const SerializationError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(ItemsInventoryTest, TheStoredFormStaysAsDocumented) {
    // Saves of earlier runs must keep loading: this is the text docs/save-format.md shows.
    const std::string threeStone = "AQEAAAABAAAAAAAAAAEAAAAFAAAAAAAAAHN0b25lAABAQA==";
    World world;  // with a store of its own
    ItemsInventory inventory;
    inventory.Init({stone});
    inventory.Add(Item("stone", 3));
    Tolvar::SaveExtension::Save(inventory, "inventory");
    // Compares the whole stored text, so a change to the layout or the field order fails here even
    // if saving and loading still agree with each other.
    EXPECT_EQ(StoredSettings::GetString("inventory"), threeStone);
}

namespace {
struct ItemLoadingTest : progresstest::ProgressScene {
    TempDir dir;
};
}  // namespace

TEST_F(ItemLoadingTest, ABrokenKindFileStopsStartUpNamingTheFile) {
    const std::filesystem::path file = dir.path() / "items" / "Game" / "shell.json";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << R"({"hasMaxValue": 1})";
    // Must be in place before Build, which creates the component that reads the kind files.
    ScopedResourceRoot scoped(dir.path());
    Build([&](SceneObject& game) {
        world.CreateObject("Items", &game.transform()).AddComponentWith<ItemLoadingSystem>([](ItemLoadingSystem& s) {
            s.configuration.loadingPath = "Game";
        });
    });
    // The error ends up in the log and does not escape from Build, since an exception leaving it
    // would fail the test. The 1 in the file is refused because a number is not taken as a
    // boolean.
    EXPECT_TRUE(log.sink.Contains("items/Game/shell.json: /hasMaxValue: must be true or false", LogLevel::Error));
}
