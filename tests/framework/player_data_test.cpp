#include "framework/data_drawer.h"
#include "framework/save_extension.h"
#include "framework_fixture.h"
#include "platform/services/services.h"

using namespace fwtest;
using Tolvar::GameStateID;
using Tolvar::SaveExtension;

namespace {

/// The saved layout of PlayerData as this version writes it, with every field open to the test.
struct PlayerDataLayout {
    int CurrentFishLevel = 0, CurrentZoneLevel = 0, Money = 25;
    bool IsVibration = true, isFirstLaunch = false;
    std::optional<std::vector<ZooConfigurationSave>> ZooConfigurations;
    std::vector<int> savedTutorSteps;
    template <class Archive>
    void serialize(Archive& ar, std::uint32_t const) {
        ar(CurrentFishLevel, CurrentZoneLevel, Money, IsVibration, isFirstLaunch, ZooConfigurations, savedTutorSteps);
    }
};

/// What a later version of the record might look like: one field more, read from version 2 on.
struct NextPlayerData : PlayerDataLayout {
    int Gems = 5;
    template <class Archive>
    void serialize(Archive& ar, std::uint32_t const version) {
        PlayerDataLayout::serialize(ar, version);
        if (version >= 2) ar(Gems);
    }
};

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

// Sample() as this version saves it. It must keep loading in every later version.
constexpr const char* kSavedByVersion1 =
    "AQEAAAADAAAAAgAAANIEAAAAAQACAAAAAAAAAAEAAAABAAAAAgAAAAAAAAABAAAAAgAAAAAAAAABAAAAAwAAAA==";

// The sample save with the animal list claiming billions of entries.
std::string HugeListLength() {
    std::vector<std::uint8_t> bytes = Base64::Decode(kSavedByVersion1);
    for (int i = 20; i < 28; ++i) bytes[static_cast<size_t>(i)] = 0x7f;
    return Base64::Encode(bytes);
}

void ExpectSample(const PlayerData& p) {
    EXPECT_EQ(p.CurrentFishLevel, 3);
    EXPECT_EQ(p.CurrentZoneLevel, 2);
    EXPECT_EQ(p.Money, 1234);
    EXPECT_FALSE(p.IsVibration);
    EXPECT_TRUE(p.isFirstLaunch);
    ASSERT_TRUE(p.ZooConfigurations.has_value());
    EXPECT_EQ(*p.ZooConfigurations, (std::vector<ZooConfigurationSave>{{ZooType::dog, 2}, {ZooType::cat, 1}}));
    EXPECT_EQ(p.SavedTutorSteps(), (std::vector<int>{1, 3}));
}

}  // namespace

CEREAL_CLASS_VERSION(PlayerDataLayout, 1);
CEREAL_CLASS_VERSION(NextPlayerData, 2);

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

TEST_F(FrameworkTest, ASaveOfThisVersionLoadsFieldByField) {
    EXPECT_EQ(ToBase64(Sample()), kSavedByVersion1);
    StoredSettings::SetString("saveKey", kSavedByVersion1);
    ExpectSample(SaveExtension::Load<PlayerData>("saveKey", PlayerData()));

    // And what it writes back reads the same again.
    SaveExtension::Save(SaveExtension::Load<PlayerData>("saveKey", PlayerData()), "copy");
    ExpectSample(SaveExtension::Load<PlayerData>("copy", PlayerData()));
    EXPECT_EQ(StoredSettings::GetString("copy"), kSavedByVersion1);
}

TEST_F(FrameworkTest, ASaveOfThisVersionLoadsInTheNext) {
    NextPlayerData next = FromBase64<NextPlayerData>(kSavedByVersion1);
    EXPECT_EQ(next.Money, 1234);
    EXPECT_EQ(next.savedTutorSteps, (std::vector<int>{1, 3}));
    EXPECT_EQ(next.Gems, 5);  // the new field keeps its default
}

TEST_F(FrameworkTest, SystemsChangeTheRecordThatIsSaved) {
    Build([&] {
        AddFramework();
        AddSystem<AllCallbacks>("a", Declare(GameStateID::Game, "Game"));
    });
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
    world.RegisterScene(3, [&](World&) {
        AddFramework();
        Declare(GameStateID::Game, "Game");
    });
    world.LoadScene(3);
    Run(30);
    EXPECT_FALSE(StoredSettings::HasKey("saveKey"));
    bootstrap->PlayerData()->Money = 40;
    bootstrap->GameRestart(3);
    Run(1);
    EXPECT_EQ(bootstrap->PlayerData()->Money, 40);  // the reloaded scene read what the restart saved
}

namespace {
struct DamagedCase {
    const char* name;
    std::string text;
};
struct DamagedSaves : FrameworkTest, ::testing::WithParamInterface<DamagedCase> {};
}  // namespace

TEST_P(DamagedSaves, AreKeptAsideAndTheGameStartsAfresh) {
    const std::string damaged = GetParam().text;
    StoredSettings::SetString("saveKey", damaged);
    StoredSettings::SetString("saveKey.damaged", "an older damaged copy");
    Build([&] {
        AddFramework();
        Declare(GameStateID::Game, "Game");
    });
    ASSERT_NE(bootstrap->PlayerData(), nullptr);
    EXPECT_EQ(*bootstrap->PlayerData(), PlayerData());
    EXPECT_TRUE(log.sink.Contains("The saved progress under \"saveKey\" is damaged", LogLevel::Error));
    EXPECT_TRUE(log.sink.Contains("replacing the older damaged copy", LogLevel::Error));
    EXPECT_EQ(StoredSettings::GetString("saveKey.damaged"), damaged);
    EXPECT_EQ(StoredSettings::GetString("saveKey"), damaged);  // untouched until the next save

    bootstrap->SaveGame();
    EXPECT_EQ(StoredSettings::GetString("saveKey.damaged"), damaged);
    EXPECT_EQ(SaveExtension::Load<PlayerData>("saveKey", PlayerData()), PlayerData());
}
INSTANTIATE_TEST_SUITE_P(
    Framework, DamagedSaves,
    ::testing::Values(DamagedCase{"NotBase64", "this is not base64!"}, DamagedCase{"Empty", ""},
                      DamagedCase{"Truncated", std::string(kSavedByVersion1).substr(0, 40)},
                      DamagedCase{"TrailingBytes", ToBase64(NextPlayerData{})},
                      DamagedCase{"HugeListLength", HugeListLength()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameworkTest, DatasDrawerShowsTheLiveRecords) {
    Build([&] {
        AddFramework();
        Declare(GameStateID::Game, "Game");
        world.CreateObject("Inspector").AddComponent<Tolvar::DatasDrawer>();
    });
    SceneObject* inspector = world.FindObject("Inspector");
    ASSERT_EQ(inspector->transform().childCount(), 2);
    auto* player = world.FindObject("PlayerData")->GetComponent<Tolvar::PlayerDataDrawer>();
    auto* game = world.FindObject("GameData")->GetComponent<Tolvar::GameDataDrawer>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(player->data, bootstrap->PlayerData());
    EXPECT_EQ(game->data, bootstrap->GameData());
}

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
    EXPECT_EQ(SaveExtension::Load<PlayerData>("saveKey", PlayerData()).SavedTutorSteps(), (std::vector<int>{2, 1}));
}
