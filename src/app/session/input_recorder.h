#pragma once
// Records a session as it is played (--record): after every frame its length and what the game
// saw in it (the stick as the joystick gave it, the keys and mouse buttons that went down or up,
// the buttons clicked), with the screen's size and the debug view as the shell set them before
// the frame, and the saved values the game started from. Recording() is the version 2 input
// script that replays it (docs/input-script.md).
#include "app/session/input_recording.h"
#include "app/session/starting_save.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"

class Joystick;
class World;
namespace Tolvar {
class Bootstrap;
}

class InputRecorder {
public:
    /// `store` is the shell's store; the session saves through save() so that the values the game
    /// starts from are noted.
    explicit InputRecorder(IStoredSettings& store);

    IStoredSettings& save() { return start_; }

    /// The shell set the screen's size or showed or hid the debug view, before the next frame.
    void NoteScreen(int width, int height);
    void NoteDebugView(bool shown);
    /// After each frame of `world`, which ran `dt` seconds.
    void NoteFrame(World& world, float dt);

    /// The recording so far; the caller fills in the level, seed and scene.
    InputRecording Recording() const;

private:
    long long next() const { return static_cast<long long>(rec_.frames.size()); }
    void NotePresses(World& world);

    StartingSave start_;
    InputRecording rec_;
    // The joystick of the game in the scene, found again when the scene is a new game.
    const Tolvar::Bootstrap* game_ = nullptr;
    WeakRef<Joystick> joystick_;
};
