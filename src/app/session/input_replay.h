#pragma once
// Plays a recording back (docs/input-script.md, version 2): before each frame, the screen's size
// and the debug view as the shell had set them, then the frame's stick (exactly as recorded, not
// cut to length 1 again), its keys and mouse buttons, and its clicks, on the buttons of those names.
// The mouse buttons go down off the screen, where no element of the interface takes them: the
// clicks they made are replayed by name, whatever the layout, so that no click happens twice.
#include <cstddef>

#include "app/session/input_recording.h"

class GameSession;

class InputReplay {
public:
    /// `recording` is not owned and must outlive the replay.
    explicit InputReplay(const InputRecording& recording) : rec_(recording) {}

    /// Call before frame `frame` of `session`, for frames 0, 1, 2, ... in turn.
    void Feed(GameSession& session, long long frame);

private:
    const InputRecording& rec_;
    size_t stick_ = 0, presses_ = 0, taps_ = 0, screen_ = 0, debugView_ = 0;
};
