// A level file that cannot be played stops `tidepaws sim` before the game touches anything: one
// line naming the JSON path and the broken rule, exit status 2, the data directory as it was.
#include <gtest/gtest.h>

#include <optional>

#include "sim_runner.h"

namespace {
using nlohmann::json;

json Harbour() { return json::parse(ReadFile(std::filesystem::path(TIDEPAWS_SOURCE_DIR) / "assets/levels/harbour.json")); }

// The shipped level with one value replaced, or removed when `value` is empty.
std::string Broken(const char* pointer, const std::optional<json>& value) {
    json level = Harbour();
    json::json_pointer p(pointer);
    if (value) {
        level[p] = *value;
    } else {
        json& parent = level[p.parent_pointer()];
        if (parent.is_array()) parent.erase(static_cast<size_t>(std::stoul(p.back())));
        else parent.erase(p.back());
    }
    return level.dump(2);
}
}  // namespace

TEST_F(SimTest, BadLevelFilesNameThePathAndRuleAndLeaveTheDataAlone) {
    // A data directory with progress in it already, which a refused run must not change.
    ASSERT_EQ(Sim({"--seconds", "0.5"}).status, 0);
    const std::set<std::string> before = Snapshot(Path("data"));
    ASSERT_FALSE(before.empty());

    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"missing field", Broken("/fishAreas/0/amountFish", std::nullopt), "bad.json: /fishAreas/0/amountFish: is missing"},
        {"wrong type", Broken("/boat/seat", "aft"), "bad.json: /boat/seat: must be an array of 3 numbers [x, y, z]"},
        {"negative count", Broken("/fishAreas/2/amountFish", -1), "bad.json: /fishAreas/2/amountFish: must be an integer in [0, 2000]"},
        {"unknown fish configuration", Broken("/fishAreas/0/fishConfigurations/0", "kraken"),
         "bad.json: /fishAreas/0/fishConfigurations/0: names an unknown fish configuration \"kraken\""},
        {"pad for an animal the zoo lacks", Broken("/animals/2", std::nullopt),
         "bad.json: /animalPads/2/animal: names an unknown animal \"beaver\" (/animals has: cat, dog)"},
        {"misspelt animal field", Broken("/animals/0/eatTme", 1.0), "bad.json: /animals/0/eatTme: is not a known field"},
        {"unknown layer", Broken("/animals/1/finder/layers/0", "Fishes"), "bad.json: /animals/1/finder/layers/0: names an unknown layer"},
        {"not JSON", "{\"format\": 1,", "bad.json: /: "},
    };
    for (const Case& c : cases) {
        WriteFile(Path("bad.json"), c.text);
        SimRun r = Sim({"--level", Path("bad.json"), "--seconds", "5", "--autopilot"});
        EXPECT_EQ(r.status, 2) << c.what << ": " << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.what << ": " << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << c.what << ": " << r.output;
        EXPECT_TRUE(r.report.is_null()) << c.what;
        EXPECT_EQ(Snapshot(Path("data")), before) << c.what;
    }

    // A file that cannot be read, and a fresh data directory that must not even be created.
    SimRun r = Sim({"--level", Path("missing.json"), "--seconds", "5"}, "fresh");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("missing.json: /: "), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(Path("fresh")));
    std::filesystem::create_directory(Path("locked.json"));  // a folder where a file should be
    r = Sim({"--level", Path("locked.json"), "--seconds", "5"}, "fresh");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("locked.json: /: "), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(Path("fresh")));
}
