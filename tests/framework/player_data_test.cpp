/*
 * Checks how the player's progress is loaded, shared, saved and recovered. Most scene tests put a
 * value under "saveKey" first, because start-up reads it, and then look at the record Bootstrap
 * holds and at what is stored afterwards. Records are also built through a mirror of the saved
 * layout, whose open fields allow values and versions that the game does not write. Damaged
 * records come from two helpers: one changes finished bytes, the other changes fields before they
 * are encoded, so that the checksum is still right.
 */
#include <climits>
#include <fstream>
#include <sstream>

#include "framework/data_drawer.h"
#include "framework/save/save_extension.h"
#include "framework/save/saved_bounds.h"
#include "framework_fixture.h"
#include "platform/services/services.h"

using namespace fwtest;
using Tolvar::GameStateID;
using Tolvar::SaveExtension;

namespace {

/// The saved layout of PlayerData with every field open to the test, so that it can write records
/// the game itself never would.
struct PlayerDataLayout {
    // The defaults equal those of a new PlayerData, so a default NextPlayerData holds ordinary
    // values and the NewerVersion case is about its version.
    int CurrentFishLevel = 0, CurrentZoneLevel = 0, Money = 25;
    bool IsVibration = true, isFirstLaunch = false;
    std::optional<std::vector<ZooConfigurationSave>> ZooConfigurations;
    std::vector<int> savedTutorSteps;
    template <class Archive>
    void serialize(Archive& ar, std::uint32_t const version) {
        // This order is the order of the bytes. It must match PlayerData's, or the offsets used by
        // the damaged cases point at other fields.
        ar(CurrentFishLevel, CurrentZoneLevel, Money, IsVibration, isFirstLaunch, ZooConfigurations, savedTutorSteps);
        // A version 1 record ends with the tutorial steps; from version 2 on, four bytes of
        // checksum over everything before them follow.
        if (version >= 2) ar(RecordChecksum{});
    }
};

/// What a later version of the record might look like: one field more, read from version 3 on.
struct NextPlayerData : PlayerDataLayout {
    int Gems = 5;
    template <class Archive>
    void serialize(Archive& ar, std::uint32_t const version) {
        ar(CurrentFishLevel, CurrentZoneLevel, Money, IsVibration, isFirstLaunch, ZooConfigurations, savedTutorSteps);
        // The new field goes before the checksum, which has to stay last to cover it. A version 1
        // record skips both lines, a version 2 record only this one.
        if (version >= 3) ar(Gems);
        if (version >= 2) ar(RecordChecksum{});
    }
};

// Each value differs from the default, so a field lost on the way shows up in ExpectSample. The
// stored version 1 file and ExpectSample hold the same values, so the three change together.
PlayerDataLayout Sample() {
    PlayerDataLayout s;
    s.CurrentFishLevel = 3;
    s.CurrentZoneLevel = 2;
    s.Money = 1234;
    s.IsVibration = false;
    s.isFirstLaunch = true;
    s.ZooConfigurations = std::vector<ZooConfigurationSave>{{ZooType::dog, 2}, {ZooType::cat, 1}};
    s.savedTutorSteps = {1, 3};
    return s;
}

// Sample() as the first release of the record (version 1, no checksum) saved it. It must keep
// loading in every later version.
std::string SavedByVersion1() {
    std::ifstream in(std::string(TIDEPAWS_SOURCE_DIR) + "/tests/framework/fixtures/progress-version1.b64");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void ExpectSample(const PlayerData& p) {
    EXPECT_EQ(p.CurrentFishLevel, 3);
    EXPECT_EQ(p.CurrentZoneLevel, 2);
    EXPECT_EQ(p.Money, 1234);
    EXPECT_FALSE(p.IsVibration);
    EXPECT_TRUE(p.isFirstLaunch);
    // ASSERT leaves this function when the list is absent, so the next line never reads an empty
    // optional. The calling test still goes on.
    ASSERT_TRUE(p.ZooConfigurations.has_value());
    EXPECT_EQ(*p.ZooConfigurations, (std::vector<ZooConfigurationSave>{{ZooType::dog, 2}, {ZooType::cat, 1}}));
    EXPECT_EQ(p.SavedTutorSteps(), (std::vector<int>{1, 3}));
}

}  // namespace

// The macro specialises a cereal template, so it stands outside the unnamed namespace. The number
// is written into each record and comes back as the version argument of serialize. This 2 has to
// equal PlayerData::saveVersion, or the two layouts no longer write the same text.
CEREAL_CLASS_VERSION(PlayerDataLayout, 2);
CEREAL_CLASS_VERSION(NextPlayerData, 3);

TEST_F(FrameworkTest, AFirstRunStartsFromANewRecord) {
    Build([&] {
        AddFramework();
        Declare(GameStateID::Game, "Game");
    });
    const PlayerData& p = *bootstrap->PlayerData();
    EXPECT_EQ(p.Money, 25);
    EXPECT_TRUE(p.IsVibration);
    EXPECT_EQ(p.CurrentFishLevel, 0);
    EXPECT_EQ(p.CurrentZoneLevel, 0);
    EXPECT_FALSE(p.isFirstLaunch);
    EXPECT_FALSE(p.ZooConfigurations.has_value());
    EXPECT_TRUE(p.SavedTutorSteps().empty());
    EXPECT_FALSE(StoredSettings::HasKey("saveKey"));  // loading writes nothing
}

TEST_F(FrameworkTest, ARecordOfTheFirstVersionStillLoads) {
    // Stored before Build, since the record is read while the scene starts.
    StoredSettings::SetString("saveKey", SavedByVersion1());
    Build([&] {
        AddFramework();
        Declare(GameStateID::Game, "Game");
    });
    ExpectSample(*bootstrap->PlayerData());
    EXPECT_EQ(log.sink.Count(LogLevel::Error), 0);

    // The next save writes it in the current version, checksum and all.
    bootstrap->SaveGame();
    const Bytes saved = Base64::Decode(StoredSettings::GetString("saveKey"));
    // Byte 0 is the byte order mark and the version starts at byte 1, lowest byte first, so a
    // small version is fully seen in this one byte.
    EXPECT_EQ(saved[1], PlayerData::saveVersion);
    // The fields take the same room in both versions; the 4 extra bytes are the checksum.
    EXPECT_EQ(saved.size(), Base64::Decode(SavedByVersion1()).size() + 4);
    ExpectSample(SaveExtension::Load<PlayerData>("saveKey", PlayerData()));
}

TEST_F(FrameworkTest, SaveThenLoadGivesTheSameRecordFieldByField) {
    const PlayerData sample = FromBase64<PlayerData>(SavedByVersion1());
    // The sample has an animal list and the new record has none, so both states of the list's flag
    // are written and read back.
    for (const PlayerData& record : {sample, PlayerData()}) {
        SaveExtension::Save(record, "saveKey");
        const PlayerData back = SaveExtension::Load<PlayerData>("saveKey", PlayerData());
        EXPECT_EQ(back, record);
        EXPECT_EQ(back.ZooConfigurations.has_value(), record.ZooConfigurations.has_value());
    }
    ExpectSample(sample);
    // The test's open layout writes exactly what the game writes, so the damaged cases below are
    // real records with one thing wrong.
    EXPECT_EQ(ToBase64(Sample()), ToBase64(sample));
}

TEST_F(FrameworkTest, ASaveOfThisVersionLoadsInTheNext) {
    // The first text is version 1 without a checksum, the second the same record written again in
    // the current version with one. The next layout must read both.
    for (const std::string& text : {SavedByVersion1(), ToBase64(FromBase64<PlayerData>(SavedByVersion1()))}) {
        NextPlayerData next = FromBase64<NextPlayerData>(text);
        EXPECT_EQ(next.Money, 1234);
        EXPECT_EQ(next.savedTutorSteps, (std::vector<int>{1, 3}));
        EXPECT_EQ(next.Gems, 5);  // the new field keeps its default
    }
}

TEST_F(FrameworkTest, AnAlteredByteAnywhereIsNoticed) {
    // The loop covers the mark, the version, the fields and the checksum's own bytes. The flips
    // change the lowest bit, the highest bit and all eight, and each try starts from a fresh copy,
    // so exactly one byte is wrong at a time.
    const Bytes good = ToBytes(FromBase64<PlayerData>(SavedByVersion1()));
    for (std::size_t i = 0; i < good.size(); ++i)
        for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
            Bytes bad = good;
            bad[i] ^= flip;
            EXPECT_THROW(FromBytes<PlayerData>(bad), SerializationError) << "byte " << i << " ^ " << int(flip);
        }
}

TEST_F(FrameworkTest, SystemsChangeTheRecordThatIsSaved) {
    Build([&] {
        AddFramework();
        AddSystem<AllCallbacks>("a", Declare(GameStateID::Game, "Game"));
    });
    // Systems hold a pointer to Bootstrap's record, not a copy, so a change made through it is
    // what SaveGame writes.
    PlayerData* shared = world.FindObject("a")->GetComponent<AllCallbacks>()->Player();
    EXPECT_EQ(shared, bootstrap->PlayerData());
    shared->Money = 99;
    shared->ZooConfigurations = std::vector<ZooConfigurationSave>{{ZooType::beaver, 1}};
    bootstrap->SaveGame();
    PlayerData stored = SaveExtension::Load<PlayerData>("saveKey", PlayerData());
    EXPECT_EQ(stored, *shared);
    EXPECT_EQ(stored.Money, 99);
}

TEST_F(FrameworkTest, TheRecordIsSavedOnlyWhenAsked) {
    // Registered under a number instead of built once, because the restart below has to run the
    // same builder again.
    world.RegisterScene(3, [&](World&) {
        AddFramework();
        Declare(GameStateID::Game, "Game");
    });
    world.LoadScene(3);
    Frames(30);
    EXPECT_FALSE(StoredSettings::HasKey("saveKey"));
    bootstrap->PlayerData()->Money = 40;
    // The 40 is set in memory only; it reaches the reloaded scene because GameRestart saves before
    // the scene is loaded again.
    bootstrap->GameRestart(3);
    Frames(1);
    EXPECT_EQ(bootstrap->PlayerData()->Money, 40);  // the reloaded scene read what the restart saved
}

namespace {
struct DamagedCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string text;
};
struct DamagedSaves : FrameworkTest, ::testing::WithParamInterface<DamagedCase> {};

/// The sample in the current version, with `change` applied to its bytes.
std::string Altered(const std::function<void(Bytes&)>& change, bool firstVersion = false) {
    // Version 1 bytes carry no checksum, so a change to them tests the check on the field itself.
    // In the current version a wrong checksum would refuse the record as well and hide whether
    // that check works.
    Bytes bytes = firstVersion ? Base64::Decode(SavedByVersion1()) : ToBytes(Sample());
    change(bytes);
    return Base64::Encode(bytes);
}

/// A record with a correct checksum that holds something the game never writes.
std::string Impossible(const std::function<void(PlayerDataLayout&)>& change) {
    PlayerDataLayout record = Sample();
    // The change comes before encoding, so the checksum is computed over the bad value and
    // matches. Only a check of the value can refuse the record.
    change(record);
    return ToBase64(record);
}

// Writes the length as eight bytes, lowest first, as the record stores it. At offset 20 it fills
// bytes 20 to 27; a length of all one bits gives eight bytes of 0xFF, which is -1 when read as
// signed.
void SetLength(Bytes& bytes, std::size_t at, std::uint64_t length) {
    for (int i = 0; i < 8; ++i) bytes[at + i] = static_cast<std::uint8_t>(length >> (8 * i));
}

using Tolvar::SavedBounds::kMaxLevel;
using Tolvar::SavedBounds::kMaxMoney;
using Tolvar::SavedBounds::kMaxTutorialStepId;

// Offsets in the sample: mark 0, version 1, levels 5 and 9, money 13, bools 17 and 18, the
// animal list's flag 19 and length 20, the animal record version 28.
std::vector<DamagedCase> DamagedCases() {
    return {
        {"NotBase64", "this is not base64!"},
        {"Empty", ""},
        {"BigEndianMark", Altered([](Bytes& b) { b[0] = 0; })},
        {"UnknownMark", Altered([](Bytes& b) { b[0] = 2; })},
        {"AlteredMoney", Altered([](Bytes& b) { b[14] ^= 0x01; })},
        {"AlteredChecksum", Altered([](Bytes& b) { b.back() ^= 0x10; })},
        {"Truncated", Altered([](Bytes& b) { b.pop_back(); })},
        {"TrailingBytes", Altered([](Bytes& b) { b.push_back(0); })},
        {"NewerVersion", ToBase64(NextPlayerData{})},
        // A first-version record has no checksum: what it holds is all there is to check.
        {"VersionZero", Altered([](Bytes& b) { b[1] = 0; }, true)},
        {"BoolByteOf2", Altered([](Bytes& b) { b[17] = 2; }, true)},
        {"AbsentFlagOf2", Altered([](Bytes& b) { b[19] = 2; }, true)},
        {"NegativeListLength", Altered([](Bytes& b) { SetLength(b, 20, ~std::uint64_t{0}); }, true)},
        {"HugeListLength", Altered([](Bytes& b) { SetLength(b, 20, std::uint64_t{0x7f7f7f7f7f7f7f7f}); }, true)},
        {"UnknownAnimalRecordVersion", Altered([](Bytes& b) { b[28] = 9; }, true)},
        {"NegativeFishLevel", Impossible([](PlayerDataLayout& r) { r.CurrentFishLevel = -1; })},
        {"NegativeZoneLevel", Impossible([](PlayerDataLayout& r) { r.CurrentZoneLevel = -5; })},
        {"UnknownAnimalKind", Impossible([](PlayerDataLayout& r) { (*r.ZooConfigurations)[0].zooType = ZooType{3}; })},
        {"NegativeAnimalLevel", Impossible([](PlayerDataLayout& r) { (*r.ZooConfigurations)[1].level = -1; })},
        {"TwoRecordsOfOneKind", Impossible([](PlayerDataLayout& r) { r.ZooConfigurations->push_back({ZooType::dog, 1}); })},
        {"StepReportedTwice", Impossible([](PlayerDataLayout& r) { r.savedTutorSteps.push_back(1); })},
        // Beyond the bounds no play can pass (saved_bounds.h), though every byte is as the game writes.
        {"AnimalLevelOfTheLargestInt", Impossible([](PlayerDataLayout& r) { (*r.ZooConfigurations)[1].level = INT_MAX; })},
        {"AnimalLevelAboveTheBound", Impossible([](PlayerDataLayout& r) { (*r.ZooConfigurations)[0].level = kMaxLevel + 1; })},
        {"FishLevelAboveTheBound", Impossible([](PlayerDataLayout& r) { r.CurrentFishLevel = kMaxLevel + 1; })},
        {"ZoneLevelOfTheLargestInt", Impossible([](PlayerDataLayout& r) { r.CurrentZoneLevel = INT_MAX; })},
        {"NegativeMoney", Impossible([](PlayerDataLayout& r) { r.Money = -1; })},
        {"MoneyAboveTheBound", Impossible([](PlayerDataLayout& r) { r.Money = kMaxMoney + 1; })},
        {"TutorialStepZero", Impossible([](PlayerDataLayout& r) { r.savedTutorSteps = {0}; })},
        {"TutorialStepAboveTheBound", Impossible([](PlayerDataLayout& r) { r.savedTutorSteps.push_back(kMaxTutorialStepId + 1); })},
    };
}
}  // namespace

// The counterpart of the cases one above each bound: the bounds themselves are allowed. An animal
// level of 0 is allowed too, and the tutorial steps need not be in rising order.
TEST_F(FrameworkTest, ARecordAtEveryBoundLoads) {
    PlayerDataLayout record = Sample();
    record.CurrentFishLevel = kMaxLevel;
    record.CurrentZoneLevel = kMaxLevel;
    record.Money = kMaxMoney;
    record.ZooConfigurations = std::vector<ZooConfigurationSave>{{ZooType::cat, kMaxLevel}, {ZooType::dog, 0}};
    record.savedTutorSteps = {kMaxTutorialStepId, 1};
    const PlayerData loaded = FromBase64<PlayerData>(ToBase64(record));
    EXPECT_EQ(loaded.Money, kMaxMoney);
    EXPECT_EQ((*loaded.ZooConfigurations)[0].level, kMaxLevel);
    EXPECT_EQ(loaded.SavedTutorSteps(), (std::vector<int>{kMaxTutorialStepId, 1}));
}

TEST_P(DamagedSaves, AreKeptAsideAndTheGameStartsAfresh) {
    const std::string damaged = GetParam().text;
    StoredSettings::SetString("saveKey", damaged);
    // An older copy is already there, so the test also shows that the newest damaged text replaces
    // it and that the log says so.
    StoredSettings::SetString("saveKey.damaged", "an older damaged copy");
    Build([&] {
        AddFramework();
        Declare(GameStateID::Game, "Game");
    });
    // Stops here on null, because the next line reads through the pointer.
    ASSERT_NE(bootstrap->PlayerData(), nullptr);
    EXPECT_EQ(*bootstrap->PlayerData(), PlayerData());
    EXPECT_TRUE(log.sink.Contains("The saved progress under \"saveKey\" is damaged", LogLevel::Error));
    EXPECT_TRUE(log.sink.Contains("replacing the older damaged copy", LogLevel::Error));
    EXPECT_EQ(StoredSettings::GetString("saveKey.damaged"), damaged);
    EXPECT_EQ(StoredSettings::GetString("saveKey"), damaged);  // untouched until the next save

    // Saving replaces the damaged text under the main key with a good record, and must leave the
    // copy alone so that the player's old progress can still be looked at.
    bootstrap->SaveGame();
    EXPECT_EQ(StoredSettings::GetString("saveKey.damaged"), damaged);
    EXPECT_EQ(SaveExtension::Load<PlayerData>("saveKey", PlayerData()), PlayerData());
}
// A value of the wrong type takes the same path as damaged text: a new record, an error and a
// copy. The int 0 counts as a stored value, not as nothing stored, and is kept as the text "0".
TEST_F(FrameworkTest, ARecordStoredAsAnIntIsKeptAsideAsItsDigits) {
    StoredSettings::SetInt("saveKey", 0);
    Build([&] {
        AddFramework();
        Declare(GameStateID::Game, "Game");
    });
    EXPECT_EQ(*bootstrap->PlayerData(), PlayerData());
    EXPECT_TRUE(log.sink.Contains("is damaged and cannot be read (it is not stored as text)", LogLevel::Error));
    EXPECT_EQ(StoredSettings::GetRaw("saveKey.damaged"), (StoredRaw{"0", true}));
}

// DamagedCases runs while the tests are being registered, before any fixture exists, so it cannot
// use the fixture's members or its world.
INSTANTIATE_TEST_SUITE_P(Framework, DamagedSaves, ::testing::ValuesIn(DamagedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameworkTest, DatasDrawerShowsTheLiveRecords) {
    Build([&] {
        AddFramework();
        Declare(GameStateID::Game, "Game");
        world.CreateObject("Inspector").AddComponent<Tolvar::DatasDrawer>();
    });
    SceneObject* inspector = world.FindObject("Inspector");
    // One child object for each of the two records; the lookups below find them by name.
    ASSERT_EQ(inspector->transform().childCount(), 2);
    auto* player = world.FindObject("PlayerData")->GetComponent<Tolvar::PlayerDataDrawer>();
    auto* game = world.FindObject("GameData")->GetComponent<Tolvar::GameDataDrawer>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(game, nullptr);
    // The drawers must point at the records themselves, since a copy would stop showing changes
    // made during play.
    EXPECT_EQ(player->data, bootstrap->PlayerData());
    EXPECT_EQ(game->data, bootstrap->GameData());
}

// Step 2 is reported twice but gives one event and one saved entry. An event's name is put
// together from the step's number and its name, as in tutorial_step2_fishing.
TEST_F(FrameworkTest, EachTutorialStepIsReportedAndSavedOnce) {
    Build([&] {
        AddFramework();
        Declare(GameStateID::Game, "Game");
    });
    PlayerData& p = *bootstrap->PlayerData();
    p.TryToSaveTutorSteps(2, "fishing");
    p.TryToSaveTutorSteps(2, "fishing");
    p.TryToSaveTutorSteps(1, "buy_animal");
    EXPECT_EQ(world.services().defaults.analytics.events,
              (std::vector<DesignEvent>{{"tutorial_step2_fishing", 0}, {"tutorial_step1_buy_animal", 0}}));
    // SaveGame is not called here, so TryToSaveTutorSteps must have saved the record itself. The
    // steps keep the order in which they were reported, 2 before 1.
    EXPECT_EQ(SaveExtension::Load<PlayerData>("saveKey", PlayerData()).SavedTutorSteps(), (std::vector<int>{2, 1}));
}
