/*
 * Walks the lists of a recording with one cursor each and hands over the entries whose frame has
 * come. The cursors only move forward, so one object serves one replay. The screen size and debug
 * view go to the session first; the stick, presses and taps then go to its world.
 */
#include "app/session/input_replay.h"

#include "app/session/game_session.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_event_system.h"

namespace {
constexpr Vector2 kOffScreen{-1.0f, -1.0f};
}  // namespace

void InputReplay::Feed(GameSession& session, long long frame) {
    for (; screen_ < rec_.screen.size() && rec_.screen[screen_].frame <= frame; ++screen_)
        session.SetScreenSize(rec_.screen[screen_].width, rec_.screen[screen_].height);
    for (; debugView_ < rec_.debugView.size() && rec_.debugView[debugView_].frame <= frame; ++debugView_)
        session.ShowDebugActions(rec_.debugView[debugView_].shown);

    World& world = session.world();
    Input& input = world.input();
    // The stick holds from frame 0: a recording that says nothing of it there was released.
    if (stick_ < rec_.stick.size() && rec_.stick[stick_].frame <= frame)
        input.QueueRecordedStick(rec_.stick[stick_++].direction);
    else if (frame == 0)
        input.QueueRecordedStick({});
    // Entries of one frame keep their order, so a key that went down and up within it is queued as
    // both.
    for (; presses_ < rec_.presses.size() && rec_.presses[presses_].frame <= frame; ++presses_) {
        const InputRecording::Press& p = rec_.presses[presses_];
        // Code 1002 is queued as mouse button 2, while a code below 1000 is a key.
        if (p.code >= InputRecording::kMouse) input.QueueMouse(kOffScreen, p.code - InputRecording::kMouse, p.down);
        else input.QueueKey(static_cast<KeyCode>(p.code), p.down);
    }
    // Taps are used up even without an interface, so each is warned of once and not again every
    // frame.
    if (taps_ < rec_.taps.size() && rec_.taps[taps_].frame <= frame) {
        World::CurrentScope current(world);
        UIEventSystem* ui = world.FindFirst<UIEventSystem>();
        for (; taps_ < rec_.taps.size() && rec_.taps[taps_].frame <= frame; ++taps_) {
            if (ui) ui->QueueTap(rec_.taps[taps_].button);
            else Log::Warning("REPLAY: the scene has no user interface to tap " + rec_.taps[taps_].button + " on");
        }
    }
}
