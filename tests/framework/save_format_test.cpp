#include <gtest/gtest.h>

#include "framework/save/player_data.h"
#include "platform/serialization/crc32.h"

// docs/save-format.md shows these records byte for byte so that tools can read saves; the game
// must keep writing and reading exactly that.
TEST(SaveFormatTest, DocumentedRecordsRoundTrip) {
    Tolvar::PlayerData fresh;
    EXPECT_EQ(ToBase64(fresh), "AQIAAAAAAAAAAAAAABkAAAABAAEAAAAAAAAAANX/OLg=");
    EXPECT_EQ(ToBytes(fresh).size(), 32u);

    const auto p = FromBase64<Tolvar::PlayerData>("AQIAAAABAAAAAAAAAIkAAAABAQADAAAAAAAAAAEAAAAAAAAAAQAAAAEAAAAAAAAAAgAAAAAAAAAAAAAAAAAAAOBQxko=");
    EXPECT_EQ(p.Money, 137);
    EXPECT_EQ(p.CurrentFishLevel, 1);
    EXPECT_EQ(p.CurrentZoneLevel, 0);
    EXPECT_TRUE(p.IsVibration);
    EXPECT_TRUE(p.isFirstLaunch);
    ASSERT_TRUE(p.ZooConfigurations.has_value());
    const std::vector<ZooConfigurationSave> zoo{{ZooType::cat, 1}, {ZooType::dog, 0}, {ZooType::beaver, 0}};
    EXPECT_EQ(*p.ZooConfigurations, zoo);
    EXPECT_TRUE(p.SavedTutorSteps().empty());

    // The first version's records, as the page shows them, still load.
    EXPECT_EQ(FromBase64<Tolvar::PlayerData>("AQEAAAAAAAAAAAAAABkAAAABAAEAAAAAAAAAAA=="), fresh);
    EXPECT_EQ(FromBase64<Tolvar::PlayerData>("AQEAAAABAAAAAAAAAIkAAAABAQADAAAAAAAAAAEAAAAAAAAAAQAAAAEAAAAAAAAAAgAAAAAAAAAAAAAAAAAAAA=="), p);
}

// The page tells tools to check a record as zlib's crc32 of every byte but the last four.
TEST(SaveFormatTest, TheChecksumIsTheCommonCrc32OfTheBytesBeforeIt) {
    const std::string digits = "123456789";
    EXPECT_EQ(Crc32(std::span(reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size())), 0xCBF43926u);
    const Bytes fresh = ToBytes(Tolvar::PlayerData());
    const std::uint32_t stored = fresh[28] | fresh[29] << 8 | fresh[30] << 16 | static_cast<std::uint32_t>(fresh[31]) << 24;
    EXPECT_EQ(stored, 0xB838FFD5u);
    EXPECT_EQ(Crc32(std::span(fresh).first(28)), stored);
}
