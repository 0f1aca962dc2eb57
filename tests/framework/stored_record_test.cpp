// The one way every saved record is read back: what it does with a stored value it cannot take.
#include <gtest/gtest.h>

#include <string>

#include "framework/save/saved_bounds.h"
#include "framework/save/stored_record.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/storage/stored_settings.h"

namespace {
using Tolvar::SavedBounds::kMaxRecordBytes;

constexpr Tolvar::StoredRecord kRecord{"record", "record.damaged", "test record", "a new one is used", "a new one is used"};

struct StoredRecordTest : ::testing::Test {
    World world;  // current: its own store in memory
    ScopedLogCapture log;
    // Counts calls of the parser, which tells a value refused before parsing from one the parser
    // refused.
    int parsed = 0;
    // The parser takes only text that starts with R, so an empty result means that no stored value
    // was accepted.
    std::string Load() {
        return Tolvar::LoadStoredRecord<std::string>(kRecord, [&](const std::string& text) {
            ++parsed;
            if (text.empty() || text[0] != 'R') throw SerializationError("not a record");
            return text;
        });
    }
};
}  // namespace

TEST_F(StoredRecordTest, AValueLargerThanARecordMayBeIsKeptAsideUnparsed) {
    // One R and 1048576 more characters make 1048577, one too many. It starts with R, so the
    // parser would have taken it and only the size check can refuse it.
    const std::string huge = "R" + std::string(kMaxRecordBytes, 'x');
    StoredSettings::SetString("record", huge);
    EXPECT_EQ(Load(), "");
    EXPECT_EQ(parsed, 0) << "never parsed";
    EXPECT_EQ(StoredSettings::GetString("record.damaged"), huge);
    EXPECT_TRUE(log.sink.Contains("(it is 1048577 bytes long, more than the 1048576 a saved record may have)", LogLevel::Error));
    ASSERT_NE(world.FindContext<Tolvar::DamagedRecords>(), nullptr);
    EXPECT_EQ(world.FindContext<Tolvar::DamagedRecords>()->found,
              (std::vector<Tolvar::DamagedRecord>{{"record", "record.damaged", "a new one is used"}}));

    // One character less makes exactly 1048576, which is still allowed.
    const std::string largest = "R" + std::string(kMaxRecordBytes - 1, 'x');
    StoredSettings::SetString("record", largest);
    EXPECT_EQ(Load(), largest) << "a value of the largest size is read";
    EXPECT_EQ(parsed, 1);
}

TEST_F(StoredRecordTest, NothingStoredIsNoDamageAndAGoodValueIsReadQuietly) {
    EXPECT_EQ(Load(), "");
    StoredSettings::SetString("record", "Rgood");
    EXPECT_EQ(Load(), "Rgood");
    EXPECT_FALSE(StoredSettings::HasKey("record.damaged"));
    // The list of damaged records is absent, not merely empty, as long as no damage has been
    // found.
    EXPECT_EQ(world.FindContext<Tolvar::DamagedRecords>(), nullptr);
    EXPECT_EQ(log.sink.Count(LogLevel::Error), 0);
}
