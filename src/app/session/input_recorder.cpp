#include "app/session/input_recorder.h"

#include "framework/bootstrap.h"
#include "platform/input/input.h"
#include "platform/input/joystick.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_event_system.h"

namespace {
// Room for half an hour of 60 fps frames before a list grows in the middle of play.
constexpr size_t kFramesAhead = 60 * 60 * 30;
}  // namespace

InputRecorder::InputRecorder(IStoredSettings& store) : start_(store) {
    rec_.frames.reserve(kFramesAhead);
    rec_.stick.reserve(kFramesAhead / 4);
    rec_.presses.reserve(1024);
    rec_.taps.reserve(64);
}

void InputRecorder::NoteScreen(int width, int height) {
    if (!rec_.screen.empty() && rec_.screen.back().frame == next()) rec_.screen.pop_back();  // set twice before one frame
    rec_.screen.push_back({next(), width, height});
}

void InputRecorder::NoteDebugView(bool shown) {
    if (!rec_.debugView.empty() && rec_.debugView.back().frame == next()) rec_.debugView.pop_back();
    rec_.debugView.push_back({next(), shown});
}

void InputRecorder::NoteFrame(World& world, float dt) {
    const long long frame = next();
    const Tolvar::Bootstrap* game = Tolvar::Bootstrap::Instance();
    if (game != game_ || !joystick_) {
        game_ = game;
        joystick_ = world.FindFirst<Joystick>();
    }
    // Read after the frame, the joystick gives the direction it gave during it (it refreshes once a frame).
    const Vector2 stick = joystick_ ? joystick_->Direction() : Vector2{};
    if (rec_.stick.empty() || !(rec_.stick.back().direction == stick)) rec_.stick.push_back({frame, stick});

    NotePresses(world);
    if (const auto* ui = dynamic_cast<const UIEventSystem*>(world.input().pointerFilter()))
        for (const std::string& name : ui->ClickedIn(world.frameCount())) rec_.taps.push_back({frame, name});
    rec_.frames.push_back(dt);
}

// The edges of the frame, in an order that gives them again: a key that went up and down again
// within the frame is held at its end, one that went down and up is not.
void InputRecorder::NotePresses(World& world) {
    const Input& in = world.input();
    const long long frame = next();
    auto note = [&](int code, bool down, bool up, bool held) {
        if (down && up) {
            rec_.presses.push_back({frame, code, !held});
            rec_.presses.push_back({frame, code, held});
        } else if (down || up) {
            rec_.presses.push_back({frame, code, down});
        }
    };
    for (int k = 1; k < kKeyCodeCount; ++k) {
        const auto key = static_cast<KeyCode>(k);
        note(k, in.WasKeyPressed(key), in.WasKeyReleased(key), in.IsKeyHeld(key));
    }
    for (int b = 0; b < Input::kMouseButtons; ++b)
        note(InputRecording::kMouse + b, in.WasMousePressed(b), in.WasMouseReleased(b), in.IsMouseHeld(b));
}

InputRecording InputRecorder::Recording() const {
    InputRecording rec = rec_;
    // What the shell set after the last frame changed nothing the game saw.
    const long long frames = next();
    std::erase_if(rec.screen, [frames](const InputRecording::Screen& s) { return s.frame >= frames; });
    std::erase_if(rec.debugView, [frames](const InputRecording::DebugView& d) { return d.frame >= frames; });
    rec.save = start_.Values();
    return rec;
}
