/*
 * Tests reading level JSON in two layers: LevelReader, which walks to a value and converts it
 * under a bound, and the LevelFields helpers, which fill records from objects, arrays and named
 * entries. The failing cases are mostly tables whose rows go through ErrorOf, which parses a text,
 * runs a read on its root and returns the error for comparison. The good cases parse a text
 * directly and check the values or records that come out. Error texts are part of what is tested,
 * so rewording a message or reordering declared fields means changing the tables too.
 */
#include <gtest/gtest.h>

#include <functional>

#include "level/level_fields.h"
#include "level/level_reader.h"

namespace {
// Gives the message of the JsonError that `read` throws, or an empty string if it throws none, so
// a read that wrongly succeeds shows up as a mismatch.
std::string ErrorOf(const std::string& text, const std::function<void(const LevelReader&)>& read) {
    // Parsing stays outside the try: a syntax error in a case's own text then fails the test as an
    // exception instead of posing as the error under test.
    nlohmann::json j = LevelReader::Parse(text, "levels/t.json");
    try {
        read(LevelReader(j, "levels/t.json"));
    } catch (const JsonError& e) {
        return e.what();
    }
    return "";
}

// A text and the error it must give.
struct BrokenText {
    const char* text;
    const char* message;
};

// A small record read the way the sections read theirs.
struct Record {
    // With speed left out, this default still takes part in ReadRecord's check: a count of 0 or 1
    // fails it, 2 passes.
    float speed = 1.5f;
    int count = 0;
    Vector3 size{1, 1, 1};
    bool flag = false;
};

void ReadRecord(const LevelReader& value, Record& r) {
    ReadObject(value, [&](LevelFields& f) {
        // Must come before the check, which compares speed with the count already read.
        f.Required("count", r.count, kNonNegative);
        f.Optional("speed", r.speed, kPositive);
        // Runs between speed and size, so {"count": 1, "speed": 2, "size": 0} reports the speed
        // although its size is wrong as well.
        f.Check([&](const LevelReader& o) {
            // The error points at a field the text really has: {"count": 0} keeps speed at 1.5,
            // which exceeds 0, and so blames /count.
            if (r.speed > r.count) o.Member(o.Has("speed") ? "speed" : "count").Fail("speed must not exceed count");
        });
        f.Optional("size", r.size, kPositive);
        f.Optional("flag", r.flag);
    });
}
}  // namespace

TEST(LevelReaderTest, ErrorsNameThePathAndTheRule) {
    struct Case {
        const char* text;
        std::function<void(const LevelReader&)> read;
        const char* message;
    };
    const Case cases[] = {
        {R"({"a": {}})", [](const LevelReader& r) { r.Object("a").Member("n").AsInt(0); }, "levels/t.json: /a/n: is missing"},
        {R"({"a": [{"n": -1}]})", [](const LevelReader& r) { r.Array("a").At(0).Member("n").AsInt(0); },
         "levels/t.json: /a/0/n: must be an integer >= 0"},
        {R"({"n": 1.5})", [](const LevelReader& r) { r.Member("n").AsInt(); }, "levels/t.json: /n: must be an integer"},
        {R"({"n": "x"})", [](const LevelReader& r) { r.Member("n").AsFloat(InRange(0, 1)); }, "levels/t.json: /n: must be a number in [0, 1]"},
        {R"({"n": 0})", [](const LevelReader& r) { r.Member("n").AsFloat(kPositive); }, "levels/t.json: /n: must be a number > 0"},
        {R"({"n": -2})", [](const LevelReader& r) { r.Member("n").AsFloat(kNonNegative); }, "levels/t.json: /n: must be a number >= 0"},
        {R"({"p": [1, 2]})", [](const LevelReader& r) { r.Member("p").AsVec3(); }, "levels/t.json: /p: must be an array of 3 numbers [x, y, z]"},
        {R"({"p": [1, "a", 3]})", [](const LevelReader& r) { r.Member("p").AsVec3(); }, "levels/t.json: /p/1: must be a number"},
        // Every component must be a number before any is held to the bound.
        {R"({"p": [0, "a", 3]})", [](const LevelReader& r) { r.Member("p").AsVec3(kPositive); }, "levels/t.json: /p/1: must be a number"},
        {R"({"p": [1, 0, 3]})", [](const LevelReader& r) { r.Member("p").AsVec3(kPositive); }, "levels/t.json: /p/1: must be a number > 0"},
        {R"({"p": [2, -1]})", [](const LevelReader& r) { r.Member("p").AsVec2(kPositive); }, "levels/t.json: /p/1: must be a number > 0"},
        {R"({"c": "#12345"})", [](const LevelReader& r) { r.Member("c").AsColor(); }, "must be a colour"},
        {R"({"b": 1})", [](const LevelReader& r) { r.Member("b").AsBool(); }, "levels/t.json: /b: must be true or false"},
        {R"({"a": {}})", [](const LevelReader& r) { r.Array("a"); }, "levels/t.json: /a: must be an array"},
    };
    for (const Case& c : cases) {
        std::string msg = ErrorOf(c.text, c.read);
        // Finding the wanted text anywhere in the message is enough, which lets the colour row
        // give only a part of it.
        EXPECT_NE(msg.find(c.message), std::string::npos) << c.text << " gave " << msg;
    }
}

TEST(LevelReaderTest, SyntaxErrorAndGoodValues) {
    try {
        LevelReader::Parse("{\"a\": ", "levels/t.json");
        FAIL();
    } catch (const JsonError& e) {
        // A syntax error belongs to no member, so its path is empty.
        EXPECT_EQ(e.path(), "");
        EXPECT_NE(std::string(e.what()).find("is not valid JSON"), std::string::npos);
    }
    nlohmann::json j = LevelReader::Parse(R"({"n": 3, "f": 2.0, "p": [1, 2, 3], "c": "#ff0000", "s": "x"})", "t");
    LevelReader r(j, "t");
    EXPECT_EQ(r.Member("n").AsInt(0, 5), 3);
    // A whole number written with a decimal point still reads as an integer, while 1.5 is refused
    // in the table above.
    EXPECT_EQ(r.Member("f").AsInt(), 2);
    EXPECT_EQ(r.Member("p").AsVec3(), (Vector3{1, 2, 3}));
    // Colour channels run from 0 to 1, and six digits give an alpha of 1.
    EXPECT_EQ(r.Member("c").AsColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(r.Member("s").AsString(), "x");
}

// One line a field: a misspelt key is named before the field it leaves missing, optional fields
// keep the record's defaults, and a check sees the fields above it.
TEST(LevelFieldsTest, DeclaredFieldsAreTheOnlyOnesAndAreReadInOrder) {
    auto read = [](const LevelReader& r) {
        Record record;
        ReadRecord(r, record);
    };
    const BrokenText cases[] = {
        {R"({"cuont": 3})", "levels/t.json: /cuont: is not a known field (known here: count, speed, size, flag)"},
        {R"({"speed": 2})", "levels/t.json: /count: is missing"},
        {R"({"count": 1, "speed": 2, "size": 0})", "levels/t.json: /speed: speed must not exceed count"},
        {R"({"count": 0})", "levels/t.json: /count: speed must not exceed count"},
        {R"({"count": 2, "size": [1, 0, 1]})", "levels/t.json: /size/1: must be a number > 0"},
        {R"([1])", "levels/t.json: /: must be an object"},
    };
    // Compared whole, unlike the reader's table, so the list of known fields and its order must
    // match exactly.
    for (const BrokenText& c : cases) EXPECT_EQ(ErrorOf(c.text, read), c.message) << c.text;

    nlohmann::json j = LevelReader::Parse(R"({"count": 4, "flag": true})", "t");
    Record record;
    ReadRecord(LevelReader(j, "t"), record);
    EXPECT_EQ(record.count, 4);
    EXPECT_TRUE(record.flag);
    EXPECT_FLOAT_EQ(record.speed, 1.5f);
    EXPECT_EQ(record.size, (Vector3{1, 1, 1}));
}

TEST(LevelFieldsTest, ArraysAndNamedEntriesReadIntoRecords) {
    // One callback serves both the array and the named form. It declares only count and flag, so
    // those are the known fields in the errors below.
    auto fields = [](LevelFields& f, Record& r) {
        f.Required("count", r.count, kNonNegative);
        f.Optional("flag", r.flag);
    };
    nlohmann::json j = LevelReader::Parse(R"({"list": [{"count": 2}, {"count": 3, "flag": true}], "named": {"b": {"count": 5}, "a": {"count": 6}}})", "t");
    const LevelReader r(j, "t");
    std::vector<Record> list;
    // The 1 is the least number of entries and "record" the noun used in the error when there are
    // fewer.
    ReadObjects(r.Member("list"), 1, "record", list, fields);
    // Stops the test here on a wrong size, as list[1] is indexed next.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].count, 3);
    EXPECT_TRUE(list[1].flag);
    std::map<std::string, Record> named;
    ReadObjects(r.Member("named"), "record", named, fields);
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named.at("a").count, 6);

    const BrokenText cases[] = {
        {R"({"list": []})", "levels/t.json: /list: must hold at least 1 record"},
        {R"({"list": {}})", "levels/t.json: /list: must be an array"},
        {R"({"list": [{"count": 1}, 4]})", "levels/t.json: /list/1: must be an object"},
        {R"({"named": {}})", "levels/t.json: /named: must hold at least one record"},
        {R"({"named": {"a": {"count": 1, "flags": true}}})", "levels/t.json: /named/a/flags: is not a known field (known here: count, flag)"},
    };
    for (const BrokenText& c : cases) {
        EXPECT_EQ(ErrorOf(c.text,
                          [&](const LevelReader& root) {
                              std::vector<Record> list;
                              std::map<std::string, Record> named;
                              // Each text holds just one of the two members; without these guards
                              // the absent one could raise an error of its own.
                              if (root.Has("list")) ReadObjects(root.Member("list"), 1, "record", list, fields);
                              if (root.Has("named")) ReadObjects(root.Member("named"), "record", named, fields);
                          }),
                  c.message)
            << c.text;
    }
}
