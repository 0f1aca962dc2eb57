#pragma once
// A played session, frame by frame: the input script of version 2 (docs/input-script.md). It holds
// what steered the game as the game saw it (each frame's length, the stick after the shell's
// mapping, the keys and mouse buttons, the buttons clicked, the screen's size, the debug view) and
// what the game started from (level, seed, scene, the saved values it read), so that
// `tidepaws sim --input FILE` plays the same game again, byte for byte.
//
// `tidepaws play --record FILE` (and sim, and the page with ?record) writes one; the reader below
// checks one as strictly as a version 1 script, with the level reader's one-line errors.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/session/session_options.h"
#include "platform/math/vector.h"
#include "platform/storage/stored_settings.h"

struct InputRecording {
    static constexpr int kVersion = 2;
    /// The largest recording file the game reads: an hour of 60 fps frames with a drag in every
    /// one fits several times over.
    static constexpr std::size_t kMaxBytes = 64 * 1024 * 1024;
    /// The most frames a recording may hold, as many as a sim run may step.
    static constexpr long long kMaxFrames = 10'000'000;

    /// The stick from `frame` on, as the joystick gave it (at most 1 long).
    struct Stick {
        long long frame = 0;
        Vector2 direction;
    };
    /// A key or mouse button went down or up in `frame`. `code` is a KeyCode, or kMouse + button.
    struct Press {
        long long frame = 0;
        int code = 0;
        bool down = false;
    };
    static constexpr int kMouse = 1000;
    /// A click of the button with this object name, in `frame`.
    struct Tap {
        long long frame = 0;
        std::string button;
    };
    /// The screen the game drew to, from `frame` on.
    struct Screen {
        long long frame = 0;
        int width = 0, height = 0;
    };
    /// The debug view shown or hidden before `frame`.
    struct DebugView {
        long long frame = 0;
        bool shown = false;
    };
    /// A stored value as the game first found it: nullopt when the key held nothing.
    struct SavedValue {
        std::string key;
        std::optional<StoredRaw> value;
    };

    /// The level file's name as reports give it, and the CRC-32 of its bytes (nullopt: not said).
    std::string level;
    std::optional<std::uint32_t> levelCrc32;
    /// Not said in the file: the replay takes the command line's.
    std::optional<int> seed;
    std::optional<GameScene> scene;
    /// The saved values the game read or changed, as they were before it changed them, by key.
    std::vector<SavedValue> save;

    /// Every frame's length in seconds, in order.
    std::vector<float> frames;
    // Each list in frame order.
    std::vector<Stick> stick;
    std::vector<Press> presses;
    std::vector<Tap> taps;
    std::vector<Screen> screen;
    std::vector<DebugView> debugView;
};

/// Checks the object form of an input script and reads it. Throws JsonError
/// ("FILE: /stick/3/1: must be a number in [-1, 1]").
InputRecording ReadInputRecording(const nlohmann::json& json, const std::string& file);

/// The file's text: one object, a line per list entry so that a diff of two recordings reads well.
std::string InputRecordingText(const InputRecording& recording);
