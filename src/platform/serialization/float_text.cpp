#include "platform/serialization/float_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <version>

namespace FloatTextDetail {
namespace {
// Decimal digits without leading or trailing zeros, and the power of ten of the first one.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// `mantissa` × 10^`scale` as a Decimal.
Decimal Normalize(long long mantissa, int scale) {
    std::string digits = std::to_string(mantissa);
    std::size_t last = digits.find_last_not_of('0');
    scale += static_cast<int>(digits.size() - 1 - last);
    digits.resize(last + 1);
    return {digits, scale + static_cast<int>(digits.size()) - 1};
}

float ReadBack(long long mantissa, int scale) {
    char text[40];
    std::snprintf(text, sizeof text, "%llde%d", mantissa, scale);
    return std::strtof(text, nullptr);
}

// The fewest significant digits that read back as `value` (> 0). printf gives the nearest decimal
// of each length (ties to even, as to_chars breaks them); where that one falls just outside the
// float's rounding interval (next to a power of two, where the interval is lopsided) the neighbour
// one step away in the last digit, on the other side of the value, may still fall inside.
Decimal ShortestDigits(float value) {
    for (int precision = 0;; ++precision) {  // nine significant digits always read back
        char text[40];
        std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
        char* e = std::strchr(text, 'e');
        const int exponent = std::atoi(e + 1);
        *e = '\0';
        long long nearest = 0;
        for (const char* c = text; *c; ++c)
            if (*c >= '0' && *c <= '9') nearest = nearest * 10 + (*c - '0');
        const int scale = exponent - precision;
        for (long long candidate : {nearest, nearest - 1, nearest + 1})
            if (candidate > 0 && ReadBack(candidate, scale) == value) return Normalize(candidate, scale);
    }
}
}  // namespace

std::string FromPrintf(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) return sign + "0";

    const Decimal d = ShortestDigits(std::fabs(value));
    const int n = static_cast<int>(d.digits.size());
    const int x = d.exponent;

    std::string exponentText = std::to_string(std::abs(x));
    if (exponentText.size() < 2) exponentText.insert(0, 1, '0');
    std::string scientific = d.digits.substr(0, 1);
    if (n > 1) scientific += "." + d.digits.substr(1);
    scientific += (x < 0 ? "e-" : "e+") + exponentText;

    std::string plain;
    if (x >= n - 1) {
        // A whole number: every digit of it costs a character anyway, so it is written exactly
        // (67108872, not 67108870).
        char whole[48];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
        plain = whole;
    } else if (x >= 0) {
        plain = d.digits.substr(0, static_cast<std::size_t>(x + 1)) + "." + d.digits.substr(static_cast<std::size_t>(x + 1));
    } else {
        plain = "0." + std::string(static_cast<std::size_t>(-x - 1), '0') + d.digits;
    }

    return sign + (plain.size() <= scientific.size() ? plain : scientific);
}
}  // namespace FloatTextDetail

std::string ShortestFloatText(float value) {
#ifdef __cpp_lib_to_chars
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc{} ? std::string(text, end) : std::string();
#else
    return FloatTextDetail::FromPrintf(value);
#endif
}
