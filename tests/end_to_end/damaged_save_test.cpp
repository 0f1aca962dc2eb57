// The game binary on saves it cannot take as they are: records whose bytes are all well formed but
// hold what no play can reach. Each is kept aside under its damaged key, and the game starts as a
// new player's does; a record at the very bounds plays on without trouble.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cstring>
#include <limits>

#include "economy/items/items_inventory.h"
#include "framework/save/saved_bounds.h"
#include "platform/serialization/base64.h"
#include "platform/serialization/crc32.h"
#include "sim_runner.h"

namespace {
using Tolvar::SavedBounds::kMaxLevel;
using Tolvar::SavedBounds::kMaxMoney;

/// A record in the saved layout (docs/save-format.md), written byte by byte, not by the game.
class RecordBytes {
public:
    RecordBytes& U8(std::uint8_t v) {
        bytes_.push_back(v);
        return *this;
    }
    RecordBytes& U32(std::uint32_t v) { return Little(v, 4); }
    RecordBytes& I32(std::int32_t v) { return Little(static_cast<std::uint32_t>(v), 4); }
    RecordBytes& U64(std::uint64_t v) { return Little(v, 8); }
    RecordBytes& F32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return U32(bits);
    }
    RecordBytes& Text(const std::string& s) {
        U64(s.size());
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        return *this;
    }
    /// Base64 of the bytes, sealed with their CRC-32 first when `checksum` is set.
    std::string Base64Text(bool checksum = true) const {
        Bytes sealed = bytes_;
        if (checksum) {
            const std::uint32_t crc = Crc32(sealed);
            for (int i = 0; i < 4; ++i) sealed.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
        }
        return Base64::Encode(sealed);
    }

private:
    RecordBytes& Little(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    Bytes bytes_;
};

struct Progress {
    std::int32_t fishLevel = 0, zoneLevel = 0, money = 25;
    std::vector<std::pair<std::int32_t, std::int32_t>> animals;  // kind, level
    std::vector<std::int32_t> steps;
};

/// A version-2 progress record with a correct checksum.
std::string Record(const Progress& p) {
    RecordBytes r;
    r.U8(1).U32(2).I32(p.fishLevel).I32(p.zoneLevel).I32(p.money).U8(1).U8(1).U8(0).U64(p.animals.size());
    if (!p.animals.empty()) r.U32(1);
    for (const auto& [kind, level] : p.animals) r.I32(kind).I32(level);
    r.U64(p.steps.size());
    for (std::int32_t id : p.steps) r.I32(id);
    return r.Base64Text();
}

/// An items demo inventory of one stone, `count` of it.
std::string OneStone(float count) { return RecordBytes().U8(1).U32(1).U64(1).U32(1).Text("stone").F32(count).Base64Text(false); }

class DamagedSaveTest : public SimTest {
protected:
    /// Runs `sql` on the data directory's settings.db, as another program would.
    void Sql(const std::string& sql, const std::string& data = "data") {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((Path(data) + "/settings.db").c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db) << ": " << sql;
        sqlite3_close(db);
    }
    /// The bytes of `column` in the row of `key`, whatever their type; "(none)" without a row.
    std::string Column(const std::string& key, const char* column, const std::string& data = "data") {
        sqlite3* db = nullptr;
        std::string out = "(none)";
        if (sqlite3_open((Path(data) + "/settings.db").c_str(), &db) != SQLITE_OK) return out;
        sqlite3_stmt* stmt = nullptr;
        const std::string sql = std::string("SELECT ") + column + " FROM settings WHERE key = ?1";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
                out.assign(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
            }
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return out;
    }
    void Store(const std::string& key, const std::string& value, const std::string& data = "data") {
        std::filesystem::create_directories(Path(data));
        SqliteStoredSettings(Path(data) + "/" + SqliteStoredSettings::kFileName).SetString(key, value);
    }
};
}  // namespace

TEST_F(DamagedSaveTest, ARecordBeyondTheBoundsIsKeptAsideAndANewGameStarts) {
    struct Case {
        const char* name;
        Progress progress;
    };
    const Case cases[] = {
        {"a cat at the largest level", {1, 0, 500, {{0, INT_MAX}, {1, 0}, {2, 0}}, {1}}},
        {"a dog one level above the bound", {1, 0, 500, {{0, 1}, {1, kMaxLevel + 1}, {2, 0}}, {1}}},
        {"the largest zone level", {1, INT_MAX, 500, {{0, 1}, {1, 0}, {2, 0}}, {1}}},
        {"a fish level above the bound", {kMaxLevel + 1, 0, 500, {{0, 1}, {1, 0}, {2, 0}}, {1}}},
        {"money below nothing", {0, 0, -1, {}, {}}},
        {"money above the bound", {0, 0, kMaxMoney + 1, {}, {}}},
        {"the largest money", {0, 0, INT_MAX, {}, {}}},
        {"a cat twice", {1, 0, 500, {{0, 1}, {0, 2}}, {1}}},
        {"a tutorial step 0", {1, 0, 500, {{0, 1}}, {0}}},
        {"a tutorial step beyond the bound", {1, 0, 500, {{0, 1}}, {1, 100000}}},
    };
    SimRun fresh = Sim({"--seconds", "20", "--autopilot"}, "fresh");
    ASSERT_EQ(fresh.status, 0) << fresh.output;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = std::string("data-") + std::to_string(&c - cases);
        const std::string record = Record(c.progress);
        Store("saveKey", record, data);
        SimRun run = Sim({"--seconds", "20", "--autopilot"}, data);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("The saved progress under \"saveKey\" is damaged and cannot be read"), std::string::npos)
            << run.output;
        EXPECT_EQ(WithoutPerf(run.report).dump(2), WithoutPerf(fresh.report).dump(2)) << "played as a new player";
        EXPECT_EQ(StoredString("saveKey.damaged", data), record);
        EXPECT_NE(run.output.find("tidepaws: Saved progress could not be read: A new game started; the old save is kept (under "
                                  "saveKey.damaged; docs/save-format.md says how to restore it)"),
                  std::string::npos)
            << run.output;
    }
    EXPECT_EQ(fresh.output.find("could not be read"), std::string::npos) << fresh.output;
}

TEST_F(DamagedSaveTest, ARecordAtTheBoundsPlaysOnAndStaysWithinThem) {
    // The richest player there can be, with every level as high as a save holds: each purchase and
    // sale from here must stop at the bounds, never wrap (the sanitizer build would stop the run).
    const std::string record = Record({kMaxLevel, kMaxLevel, kMaxMoney, {{0, kMaxLevel}, {1, 0}, {2, 1}}, {1, 2, 3}});
    Store("saveKey", record);
    SimRun run = Sim({"--seconds", "90", "--autopilot"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("is damaged"), std::string::npos) << run.output;
    EXPECT_EQ(run.report["fishLevel"], kMaxLevel);
    EXPECT_EQ(run.report["zoneLevel"], kMaxLevel);
    EXPECT_LE(run.report["money"].get<long long>(), kMaxMoney);
    EXPECT_GE(run.report["money"].get<long long>(), 0);
    EXPECT_EQ(run.report["zoo"][0]["level"], kMaxLevel);
    EXPECT_EQ(StoredString("saveKey.damaged"), "");

    SimRun again = Sim({"--seconds", "0"});
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(again.report["money"], run.report["money"]) << "what it saved reads back";
}

TEST_F(DamagedSaveTest, AnInventoryCountNoPlayGivesIsKeptAsideAndTheDemoStartsEmpty) {
    for (float count : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -5.0f, 3.4e38f}) {
        SCOPED_TRACE(count);
        const std::string data = "items-" + std::to_string(runs);
        const std::string inventory = OneStone(count);
        Store("items.demo", inventory, data);
        SimRun run = Sim({"--scene", "items-demo", "--seconds", "1"}, data);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("The saved items demo inventory under \"items.demo\" is damaged"), std::string::npos)
            << run.output;
        EXPECT_EQ(StoredString("items.demo.damaged", data), inventory);
        // The demo saved the inventory it started afresh when it ended.
        const auto saved = FromBase64<Snippets::Items::Demo::ItemsInventory>(StoredString("items.demo", data));
        ASSERT_FALSE(saved.itemsToSave.empty());
        for (const auto& item : saved.itemsToSave) EXPECT_EQ(item->Count(), 0.0f) << item->Id();
    }
}

TEST_F(DamagedSaveTest, AValueOfAnotherKindIsKeptAsideByteForByteAndCanBeMovedBack) {
    // A real game's progress: the cat bought, tutorial nodes finished.
    SimRun played = Sim({"--seconds", "40", "--autopilot"});
    ASSERT_EQ(played.status, 0) << played.output;
    ASSERT_EQ(played.report["zoo"][0]["level"], 1);
    const std::string progress = Column("saveKey", "text_value"), tutorial = Column("TutorialDataController", "text_value");
    ASSERT_FALSE(tutorial.empty());

    // Another program marks both rows as ints: read as text they would be "".
    Sql("UPDATE settings SET kind = 0 WHERE key IN ('saveKey', 'TutorialDataController')");
    SimRun damaged = Sim({"--seconds", "20", "--autopilot"});
    ASSERT_EQ(damaged.status, 0) << damaged.output;
    EXPECT_NE(damaged.output.find("The saved progress under \"saveKey\" is damaged and cannot be read (it is not stored as text)"),
              std::string::npos)
        << damaged.output;
    EXPECT_NE(damaged.output.find("The saved tutorial progress under \"TutorialDataController\" is damaged"), std::string::npos)
        << damaged.output;
    EXPECT_EQ(damaged.report["zoo"][0]["level"], 1) << "a new game, which has bought its cat again";
    EXPECT_EQ(Column("saveKey.damaged", "text_value"), progress);
    EXPECT_EQ(Column("TutorialDataController.damaged", "text_value"), tutorial);

    // Moved back as docs/save-format.md says, the old progress is there again.
    Sql("DELETE FROM settings WHERE key IN ('saveKey', 'TutorialDataController');"
        "UPDATE settings SET key = 'saveKey' WHERE key = 'saveKey.damaged';"
        "UPDATE settings SET key = 'TutorialDataController' WHERE key = 'TutorialDataController.damaged'");
    SimRun back = Sim({"--seconds", "0"});
    ASSERT_EQ(back.status, 0) << back.output;
    EXPECT_EQ(back.report["money"], played.report["money"]);
    EXPECT_EQ(back.report["tutorialNodes"], played.report["tutorialNodes"]);
}

TEST_F(DamagedSaveTest, WhateverARowHoldsIsKeptAsideBeforeANewRecordReplacesIt) {
    struct Case {
        const char* name;
        const char* row;  // kind, int_value, text_value
        std::string kept;
    };
    const Case cases[] = {
        {"an int", "0, 123456, NULL", "123456"},
        {"an int where a text goes", "1, 99, NULL", "99"},
        {"a blob of bytes that are no text", "1, NULL, X'00FF7F80'", std::string("\0\xff\x7f\x80", 4)},
        {"a blob marked as an int", "0, NULL, X'C0FFEE'", "\xc0\xff\xee"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = "data-" + std::to_string(&c - cases);
        Store("placeholder", "", data);
        Sql(std::string("INSERT OR REPLACE INTO settings VALUES('saveKey', ") + c.row + ")", data);
        SimRun run = Sim({"--seconds", "30", "--autopilot"}, data);  // past the first purchase's save
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("is kept under \"saveKey.damaged\""), std::string::npos) << run.output;
        EXPECT_EQ(Column("saveKey.damaged", "text_value", data), c.kept);
        EXPECT_EQ(Column("saveKey", "kind", data), "1") << "a new record was saved over it";
    }
}

TEST_F(DamagedSaveTest, ATutorialValueLargerThanARecordMayBeIsKeptAsideUnread) {
    // Well-formed JSON of several megabytes: reading it would cost seconds and a great deal of
    // memory at every start.
    std::string huge = R"({"CompletedNodes":[)";
    for (int i = 0; huge.size() <= 4 * Tolvar::SavedBounds::kMaxRecordBytes; ++i) huge += (i ? ",\"N" : "\"N") + std::to_string(i) + "\"";
    huge += "]}";
    Store("TutorialDataController", huge);
    SimRun run = Sim({"--seconds", "30", "--autopilot"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("(it is " + std::to_string(huge.size()) + " bytes long, more than the 1048576 a saved record may have)"),
              std::string::npos)
        << run.output.substr(0, 2000);
    EXPECT_NE(run.output.find("tidepaws: Saved progress could not be read: The tutorial starts over"), std::string::npos);
    EXPECT_TRUE(Column("TutorialDataController.damaged", "text_value") == huge) << "kept whole";
    EXPECT_EQ(run.report["tutorialNodes"], nlohmann::json::array({"FirstAnimal", "FirstCatch", "FirstSale"})) << "started over";
}
