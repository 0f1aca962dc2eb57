/*
 * Checks that floats are written as the shortest text that reads back to the same value. A table
 * of known texts pins the format for both the public function and its printf route. Where the
 * library has to_chars for floats, the printf route is also compared with it over chosen and
 * random bit patterns.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "platform/serialization/float_text.h"

namespace {
TEST(FloatText, ShortestTextThatReadsBack) {
    // The shorter of plain and exponent form wins, and a tie goes to plain: 0.001 and 1e-03 both
    // take five characters, while 1e-04 beats 0.0001 by one.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},         {-0.0f, "-0"},       {1.0f, "1"},          {1.5f, "1.5"},
        {0.1f, "0.1"},       {-2.25f, "-2.25"},   {100.0f, "100"},      {123456.0f, "123456"},
        {1234567.0f, "1234567"}, {1e6f, "1e+06"}, {1e7f, "1e+07"},      {0.001f, "0.001"},
        {0.0001f, "1e-04"},  {1.0f / 3.0f, "0.33333334"}, {0.5625f, "0.5625"},
        {16777216.0f, "16777216"}, {3.4028235e38f, "3.4028235e+38"}, {1e-45f, "1e-45"},
        {1.1754944e-38f, "1.1754944e-38"}, {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"}, {std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortestFloatText(c.value), c.text);
        EXPECT_EQ(FloatTextDetail::FromPrintf(c.value), c.text);
    }
}

#ifdef __cpp_lib_to_chars
// The browser build has only the printf route; here it must agree with to_chars everywhere: every
// power of two (where the rounding interval is lopsided), their neighbours, and random bit patterns.
TEST(FloatText, PrintfRouteMatchesToChars) {
    auto expect = [](float value) {
        char text[32];
        auto [end, ec] = std::to_chars(text, text + sizeof text, value);
        // A failed ASSERT leaves just this lambda, so the loops go on to the next value.
        ASSERT_EQ(ec, std::errc{});
        ASSERT_EQ(FloatTextDetail::FromPrintf(value), std::string(text, end)) << std::bit_cast<std::uint32_t>(value);
    };
    // Exponent 255 holds infinities and NaNs and is left out. At exponent 0, bits - 1 wraps to
    // 0xffffffff, a NaN pattern, which the mask test below skips.
    for (std::uint32_t exponent = 0; exponent < 255; ++exponent) {
        const std::uint32_t bits = exponent << 23;
        for (std::uint32_t near : {bits, bits + 1, bits - 1, bits | 0x80000000u})
            if ((near & 0x7f800000u) != 0x7f800000u) expect(std::bit_cast<float>(near));
    }
    // The fixed seed gives the same patterns on each run, so a failure can be repeated.
    std::mt19937 random(12345);
    for (int i = 0; i < 200000; ++i) {
        const std::uint32_t bits = random();
        if ((bits & 0x7f800000u) != 0x7f800000u) expect(std::bit_cast<float>(bits));
    }
}
#endif
}  // namespace
