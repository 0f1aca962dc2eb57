#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "platform/serialization/base64.h"
#include "platform/serialization/binary_serializer.h"
#include "platform/serialization/crc32.h"
#include "platform/serialization/json.h"
#include "platform/serialization/json_reader.h"

namespace {
enum class Kind : std::int32_t { cat = 0, dog = 1, beaver = 2 };

struct Child {
    Kind kind = Kind::cat;
    int level = 0;
    bool operator==(const Child&) const = default;
    template <class A>
    void serialize(A& ar, std::uint32_t const) { ar(kind, level); }
};

struct Record {
    int money = 25;
    float speed = 1.5f;
    bool flag = true;
    std::string name = "harbour";
    std::optional<std::vector<Child>> children;  // absent until set, as a list reference can be
    std::vector<int> steps;
    std::map<std::string, std::vector<Child>> byZone;
    bool operator==(const Record&) const = default;
    template <class A>
    void serialize(A& ar, std::uint32_t const) { ar(money, speed, flag, name, children, steps, byZone); }
};

// The same record in two releases: version 1 added `bonus`.
struct SaveV0 {
    int money = 0;
    std::vector<int> steps;
    template <class A>
    void serialize(A& ar, std::uint32_t const) { ar(money, steps); }
};
struct SaveV1 {
    int money = 0;
    std::vector<int> steps;
    int bonus = 7;
    template <class A>
    void serialize(A& ar, std::uint32_t const version) {
        ar(money, steps);
        if (version >= 1) ar(bonus);
    }
};

// A record that ends with a checksum of itself.
struct Sealed {
    int money = 0;
    std::vector<int> steps;
    bool operator==(const Sealed&) const = default;
    template <class A>
    void serialize(A& ar, std::uint32_t const) { ar(money, steps, RecordChecksum{}); }
};
}  // namespace
CEREAL_CLASS_VERSION(Sealed, 1)
CEREAL_CLASS_VERSION(Child, 0)
CEREAL_CLASS_VERSION(Record, 0)
CEREAL_CLASS_VERSION(SaveV0, 0)
CEREAL_CLASS_VERSION(SaveV1, 1)

namespace {
Record Full() {
    Record r;
    r.money = -3;
    r.speed = -0.0f;
    r.flag = false;
    r.name = std::string("with\0nul", 8);
    r.children = std::vector<Child>{{Kind::dog, 2}, {Kind::beaver, 0}, {Kind::cat, 1}};
    r.steps = {1, 5, 3};
    r.byZone = {{"zone1", {{Kind::cat, 1}}}, {"", {}}};
    return r;
}

TEST(BinarySerializer, NestedRecordsAndListsRoundTrip) {
    for (const Record& r : {Record{}, Full()}) {
        Record back = FromBytes<Record>(ToBytes(r));
        EXPECT_EQ(back, r);
        EXPECT_EQ(back.children.has_value(), r.children.has_value());
        EXPECT_EQ(FromBase64<Record>(ToBase64(r)), r);
    }
}

TEST(BinarySerializer, OldVersionLoadsWithNewFieldDefaulted) {
    Bytes old = ToBytes(SaveV0{40, {2, 4}});
    SaveV1 loaded = FromBytes<SaveV1>(old);
    EXPECT_EQ(loaded.money, 40);
    EXPECT_EQ(loaded.steps, (std::vector<int>{2, 4}));
    EXPECT_EQ(loaded.bonus, 7);

    SaveV1 current = FromBytes<SaveV1>(ToBytes(SaveV1{1, {}, 99}));
    EXPECT_EQ(current.bonus, 99);
}

TEST(BinarySerializer, BytesAreLittleEndianWithAHeaderByte) {
    // Saves must read the same on every platform; pin the layout of a tiny value.
    EXPECT_EQ(ToBytes(std::int32_t{0x01020304}), (Bytes{1, 4, 3, 2, 1}));
}

template <class T = Record>
std::string ErrorOf(std::span<const std::uint8_t> bytes) {
    try {
        FromBytes<T>(bytes);
    } catch (const SerializationError& e) {
        return e.what();
    }
    return "";
}

TEST(BinarySerializer, DamagedBytesRaiseClearErrors) {
    const Bytes good = ToBytes(Full());
    // Every truncation, however short, is refused.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_NE(ErrorOf(std::span(good).first(n)), "") << "prefix of " << n << " bytes loaded";

    Bytes trailing = good;
    trailing.push_back(0);
    Bytes badHeader = good;
    badHeader[0] = 0x7F;
    Bytes hugeName = ToBytes(Record{});
    // The name's length follows header, versions and the three scalars; claim 2^62 chars.
    std::size_t nameLength = 1 + 4 + 4 + 4 + 1;
    for (int i = 0; i < 8; ++i) hugeName[nameLength + i] = i == 7 ? 0x40 : 0;
    struct Case {
        const char* name;
        Bytes bytes;
        const char* expected;
    } cases[] = {
        {"trailing byte", trailing, "left over"},
        {"bad header", badHeader, "header"},
        {"huge length", hugeName, "length of 4611686018427387904"},
        {"garbage", Bytes(64, 0xA5), "damaged record"},
    };
    for (const Case& c : cases) EXPECT_NE(ErrorOf(c.bytes).find(c.expected), std::string::npos) << c.name << ": " << ErrorOf(c.bytes);
}

TEST(BinarySerializer, OnlyWhatTheWriterWritesIsRead) {
    const Bytes good = ToBytes(Full());
    // The byte order the game never writes: cereal would swap every number and load nonsense.
    Bytes bigEndian = good;
    bigEndian[0] = 0;
    EXPECT_NE(ErrorOf(bigEndian).find("header byte 0"), std::string::npos);
    // A bool is 0 or 1; any other byte, in a field or in an optional's flag, is damage.
    const std::size_t flag = 1 + 4 + 4 + 4, childrenAbsent = flag + 1 + 8 + 8;
    for (std::size_t at : {flag, childrenAbsent})
        for (std::uint8_t value : {2, 0x80, 0xFF}) {
            Bytes bad = good;
            bad[at] = value;
            EXPECT_NE(ErrorOf(bad).find("a bool byte of " + std::to_string(value)), std::string::npos) << ErrorOf(bad);
        }
}

TEST(BinarySerializer, ARecordChecksumNoticesAnyAlteredByte) {
    const Sealed sealed{-7, {1, 2, 3}};
    const Bytes good = ToBytes(sealed);
    EXPECT_EQ(FromBytes<Sealed>(good), sealed);
    const std::size_t n = good.size() - 4;
    const std::uint32_t stored = good[n] | good[n + 1] << 8 | good[n + 2] << 16 | static_cast<std::uint32_t>(good[n + 3]) << 24;
    EXPECT_EQ(stored, Crc32(std::span(good).first(n)));  // of every byte before it, mark included
    for (std::size_t i = 0; i < good.size(); ++i) {
        Bytes bad = good;
        bad[i] ^= 0x04;
        EXPECT_THROW(FromBytes<Sealed>(bad), SerializationError) << "byte " << i;
    }
    Bytes bad = good;
    bad[5] ^= 1;  // the first int, where nothing but the checksum can tell
    EXPECT_NE(ErrorOf<Sealed>(bad).find("checksum"), std::string::npos) << ErrorOf<Sealed>(bad);
}

TEST(BinarySerializer, RandomGarbageIsRefusedAsADamagedRecord) {
    std::uint32_t s = 12345;
    for (int round = 0; round < 500; ++round) {
        Bytes bytes(1 + round % 97);
        for (auto& b : bytes) b = static_cast<std::uint8_t>((s = s * 1664525u + 1013904223u) >> 24);
        bytes[0] = 1;  // past the header check, into the archive
        EXPECT_THROW(FromBytes<Record>(bytes), SerializationError) << "round " << round;
    }
}

// ---- Base64
TEST(Base64Test, KnownVectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded);
        Bytes decoded = Base64::Decode(encoded);
        EXPECT_EQ(std::string(decoded.begin(), decoded.end()), plain);
    }
    Bytes all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    std::string text = Base64::Encode(all);
    EXPECT_NE(text.find('+'), std::string::npos);  // standard alphabet, not the URL-safe one
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(Base64::Decode(text), all);
}

TEST(Base64Test, InvalidTextIsRefused) {
    const char* invalid[] = {
        "Zg",        // missing padding
        "Zg=",       // length not a multiple of four
        "Z===",      // too much padding
        "====",      // padding only
        "Zg==Zg==",  // padding in the middle
        "Zm9v!A==",  // outside the alphabet
        "Zm 9v",     // whitespace
        "Zm9v\n",    // line break
        "Zm9-",      // URL-safe alphabet
        "Zh==",      // stray bits: would decode to "f" although it is not what "f" encodes to
        "Zm9=",
    };
    for (const char* text : invalid) {
        std::string error;
        EXPECT_FALSE(Base64::TryDecode(text, &error)) << text;
        EXPECT_NE(error.find("invalid Base64"), std::string::npos) << text;
        EXPECT_THROW(Base64::Decode(text), SerializationError) << text;
    }
    EXPECT_THROW(FromBase64<Record>("not base64"), SerializationError);
}

// ---- JSON
TEST(JsonTest, ParseErrorsNameTheSourceAndPosition) {
    std::string error;
    EXPECT_FALSE(TryParseJson("{\"a\": [1, 2", &error));
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
    EXPECT_EQ(TryParseJson(R"({"nodes":[1,2]})")->at("nodes").size(), 2u);
    try {
        JsonReader::Parse("{,}", "TutorialDataController");
        ADD_FAILURE();
    } catch (const SerializationError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("TutorialDataController: /: is not valid JSON (", 0), 0u) << e.what();
    }
}

// Whatever the reader of outside JSON refuses, it says where: the file, a JSON pointer and the rule.
TEST(JsonReaderTest, ErrorsNameTheFileThePathAndTheRule) {
    const Json json = JsonReader::Parse(R"({"a/b": {"n": [1, "x", -2.5]}, "s": "", "t": true})", "in.json");
    const JsonReader root(json, "in.json");
    const JsonReader list = root.Object("a/b").Array("n");
    struct Case {
        std::function<void()> read;
        const char* message;
    };
    const Case cases[] = {
        {[&] { root.Member("m"); }, "in.json: /m: is missing"},
        {[&] { root.FailMissing("m", "the script needs it"); }, "in.json: /m: is missing: the script needs it"},
        {[&] { root.AllowOnly({"a/b", "s"}); }, "in.json: /t: is not a known field (known here: a/b, s)"},
        {[&] { list.At(1).AsNumber(); }, "in.json: /a~1b/n/1: must be a number"},
        {[&] { list.At(2).AsInt(); }, "in.json: /a~1b/n/2: must be an integer"},
        {[&] { list.At(0).AsInt(2, 9); }, "in.json: /a~1b/n/0: must be an integer in [2, 9]"},
        {[&] { list.At(3); }, "in.json: /a~1b/n: needs an element 3"},
        {[&] { root.Member("s").AsString(); }, "in.json: /s: must be a non-empty string"},
        {[&] { root.Member("t").AsText(); }, "in.json: /t: must be a string"},
        {[&] { root.Member("s").AsBool(); }, "in.json: /s: must be true or false"},
        {[&] { root.Array("t"); }, "in.json: /t: must be an array"},
        {[&] { list.Member("n"); }, "in.json: /a~1b/n: must be an object"},
    };
    for (const Case& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << "no error, expected " << c.message;
        } catch (const JsonError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_EQ(root.Member("s").AsText(), "");
    EXPECT_EQ(list.At(2).AsNumber(), -2.5);
    const JsonError whole("in.json", "", "cannot be read");
    EXPECT_EQ(std::string(whole.what()), "in.json: /: cannot be read");
    EXPECT_EQ(whole.path(), "");
}

// Whatever the text, a failure and never an exception; and nothing after a NUL slips through.
TEST(JsonTest, EveryFailureIsAFailureNotAThrow) {
    const std::string_view cases[] = {
        "{\"format\":1e400}",                    // too large for a double
        "[-1e999]",
        std::string_view("[]\0\0", 4),           // the parser would stop at the NUL and take it
        std::string_view("[1]\0garbage", 11),
        std::string_view("{\"a\0\":1}", 9),
        "[\"\xff\"]",                           // not UTF-8
    };
    for (std::string_view text : cases) {
        std::string error;
        EXPECT_FALSE(TryParseJson(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
    }
    std::string error;
    TryParseJson("{\"format\":1e400}", &error);
    EXPECT_EQ(error, "number overflow parsing '1e400'");
    TryParseJson(std::string_view("[]\0", 3), &error);
    EXPECT_NE(error.find("NUL byte at byte 2"), std::string::npos) << error;
    EXPECT_EQ(TryParseJson("[\"\\u0000\"]")->at(0).get<std::string>(), std::string(1, '\0'));  // spelt out, it is fine
}

TEST(JsonTest, InvalidUtf8IsReplacedWhenWriting) {
    Json j = {{"name", std::string("bad\xff")}};
    EXPECT_EQ(ToJsonText(j), "{\"name\":\"bad\xEF\xBF\xBD\"}");
}
}  // namespace
