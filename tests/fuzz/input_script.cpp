// An input script as the game reads it: any text given with --input. The reader must either
// refuse it with a JsonError or return set-points the run can follow: times finite,
// never negative and never going back, and directions the joystick can cut to length 1 (finite,
// with a finite squared length).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/session/input_script.h"

namespace {
void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "input_script: %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const InputScript script = InputScript::Parse(text, "fuzz.json");
        double last = 0;
        for (const JoystickSetPoint& p : script.points()) {
            Require(std::isfinite(p.t) && p.t >= last, "a time that is not finite, negative or earlier than the one before was accepted");
            last = p.t;
            Require(std::isfinite(p.direction.x) && std::isfinite(p.direction.y) && std::isfinite(p.direction.sqrMagnitude()),
                    "a direction the joystick cannot cut to length 1 was accepted");
        }
        // Walking the script in rising time meets every point once, and ends at the last.
        size_t cursor = 0;
        for (const JoystickSetPoint& p : script.points()) script.DirectionAt(p.t, cursor);
        Require(cursor == script.points().size(), "walking the script missed a set-point");
    } catch (const JsonError&) {
    }
    return 0;
}
