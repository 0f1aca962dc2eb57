// An input script as the game reads it: any text given with --input. The reader must either
// refuse it with a JsonError or return what a run can follow. Set-points: times finite,
// never negative and never going back, and directions the joystick can cut to length 1 (finite,
// with a finite squared length). A recording: frame lengths the world steps (finite, 0 to 1 s),
// stick directions at most 1 long, and every list entry on a frame the recording has, in order.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/session/script_file.h"

namespace {
void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "input_script: %s\n", what);
    std::abort();
}

void CheckScript(const InputScript& script) {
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
}

template <class List>
void CheckFrames(const List& list, long long frames, const char* what) {
    long long last = 0;
    for (const auto& e : list) {
        Require(e.frame >= last && e.frame < frames, what);
        last = e.frame;
    }
}

void CheckRecording(const InputRecording& rec) {
    for (float dt : rec.frames) Require(std::isfinite(dt) && dt >= 0 && dt <= 1, "a frame length the world cannot step was accepted");
    const auto frames = static_cast<long long>(rec.frames.size());
    for (const InputRecording::Stick& s : rec.stick)
        Require(std::isfinite(s.direction.sqrMagnitude()) && s.direction.sqrMagnitude() <= 1.00001f, "a stick longer than 1 was accepted");
    CheckFrames(rec.stick, frames, "a stick entry out of the recording's frames or order was accepted");
    CheckFrames(rec.presses, frames, "a key out of the recording's frames or order was accepted");
    CheckFrames(rec.taps, frames, "a tap out of the recording's frames or order was accepted");
    CheckFrames(rec.screen, frames, "a screen size out of the recording's frames or order was accepted");
    CheckFrames(rec.debugView, frames, "a debug view entry out of the recording's frames or order was accepted");
    for (const InputRecording::Screen& s : rec.screen) Require(s.width > 0 && s.height > 0, "an empty screen was accepted");
    // What the game writes it reads back the same.
    const ScriptFile again = ParseScriptFile(InputRecordingText(rec), "again.json");
    Require(again.recording && again.recording->frames == rec.frames && again.recording->save.size() == rec.save.size(),
            "a recording written out did not read back the same");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const ScriptFile file = ParseScriptFile(text, "fuzz.json");
        Require(file.script.has_value() != file.recording.has_value(), "an input file read as both or neither form");
        if (file.script) CheckScript(*file.script);
        if (file.recording) CheckRecording(*file.recording);
    } catch (const JsonError&) {
    }
    return 0;
}
