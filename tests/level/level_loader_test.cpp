/*
 * Checks two things about levels: that faulty level JSON is refused with a message naming file,
 * field and rule, and that the shipped harbour level keeps its promises on play and geometry. The
 * refusal tests start from the shipped level's JSON, edit it in memory and send the text through
 * ParseLevel, or write damaged files to a temporary folder for LoadLevel. The promise tests load
 * the shipped file into a LevelData and work out travel times, prices and cargo positions from its
 * fields. The tests share helpers but no state, so their order does not matter. Since expected
 * messages quote the shipped level's indices, names and counts, an edit to that level can require
 * edits here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "fishing/fish_component.h"
#include "framework/save/player_data.h"
#include "harbour_json.h"
#include "level/level_builder.h"
#include "level/level_loader.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "zoo/eat_fish.h"
#include "support/frames.h"

namespace {
using nlohmann::json;

// One change to the shipped file: set a value, or remove it when `value` is empty.
struct Change {
    // A JSON pointer, such as "/boat/stack/size/1", where a number picks an array element. Only
    // the address is kept, so the text must outlive the Change; the string literals used here do.
    const char* pointer;
    // An empty optional means removal, which differs from holding a JSON null: that would leave
    // the field in place with the value null.
    std::optional<json> value;
};

// Applies the changes in order to a fresh copy of the shipped level and returns the parser's
// complaint, or "(no error)" when the result loads. Only JsonError is caught, so an exception of
// another type, from the edit or from the parser, leaves the function and fails the calling test.
std::string ErrorOf(const std::vector<Change>& changes) {
    json j = HarbourJson();
    for (const Change& c : changes) {
        json::json_pointer p(c.pointer);
        if (c.value) {
            // The non-const operator[] creates an object member that does not exist yet. That is
            // how the cases add unknown fields such as /zoo, and not just overwrite known ones.
            j[p] = *c.value;
        } else {
            // A removal has to go through the container that holds the value, so the pointer is
            // split into its parent and its last part.
            json& parent = j[p.parent_pointer()];
            // Arrays erase by index and objects by key. Erasing an array element moves the later
            // ones down: without /animalPads/0, the former pad 1 becomes pad 0, and later changes
            // in the same list see the new indices. Erasing a key that is absent does nothing, so
            // a mistyped pointer to a member leaves the level as it was.
            if (parent.is_array()) parent.erase(static_cast<size_t>(std::stoul(p.back())));
            else parent.erase(p.back());
        }
    }
    try {
        // Dumping to text first sends the edited level through the parser's text stage as well.
        // The second argument is only the label that opens the expected messages.
        ParseLevel(j.dump(), "levels/t.json");
    } catch (const JsonError& e) {
        return e.what();
    }
    // A marker no expected error starts with, so a case that wrongly loads shows up as a plain
    // mismatch.
    return "(no error)";
}

// The process id in the name keeps test processes running at the same time out of each other's
// files. Calls within one process return the same folder, and an existing one is no error.
// Removing it is left to the caller.
std::filesystem::path TempDir() {
    auto dir = std::filesystem::temp_directory_path() / ("tidepaws_level_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

// Each case damages the shipped level in one respect and expects the message for that fault. Where
// a change breaks several rules, the expected text also fixes which one is reported first.
TEST(LevelLoaderTest, BrokenFilesNameThePathAndTheRule) {
    struct Case {
        // Must hold at least one change, because the failure text below prints the pointer of the
        // first. Several are needed when a single edit would trip another rule before the one
        // under test.
        std::vector<Change> changes;
        // The start of the expected message, not necessarily all of it. Long lists of allowed
        // names can be cut short, so adding a name at the end of such a list does not break the
        // case.
        const char* message;
    };
    // The order of checks matters in several rows. Removing amountFish while adding amuntFish must
    // report the unknown field, not the missing one, as that points at the typing slip. A
    // maxElement of 2147483647 must fail its own range before the rule on cells adds 1 to it,
    // which would overflow an int. Three sides of 3000000 would multiply to 2.7e19, past 64 bits,
    // so each side is bounded before the product; 64 x 64 x 2 passes the bound on sides but makes
    // 8192 cells, over the limit of 4096.
    const Case cases[] = {
        // missing fields and wrong types
        {{{"/fishAreas/0/amountFish", std::nullopt}}, "levels/t.json: /fishAreas/0/amountFish: is missing"},
        {{{"/boat", std::nullopt}}, "levels/t.json: /boat: is missing"},
        {{{"/fishAreas/1/amountFish", "six"}}, "levels/t.json: /fishAreas/1/amountFish: must be an integer in [0, 2000]"},
        {{{"/boat/seat", json::array({1, 2})}}, "levels/t.json: /boat/seat: must be an array of 3 numbers [x, y, z]"},
        {{{"/boat/stack/size/1", 1.5}}, "levels/t.json: /boat/stack/size/1: must be an integer in [1, 4096]"},
        {{{"/player", json::array()}}, "levels/t.json: /player: must be an object"},
        {{{"/fishConfigurations/sprat/activeColor", "#12"}},
         "levels/t.json: /fishConfigurations/sprat/activeColor: must be a colour \"#rrggbb\" or \"#rrggbbaa\""},
        {{{"/props/0/shape", "Blob"}}, "levels/t.json: /props/0/shape: must be one of the shapes Box, Sphere,"},
        {{{"/shorePads/1/changeType", "ToBoat"}}, "levels/t.json: /shorePads/1/changeType: must be \"ToShip\" or \"ToWalk\""},
        {{{"/props/0/solid", "yes"}}, "levels/t.json: /props/0/solid: must be true or false"},
        {{{"/fishShop/sign/text", std::nullopt}}, "levels/t.json: /fishShop/sign/text: is missing"},
        {{{"/fishShop/sign/tilt", 100}}, "levels/t.json: /fishShop/sign/tilt: must be a number in [-90, 90]"},
        // ranges
        {{{"/fishAreas/2/amountFish", -1}}, "levels/t.json: /fishAreas/2/amountFish: must be an integer in [0, 2000]"},
        {{{"/fishAreas/0/radius2", -3}}, "levels/t.json: /fishAreas/0/radius2: must be a number >= 0"},
        {{{"/land/0/size/1", 0}}, "levels/t.json: /land/0/size/1: must be a number > 0"},
        {{{"/movement/walk/speed", 0}}, "levels/t.json: /movement/walk/speed: must be a number > 0"},
        {{{"/cameras/ship/fieldOfView", 200}}, "levels/t.json: /cameras/ship/fieldOfView: must be a number in [1, 179]"},
        {{{"/cameras/ship/lookAheadDistance", -1}}, "levels/t.json: /cameras/ship/lookAheadDistance: must be a number >= 0"},
        {{{"/fishAreas", json::array()}}, "levels/t.json: /fishAreas: must hold at least 1 fish area"},
        {{{"/format", 2}}, "levels/t.json: /format: must be 1"},
        // a misspelt field is not silently ignored
        {{{"/fishAreas/0/amuntFish", 3}}, "levels/t.json: /fishAreas/0/amuntFish: is not a known field"},
        {{{"/fishAreas/0/amountFish", std::nullopt}, {"/fishAreas/0/amuntFish", 3}},
         "levels/t.json: /fishAreas/0/amuntFish: is not a known field (known here: name, center, radius, radius2, amountFish, fishLevel, "
         "fish, fishConfigurations)"},
        {{{"/boat/stack/rotation", json::array({0, 90, 0})}}, "levels/t.json: /boat/stack/rotation: is not a known field (known here: "
                                                                "anchor, size, intervals, maxElement, strang, isCustomScale, "
                                                                "isDisableAfterStack, customLocalRotation, toLocalRotationSpeed, rotate)"},
        {{{"/fishShop/stack/rotate", json::array({0, 90, 0})}}, "levels/t.json: /fishShop/stack/rotate: is not a known field"},
        {{{"/zoo", json::object()}},
         "levels/t.json: /zoo: is not a known field (known here: format, name, environment, land, water, blockingEdges, props, "
         "movement, player, boat, shorePads, cameras, fishConfigurations, fishTemplates, fishAreas, fishShop, moneyLabel, "
         "sailingOnly, padPulse, shopCoin, zones, cameraFitting, settings, effects, animalPads, animals, birds, vibrationButton, "
         "questPointer, tutorial, uiScreens)"},
        // references
        {{{"/fishAreas/1/fishConfigurations/0", "tuna2"}},
         "levels/t.json: /fishAreas/1/fishConfigurations/0: names an unknown fish configuration \"tuna2\" (/fishConfigurations has: "
         "herring, mackerel, perch, salmon, sprat, tuna)"},
        {{{"/fishAreas/0/fish/0", "whale"}}, "levels/t.json: /fishAreas/0/fish/0: names an unknown fish template \"whale\""},
        {{{"/boat/movement", "row"}}, "levels/t.json: /boat/movement: names an unknown movement configuration \"row\""},
        {{{"/fishShop/prices/3", std::nullopt}},
         "levels/t.json: /fishAreas/3/fishLevel: has no row in /fishShop/prices: fish of level 3 would sell for nothing"},
        {{{"/shorePads/1", std::nullopt}}, "levels/t.json: /shorePads: needs a pad with changeType \"ToWalk\""},
        {{{"/sailingOnly/1", "Lighthouse"}}, "levels/t.json: /sailingOnly/1: names no prop \"Lighthouse\""},
        {{{"/props/0/name", "ShallowsPole"}}, "levels/t.json: /sailingOnly/0: names 2 props called \"ShallowsPole\""},
        {{{"/settings/url", "file:///etc/passwd"}}, "levels/t.json: /settings/url: must be an http:// or https:// address"},
        {{{"/cameraFitting/screenRatioClamp", json::array({1, 0.5})}},
         "levels/t.json: /cameraFitting/screenRatioClamp: must be [lowest, highest]"},
        {{{"/cameraFitting/wideScreenHeight", 0}}, "levels/t.json: /cameraFitting/wideScreenHeight: must be a number in (0, 1]"},
        {{{"/padPulse/time", 0}}, "levels/t.json: /padPulse/time: must be a number > 0"},
        // the zoo
        {{{"/animals/0/kind", "lion"}}, "levels/t.json: /animals/0/kind: must be one of the animal kinds cat, dog, beaver"},
        {{{"/animals/1/kind", "cat"}}, "levels/t.json: /animals/1/kind: is a second cat (the first is /animals/0): each kind is one animal"},
        {{{"/animals/0/movement/speed", 0.05}}, "levels/t.json: /animals/0/movement/speed: must be a number >= 0.06"},
        {{{"/animals/2/finder/layers/0", "Fishes"}},
         "levels/t.json: /animals/2/finder/layers/0: names an unknown layer \"Fishes\" (layers: Default, BoatAboard, Player, Boat, Fish, "
         "Blocking, Animal, Scenery, Barrier)"},
        {{{"/animals/0/levelObjects/0/levels", json::array({2, 1})}},
         "levels/t.json: /animals/0/levelObjects/0/levels/1: must be above the level before it"},
        {{{"/animals/1/levelObjects/0/onNeck", true}}, "levels/t.json: /animals/1/levelObjects/0/onNeck: is not a known field"},
        {{{"/animalPads/0", std::nullopt}}, "levels/t.json: /animals/0: has no pad in /animalPads: the cat could never be bought"},
        {{{"/animals/2", std::nullopt}},
         "levels/t.json: /animalPads/2/animal: names an unknown animal \"beaver\" (/animals has: cat, dog)"},
        {{{"/animalPads/1/animal", "cat"}}, "levels/t.json: /animalPads/1/animal: sells the cat of /animalPads/0 again: each animal has one pad"},
        {{{"/animalPads/1/prices", json::array({80, 160})}},
         "levels/t.json: /animalPads/1/prices: holds 2 prices for maxLevel 3: give one price for each level bought"},
        {{{"/animalPads/0/prices", json::array({25, -1, 220})}}, "levels/t.json: /animalPads/0/prices/1: must be an integer >= 0"},
        {{{"/animalPads/0/maxLevel", 2}, {"/animalPads/0/prices", json::array({25, 100})}},
         "levels/t.json: /animalPads/0/maxLevel: is 2, below level 3 at which the cat's Collar shows"},
        {{{"/effects/1/type", "EnemyToWater"}}, "levels/t.json: /effects/1/type: repeats EnemyToWater of /effects/0: one entry per kind"},
        {{{"/effects/0/type", "Sparkle"}}, "levels/t.json: /effects/0/type: must be one of the effect kinds EnemyToWater, EnemyAttack, "},
        {{{"/birds/0/destinations", json::array()}}, "levels/t.json: /birds/0/destinations: must hold at least 1 destination"},
        {{{"/birds/1/timeBetweenPoints", 0.5}}, "levels/t.json: /birds/1/timeBetweenPoints: must be an integer in [1, 3600]"},
        {{{"/vibrationButton/size", 4}}, "levels/t.json: /vibrationButton/size: must be a number in [16, 512]"},
        // the zones: one level after another, each past the first opened at a pad of its own
        {{{"/zones/2/level", 3}},
         "levels/t.json: /zones/2/level: must be 2: list the zones in the order they open, one level after another"},
        {{{"/zones/0/level", 2}}, "levels/t.json: /zones/0/level: must be 1 or 0: the first zone is open from the start (0) or the first"},
        {{{"/zones/0/pad", json{{"position", {18, 0.5, -8}}, {"price", 10}}}},
         "levels/t.json: /zones/0/pad: belongs to a zone open from the start (level 0): there is nothing to buy"},
        {{{"/zones/1/pad", std::nullopt}}, "levels/t.json: /zones/1/pad: is missing: a zone of level 1 opens at its pad"},
        {{{"/zones/2/camera", std::nullopt}}, "levels/t.json: /zones/2/camera: is missing: the intro of a zone that opens"},
        {{{"/zones/1/pad/price", -5}}, "levels/t.json: /zones/1/pad/price: must be an integer in [0, 100000]"},
        {{{"/zones/2/name", "DogYard"}}, "levels/t.json: /zones/2/name: names /zones/1 again: zone names are unique"},
        {{{"/zones/1/closedColor", std::nullopt}},
         "levels/t.json: /zones/1/closedColor: is missing: a zone with a ground shows its state in two colours"},
        {{{"/zones/1/ground", "Meadow"}}, "levels/t.json: /zones/1/ground: names an unknown land area \"Meadow\" (/land has: Beach, "},
        {{{"/zones/2/ground", "DogArea"}}, "levels/t.json: /zones/2/ground: is the ground of /zones/1 already"},
        {{{"/zones/1/barriers/0/color", std::nullopt}}, "levels/t.json: /zones/1/barriers/0/color: is missing"},
        // the tutorial: steps by class name, places by the names the level gives them
        {{{"/tutorial/nodes/1/steps/1", "FishTutorial"}},
         "levels/t.json: /tutorial/nodes/1/steps/1: names an unknown tutorial step \"FishTutorial\" (known here: BuyAnimalState, "
         "FishTutop, MoveToShopTutor, MoveToWalkTutor, MoveToWaterTutor, TestStep1, TestStep2, TestStep3, UpgradeAnimalState)"},
        {{{"/tutorial/nodes/0/steps", json::array()}}, "levels/t.json: /tutorial/nodes/0/steps: must hold at least 1 step"},
        {{{"/tutorial/nodes/2/key", "FirstAnimal"}},
         "levels/t.json: /tutorial/nodes/2/key: is the key of /tutorial/nodes/0 again: each node has a key of its own"},
        {{{"/tutorial/places/positionToShop", "Shop"}},
         "levels/t.json: /tutorial/places/positionToShop: names an unknown place \"Shop\" (known here: BoardingPad, LandingPad, "
         "catPad, dogPad, beaverPad, DogYardPad, BeaverYardPad, ShopDoor)"},
        {{{"/tutorial/places/positionToWalk", std::nullopt}},
         "levels/t.json: /tutorial/places: needs positionToWalk: MoveToWalkTutor (/tutorial/nodes/1/steps/2) points the player there"},
        {{{"/tutorial/places", std::nullopt}},
         "levels/t.json: /tutorial: needs places with positionDrade: BuyAnimalState (/tutorial/nodes/0/steps/0) points the player"},
        {{{"/uiScreens/pause/top", -1}}, "levels/t.json: /uiScreens/pause/top: must be a number in [0, 1600]"},
        // rules between fields
        {{{"/boat/stack/maxElement", 20}}, "levels/t.json: /boat/stack/size: holds 12 cells, fewer than maxElement + 1 = 21"},
        {{{"/fishShop/stack/maxElement", 3}},
         "levels/t.json: /fishShop/stack: takes 4 fish, fewer than the 12 the boat's grid holds"},
        {{{"/cameras/walk/priority", 0}}, "levels/t.json: /cameras/walk/priority: must be higher than /cameras/ship/priority"},
        // bounds: every count, and every number, so that nothing formed from them overflows
        {{{"/boat/stack/maxElement", 2147483647}}, "levels/t.json: /boat/stack/maxElement: must be an integer in [0, 4095]"},
        {{{"/fishShop/stack/maxElement", 2147483647}}, "levels/t.json: /fishShop/stack/maxElement: must be an integer in [0, 4095]"},
        {{{"/boat/stack/size", json::array({3000000, 3000000, 3000000})}},
         "levels/t.json: /boat/stack/size/0: must be an integer in [1, 4096]"},
        {{{"/fishShop/stack/size", json::array({64, 64, 2})}}, "levels/t.json: /fishShop/stack/size: must hold at most 4096 cells"},
        {{{"/land/0/center", json::array({3e38, 0, 3e38})}},
         "levels/t.json: /land/0/center/0: must be a finite number from -100000 to 100000"},
        {{{"/movement/walk/speed", 1e6}}, "levels/t.json: /movement/walk/speed: must be a finite number from -100000 to 100000"},
    };
    for (const Case& c : cases) {
        // ErrorOf begins from a new copy each time, so no case sees the edits of another.
        const std::string msg = ErrorOf(c.changes);
        // rfind with start position 0 can match only at the very beginning, which makes this a
        // test for a prefix.
        EXPECT_EQ(msg.rfind(c.message, 0), 0u) << "change at " << c.changes[0].pointer << "\n  gave " << msg
                                               << "\n  want " << c.message;
    }
}

// A level may place kMaxLevelFish fish, in one area or spread over several, and not one more;
// one at the bound builds and swims them all.
TEST(LevelLoaderTest, FishUpToTheBoundLoadAndOneMoreIsRefused) {
    const json harbour = HarbourJson();
    // Fish in the areas after the first. Area 0 then takes whatever is left, so the test keeps
    // working when the shipped counts change.
    int others = 0;
    for (size_t i = 1; i < harbour["fishAreas"].size(); ++i) others += harbour["fishAreas"][i]["amountFish"].get<int>();
    const std::string bound = std::to_string(kMaxLevelFish);
    // If the other areas held 20 fish and the bound were 2000, area 0 would get 1980 and the total
    // would be exactly 2000, which loads.
    EXPECT_EQ(ErrorOf({{"/fishAreas/0/amountFish", kMaxLevelFish - others}}), "(no error)");
    // One more in area 0, 1981 in the same example, is still within the range for a single area,
    // so only the rule on the total of 2001 can refuse it.
    EXPECT_EQ(ErrorOf({{"/fishAreas/0/amountFish", kMaxLevelFish - others + 1}}),
              "levels/t.json: /fishAreas: places " + std::to_string(kMaxLevelFish + 1) + " fish in all, more than the " +
                  bound + " a level may hold");
    // Here one area alone exceeds the bound. Its own range has to be reported, not the total,
    // although the total is too high as well.
    EXPECT_EQ(ErrorOf({{"/fishAreas/1/amountFish", kMaxLevelFish + 1}}),
              "levels/t.json: /fishAreas/1/amountFish: must be an integer in [0, " + bound + "]");

    json atTheBound = harbour;
    // Keeps only the first area, so the full count comes from a single area and no other adds to
    // it.
    atTheBound["fishAreas"] = json::array({harbour["fishAreas"][0]});
    atTheBound["fishAreas"][0]["amountFish"] = kMaxLevelFish;
    // Declared before the world, so it is destroyed after it and stays in place while the world is
    // torn down.
    ScopedLogCapture log;
    World world;
    BuildLevel(world, ParseLevel(atTheBound.dump(), "levels/t.json"));
    // Three steps of 1/60 second, 0.05 seconds in all, so the fish are updated and not merely
    // created before they are counted.
    testsupport::Frames(world, 3, 1.0f / 60.0f);
    EXPECT_EQ(world.FindAll<FishComponent>().size(), static_cast<size_t>(kMaxLevelFish));
}

// An animal's speed must reach its stop distance: 0.06 per physics step does, a hair less does not.
TEST(LevelLoaderTest, AnimalSpeedsFromTheBoundOnLoad) {
    const std::string below = "levels/t.json: /animals/1/movement/speed: must be a number >= 0.06";
    // The three values lie just under, on and just over the bound. The middle one shows that the
    // bound itself is allowed; 0.06 has no exact binary form, so it would also reveal a rounding
    // mismatch between the bound and the value read.
    EXPECT_EQ(ErrorOf({{"/animals/1/movement/speed", 0.0599}}), below);
    EXPECT_EQ(ErrorOf({{"/animals/1/movement/speed", 0.06}}), "(no error)");
    EXPECT_EQ(ErrorOf({{"/animals/1/movement/speed", 0.061}}), "(no error)");
}

// Faults of the file as a whole must arrive as the same JsonError as faults of a field, with the
// file named and the field path empty.
TEST(LevelLoaderTest, UnreadableFilesAreLevelErrors) {
    const auto dir = TempDir();
    // Never created; the name only has to point at nothing.
    const auto missing = dir / "missing.json";
    const auto broken = dir / "broken.json";
    const auto overflow = dir / "overflow.json";
    const auto nul = dir / "nul.json";
    // Each stream is a temporary that is flushed and closed at the end of its statement, so the
    // contents are on disk before LoadLevel opens them. This one stops inside an open array.
    std::ofstream(broken) << R"({"format": 1, "land": [)";
    // Well-formed JSON, but 1e400 is beyond the largest double, about 1.8e308. The library reports
    // that as a range error and not as a syntax error, so the loader has to turn both into a
    // JsonError.
    std::ofstream(overflow) << R"({"format": 1e400})";
    // A complete level followed by two NUL bytes. The JSON library takes a NUL as the end of
    // input, so the text before it would parse; the expected message requires a refusal all the
    // same. The string is built by count because a "\0\0" literal would be written as empty text.
    std::ofstream(nul, std::ios::binary) << HarbourJson().dump() << std::string(2, '\0');

    struct Case {
        std::filesystem::path path;
        // Only the start of the rule, as the tail can hold a byte position or the library's own
        // wording.
        const char* rule;
    };
    // /dev/zero never reaches an end, so it has to be refused by its file type before any attempt
    // to read it whole.
    const Case cases[] = {
        {missing, "cannot be read: No such file or directory"},
        {dir, "cannot be read: it is a directory"},
        {broken, "is not valid JSON"},
        {overflow, "is not valid JSON (number overflow parsing '1e400')"},
        {nul, "is not valid JSON (a NUL byte at byte"},
        {"/dev/zero", "cannot be read: it is not a regular file (a level must be one, not a device, pipe or socket)"},
    };
    for (const Case& c : cases) {
        try {
            LoadLevel(c.path);
            // Reached only when nothing was thrown. The failure is non-fatal, so the remaining
            // files are still tried and the folder is still removed.
            ADD_FAILURE() << c.path << " loaded";
        } catch (const JsonError& e) {
            // The temporary files lie outside the assets, so their label is the full path, not a
            // shortened one.
            EXPECT_EQ(e.file(), c.path.generic_string());
            EXPECT_EQ(e.path(), "");
            EXPECT_EQ(e.rule().rfind(c.rule, 0), 0u) << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}

// Spot checks that values from the file land in the right fields, with units and enums converted.
// A deliberate retuning of the level has to be repeated here.
TEST(LevelLoaderTest, ShippedHarbourLoads) {
    const LevelData level = LoadLevel(HarbourLevelPath());
    EXPECT_EQ(level.file, "levels/harbour.json");
    EXPECT_EQ(level.name, "Harbour");
    // Fatal on purpose: the checks below index areas 1 and 2, which would read past the end of a
    // shorter list.
    ASSERT_GE(level.fishAreas.size(), 3u);
    // Fish levels must rise strictly from one area to the next; two neighbours of equal level
    // fail.
    for (size_t i = 1; i < level.fishAreas.size(); ++i) EXPECT_GT(level.fishAreas[i].spawn.fishLevel, level.fishAreas[i - 1].spawn.fishLevel);
    EXPECT_EQ(level.fishAreas[2].spawn.amountFish, 6);
    EXPECT_EQ(level.fishAreas[1].fishConfigurations, (std::vector<std::string>{"perch", "mackerel"}));
    // Colour parts are bytes divided by 255: b3 is 179, giving about 0.70, and 47 is 71, giving
    // about 0.28.
    EXPECT_EQ(level.fishConfigurations.at("sprat").activeMaterial.color, (Color{1.0f, 0xb3 / 255.0f, 0x47 / 255.0f, 1.0f}));
    // The highest index, not the count: 5 means the boat carries 6 fish.
    EXPECT_EQ(level.boat.stack.maxElement, 5);
    EXPECT_EQ(level.boat.rotate, (Vector3{0, 90, 90}));
    EXPECT_EQ(level.shorePads.size(), 2u);
    EXPECT_EQ(level.shorePads[1].changeType, ShipTriggerController::StateChangeType::ToWalk);
    EXPECT_EQ(level.fishShop.decorativeFish.size(), 6u);
    EXPECT_FLOAT_EQ(level.moneyLabel.addMoneyDuration, 0.01f);
    // Optional fields left out take their defaults.
    EXPECT_FALSE(level.fishShop.stack.IsCustomLocalRotate);
    // Compared with a value-initialised vector, that is, no rotation.
    EXPECT_EQ(level.props[0].euler, Vector3{});
}

// The tuning promises of the shipped level: the first fish are a short sail away, a full boat of
// them is worth more than the money a new player starts with, and that money buys the first animal.
TEST(LevelLoaderTest, ShippedHarbourFirstMinute) {
    const LevelData level = LoadLevel(HarbourLevelPath());
    const FishAreaData* first = nullptr;
    // Among the areas that really hold level 0 fish, takes the one with the smallest z. An area
    // with amountFish 0 is passed over because there is nothing to catch there.
    for (const FishAreaData& a : level.fishAreas)
        if (a.spawn.fishLevel == 0 && a.spawn.amountFish > 0 && (!first || a.center.z < first->center.z)) first = &a;
    // Stops the test before the null pointer is used when no area qualifies.
    ASSERT_NE(first, nullptr);
    const Vector3 d = first->center - level.boat.mooringPosition;
    // Straight-line time at full speed from the mooring to the area's centre, height ignored. An
    // offset of 6 in x and 8 in z at speed 5 gives 10 / 5 = 2 seconds. A movement name not in the
    // map makes at() throw.
    const float seconds = std::sqrt(d.x * d.x + d.z * d.z) / level.movement.at(level.boat.movement).speed;
    EXPECT_LT(seconds, 4.0f);

    int price = 0;
    // Adds up all rows for level 0, so a fish paid for in several rows counts with its full worth.
    for (const SellMoneyConfiguration& p : level.fishShop.prices)
        if (p.level == 0) price += p.money;
    // Both limits apply: maxElement + 1 = 6 fish, and the 12 cells of the grid, so a full boat is
    // 6.
    const int fullBoat = std::min<int>(level.boat.stack.maxElement + 1, level.boat.stack.CellCount());
    // With 6 fish aboard, a price of 4 gives 24 and fails, while 5 gives 30 and passes.
    EXPECT_GT(fullBoat * price, 25);

    // The tutorial's first step asks a new player to buy an animal at once, with the starting money.
    const int starting = Tolvar::PlayerData().Money;
    // -1 stands for "no pad seen yet", which keeps a price of 0 valid. If the level has no pads it
    // stays -1, and the check for >= 0 below fails.
    int cheapest = -1;
    // prices[0] is what the first purchase costs; later entries are for higher levels of the same
    // animal.
    for (const AnimalPadData& pad : level.animalPads)
        if (cheapest < 0 || pad.pad.prices[0] < cheapest) cheapest = pad.pad.prices[0];
    EXPECT_GE(cheapest, 0);
    EXPECT_LE(cheapest, starting);
    // Every meal ends within its catch, so each catch reaches the boat at the end of its meal; the
    // boat's grid has room for the two more fish each animal adds.
    for (const AnimalData& a : level.animals) EXPECT_LT(a.meal.eatTime, EatFish::kCatchSeconds) << ToString(a.kind);
    // 6 fish plus 2 for each of 3 animals makes 12, exactly the cells of the grid. Another animal
    // or a higher maxElement therefore needs a larger grid.
    EXPECT_GE(level.boat.stack.CellCount(), level.boat.stack.maxElement + 1 + 2 * static_cast<int>(level.animals.size()));
}

// The boat's catch, however many fish it holds (each animal bought adds 2), lies on the deck and
// within the hull's sides: seen from above, a player watches it pile up. A fish model is 1 long
// along z, 0.31 wide and from -0.2 to 0.34 high at scale 1; a stacked fish is its template's length.
TEST(LevelLoaderTest, ShippedHarbourCargoSitsOnTheDeckInsideTheHull) {
    const LevelData level = LoadLevel(HarbourLevelPath());
    const BoatData& b = level.boat;
    const Vector3 hull = b.hullScale;
    // Heights and positions along the boat as fractions of the hull's scale, with the bow towards
    // positive z. For a hull 10 long, the stern is at -5, the shoulder at 2 and the bow at 5. They
    // repeat the model's outline, so a change to its shape must be made here too.
    const float deck = 0.25f * hull.y, rim = 0.3f * hull.y, stern = -0.5f * hull.z, shoulder = 0.2f * hull.z, bow = 0.5f * hull.z;
    // Half the hull's width at a height and along its length (the model's outline, mesh_shape.h).
    auto halfWidth = [&](float y, float z) {
        // The side leans outwards: 0.14 of the width at the bottom, 0.25 at the rim, and constant
        // above it. At deck height y / rim is 0.25 / 0.3 = 0.83, giving about 0.23 of the width.
        const float side = 0.14f * hull.x + (0.25f - 0.14f) * hull.x * std::clamp(y / rim, 0.0f, 1.0f);
        // Full width from the stern to the shoulder, then a straight taper to nothing at the bow.
        // At z = 0.35 of the length the factor is 0.15 / 0.3 = 0.5. The max keeps points beyond
        // the bow from giving a negative width.
        return z <= shoulder ? side : side * std::max(0.0f, (bow - z) / (bow - shoulder));
    };
    constexpr int kAnimals = 3;
    // 5 + 1 + 2 x 3 = 12 fish, capped by the grid, so positions that do not exist are not tested.
    const int cells = std::min<int>(b.stack.maxElement + 1 + 2 * kAnimals, b.stack.CellCount());
    const Quaternion turn = Quaternion::Euler(b.rotate);
    for (const auto& [name, fish] : level.fishTemplates) {
        const float L = fish.length;
        for (int i = 0; i < cells; ++i) {
            // Cells fill along x, then z, then upwards.
            const int x = i % b.stack.size.X, z = (i / b.stack.size.X) % b.stack.size.Z, y = i / (b.stack.size.X * b.stack.size.Z);
            // Cell 0 lies at the anchor itself. The anchor, the intervals and the hull's outline
            // are all used in the boat's own frame, so no world position enters the test.
            const Vector3 cell = b.stackAnchor + Vector3{x * b.stack.intervals.x, y * b.stack.intervals.y, z * b.stack.intervals.z};
            SCOPED_TRACE(name + " fish in cell " + std::to_string(i));
            // Turns all eight corners of the fish's box and keeps the lowest, since the rotation
            // decides which side faces down. The start value is higher than any corner will be.
            float lowest = 1e9f;
            for (float cx : {-0.155f, 0.155f})
                for (float cy : {-0.2f, 0.34f})
                    for (float cz : {-0.5f, 0.5f}) lowest = std::min(lowest, (cell + turn * (Vector3{cx, cy, cz} * L)).y);
            // The margin of 0.01 allows for rounding and for a fish that just touches the deck.
            EXPECT_GE(lowest, deck - 0.01f) << "sinks into the deck";
            // Head and tail, on the fish's middle line, stay within the sides.
            for (float end : {-0.5f, 0.5f}) {
                // The model is 1 long and centred, so its ends lie half the template's length
                // either way along its turned z axis.
                const Vector3 tip = cell + turn * Vector3{0, 0, end * L};
                // The hull is symmetrical about x = 0, so one half width serves both sides. It is
                // taken at the height and position of the tip, as the hull narrows downwards and
                // towards the bow.
                EXPECT_LE(std::fabs(tip.x), halfWidth(tip.y, tip.z) + 0.01f) << "pokes through the side";
                // Needed on its own, because halfWidth gives the full side however far behind the
                // stern a point lies.
                EXPECT_GT(tip.z, stern);
                EXPECT_LT(tip.z, bow);
            }
        }
    }
}

// A path inside the assets is shortened to start below them, and one outside stays whole. The
// second path is not created here, so the label must come from the path alone.
TEST(LevelLoaderTest, FileLabelIsRelativeToTheAssetsOnlyInside) {
    EXPECT_EQ(LevelFileLabel(HarbourLevelPath()), "levels/harbour.json");
    EXPECT_EQ(LevelFileLabel("/tmp/elsewhere/x.json"), "/tmp/elsewhere/x.json");
}
