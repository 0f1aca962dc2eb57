#pragma once
// A joystick script for headless runs: set-points {"t": seconds, "x": .., "y": ..}, each held
// until the next one (docs/input-script.md). The script is read and checked whole before a run
// starts, so a bad file stops the run before anything is written.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/math/vector.h"
#include "platform/serialization/json_reader.h"

struct JoystickSetPoint {
    /// Simulated seconds from the start of the run.
    double t = 0;
    /// Stick direction; the joystick clamps it to length 1.
    Vector2 direction;
};

class InputScript {
public:
    /// The largest script file the game reads.
    static constexpr std::size_t kMaxBytes = 1024 * 1024;

    /// Reads and checks a script file: a regular file of at most kMaxBytes. A script that cannot
    /// be used throws JsonError: "FILE: /3/t: must not be earlier than the point before".
    static InputScript Load(const std::filesystem::path& file);
    /// The same for text in memory; `file` is the name the errors use.
    static InputScript Parse(const std::string& text, const std::string& file);

    const std::vector<JoystickSetPoint>& points() const { return points_; }

    /// The direction in force at simulated time `t`: the last point with point.t <= t, zero before
    /// the first. `cursor` remembers the position between calls made with rising `t`, so a run
    /// walks the script once instead of searching it every frame.
    Vector2 DirectionAt(double t, size_t& cursor) const;

private:
    std::vector<JoystickSetPoint> points_;
};
