#pragma once
// Easing curves: map the raw progress of a tween (0 at its start, 1 at its end) to the progress of its
// value. Every curve is exactly 0 at 0 and exactly 1 at 1, so a finished tween lands on its end value.
#include <cstdint>

enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,        // overshoot: leave [0, 1] on the way
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

/// The ease a tween gets when its caller names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased progress for raw progress t. t is clamped to [0, 1]; the result may leave [0, 1] for the
/// Back and Elastic families.
float EaseValue(Ease ease, float t);

/// Printable name ("OutQuad"), for logs and test names.
const char* EaseName(Ease ease);
