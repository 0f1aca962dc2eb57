#include <gtest/gtest.h>

#include "framework/player_data.h"

// docs/save-format.md shows these records byte for byte so that tools can read saves; the game
// must keep writing and reading exactly that.
TEST(SaveFormatTest, DocumentedRecordsRoundTrip) {
    Tolvar::PlayerData fresh;
    EXPECT_EQ(ToBase64(fresh), "AQEAAAAAAAAAAAAAABkAAAABAAEAAAAAAAAAAA==");
    EXPECT_EQ(ToBytes(fresh).size(), 28u);

    const auto p = FromBase64<Tolvar::PlayerData>("AQEAAAABAAAAAAAAAIkAAAABAQADAAAAAAAAAAEAAAAAAAAAAQAAAAEAAAAAAAAAAgAAAAAAAAAAAAAAAAAAAA==");
    EXPECT_EQ(p.Money, 137);
    EXPECT_EQ(p.CurrentFishLevel, 1);
    EXPECT_EQ(p.CurrentZoneLevel, 0);
    EXPECT_TRUE(p.IsVibration);
    EXPECT_TRUE(p.isFirstLaunch);
    ASSERT_TRUE(p.ZooConfigurations.has_value());
    const std::vector<ZooConfigurationSave> zoo{{ZooType::cat, 1}, {ZooType::dog, 0}, {ZooType::beaver, 0}};
    EXPECT_EQ(*p.ZooConfigurations, zoo);
    EXPECT_TRUE(p.SavedTutorSteps().empty());
}
