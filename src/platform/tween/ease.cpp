/*
 * Maps a tween's progress t to an eased value, with one formula per curve, and gives each curve a
 * printable name. EaseValue settles both ends first, so the formulas and the helpers behind them
 * see only t strictly between 0 and 1. In-out curves run the in shape at half size up to t = 0.5,
 * then the out shape. Back and elastic curves leave the 0 to 1 range on their way, so callers must
 * not rely on it.
 */
#include "platform/tween/ease.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace {
constexpr float kBack = 1.70158f;
// The in-out curve halves its result, so the larger factor keeps the dip at about 0.1, the same as
// InBack's.
constexpr float kBackInOut = kBack * 1.525f;
// The sines take 10 * t, so one swing lasts 3 / 10 = 0.3 of the tween; the in-out pair takes 20 *
// t, giving 4.5 / 20 = 0.225.
constexpr float kElastic = 2.0f * Mathf::PI / 3.0f;
constexpr float kElasticInOut = 2.0f * Mathf::PI / 4.5f;

// Four parabolas that meet at 1. As n equals d * d, the first reaches 1 at t = 1/d; the second
// bottoms out at 0.75 when t = 1.5/d and is back at 0.25 + 0.75 = 1 when t = 2/d.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Needs n of at least 1: a smaller n still returns t.
float Pow(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

// Shared shape of the polynomial families: in = t^n, out = 1 - (1-t)^n, in-out = both halves.
float PolyIn(float t, int n) { return Pow(t, n); }
float PolyOut(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
// For n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875; both
// halves meet at 0.5.
float PolyInOut(float t, int n) {
    if (t < 0.5f) return std::ldexp(Pow(t, n), n - 1);  // 2^(n-1) * t^n
    return 1.0f - std::ldexp(Pow(2.0f - 2.0f * t, n), -1);
}
}  // namespace

// The negated test for the lower end also sends NaN to 0.
float EaseValue(Ease ease, float t) {
    // The ends are pinned for every curve: float round-off must not leave a finished tween short.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - Mathf::Cos(t * Mathf::PI * 0.5f);
        case Ease::OutSine: return Mathf::Sin(t * Mathf::PI * 0.5f);
        case Ease::InOutSine: return -(Mathf::Cos(Mathf::PI * t) - 1.0f) * 0.5f;
        case Ease::InQuad: return PolyIn(t, 2);
        case Ease::OutQuad: return PolyOut(t, 2);
        case Ease::InOutQuad: return PolyInOut(t, 2);
        case Ease::InCubic: return PolyIn(t, 3);
        case Ease::OutCubic: return PolyOut(t, 3);
        case Ease::InOutCubic: return PolyInOut(t, 3);
        case Ease::InQuart: return PolyIn(t, 4);
        case Ease::OutQuart: return PolyOut(t, 4);
        case Ease::InOutQuart: return PolyInOut(t, 4);
        case Ease::InQuint: return PolyIn(t, 5);
        case Ease::OutQuint: return PolyOut(t, 5);
        case Ease::InOutQuint: return PolyInOut(t, 5);
        // The formula starts at 2^-10, about 0.001, rather than 0, so the pinned end matters here.
        case Ease::InExpo: return Mathf::Exp2(10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - Mathf::Exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? Mathf::Exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - Mathf::Exp2(-20.0f * t + 10.0f)) * 0.5f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                            : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) * 0.5f;
        case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        // InBack mirrored, 1 - InBack(1 - t), with u = t - 1 running from -1 to 0.
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            if (t < 0.5f) {
                float u = 2.0f * t;
                return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) * 0.5f;
            } else {
                float u = 2.0f * t - 2.0f;
                return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) * 0.5f;
            }
        case Ease::InElastic: return -Mathf::Exp2(10.0f * t - 10.0f) * Mathf::Sin((t * 10.0f - 10.75f) * kElastic);
        // The 0.75 shift is a quarter swing: near t = 0 the sine is -1 and the sum 0. At t = 0.15
        // it is +1, giving about 1.35.
        case Ease::OutElastic: return Mathf::Exp2(-10.0f * t) * Mathf::Sin((t * 10.0f - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic:
            if (t < 0.5f) return -(Mathf::Exp2(20.0f * t - 10.0f) * Mathf::Sin((20.0f * t - 11.125f) * kElasticInOut)) * 0.5f;
            return Mathf::Exp2(-20.0f * t + 10.0f) * Mathf::Sin((20.0f * t - 11.125f) * kElasticInOut) * 0.5f + 1.0f;
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value that matches no case, which then eases linearly.
    return t;
}

const char* EaseName(Ease ease) {
    static constexpr const char* kNames[] = {
        "Linear",    "InSine",    "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",  "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",    "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",    "OutBack",    "InOutBack",    "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce", "InOutBounce",
    };
    // The names are indexed by the enum's number, so their order must follow it. A negative value
    // turns into a large unsigned one and gets "?" too.
    auto i = static_cast<unsigned>(ease);
    return i < sizeof(kNames) / sizeof(kNames[0]) ? kNames[i] : "?";
}
