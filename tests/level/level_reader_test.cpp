#include <gtest/gtest.h>

#include "level/level_reader.h"

namespace {
std::string ErrorOf(const std::string& text, void (*read)(const LevelReader&)) {
    nlohmann::json j = LevelReader::Parse(text, "levels/t.json");
    try {
        read(LevelReader(j, "levels/t.json"));
    } catch (const LevelError& e) {
        return e.what();
    }
    return "";
}
}  // namespace

TEST(LevelReaderTest, ErrorsNameThePathAndTheRule) {
    struct Case {
        const char* text;
        void (*read)(const LevelReader&);
        const char* message;
    };
    const Case cases[] = {
        {R"({"a": {}})", [](const LevelReader& r) { r.Object("a").Int("n", 0); }, "levels/t.json: /a/n: is missing"},
        {R"({"a": [{"n": -1}]})", [](const LevelReader& r) { r.Array("a").At(0).Int("n", 0); },
         "levels/t.json: /a/0/n: must be an integer >= 0"},
        {R"({"n": 1.5})", [](const LevelReader& r) { r.Int("n"); }, "levels/t.json: /n: must be an integer"},
        {R"({"n": "x"})", [](const LevelReader& r) { r.Float("n", 0.0f, 1.0f); }, "levels/t.json: /n: must be a number in [0, 1]"},
        {R"({"p": [1, 2]})", [](const LevelReader& r) { r.Vec3("p"); }, "levels/t.json: /p: must be an array of 3 numbers [x, y, z]"},
        {R"({"p": [1, "a", 3]})", [](const LevelReader& r) { r.Vec3("p"); }, "levels/t.json: /p/1: must be a number"},
        {R"({"c": "#12345"})", [](const LevelReader& r) { r.ColorValue("c"); }, "must be a colour"},
        {R"({"b": 1})", [](const LevelReader& r) { r.Bool("b"); }, "levels/t.json: /b: must be true or false"},
        {R"({"a": {}})", [](const LevelReader& r) { r.Array("a"); }, "levels/t.json: /a: must be an array"},
    };
    for (const Case& c : cases) {
        std::string msg = ErrorOf(c.text, c.read);
        EXPECT_NE(msg.find(c.message), std::string::npos) << c.text << " gave " << msg;
    }
}

TEST(LevelReaderTest, SyntaxErrorAndGoodValues) {
    try {
        LevelReader::Parse("{\"a\": ", "levels/t.json");
        FAIL();
    } catch (const LevelError& e) {
        EXPECT_EQ(e.path(), "");
        EXPECT_NE(std::string(e.what()).find("is not valid JSON"), std::string::npos);
    }
    nlohmann::json j = LevelReader::Parse(R"({"n": 3, "f": 2.0, "p": [1, 2, 3], "c": "#ff0000", "s": "x"})", "t");
    LevelReader r(j, "t");
    EXPECT_EQ(r.Int("n", 0, 5), 3);
    EXPECT_EQ(r.Int("f"), 2);
    EXPECT_EQ(r.Vec3("p"), (Vector3{1, 2, 3}));
    EXPECT_EQ(r.ColorValue("c"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(r.IntOr("missing", 7), 7);
    EXPECT_EQ(r.String("s"), "x");
}
