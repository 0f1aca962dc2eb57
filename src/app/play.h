#pragma once
// `tidepaws play`: opens the window (or, for a screenshot, a hidden one), runs the world frame by
// frame and draws it. The window's mouse and keys go to the world's Input (and so to its Joystick
// and UI); the scene is seen through its main Camera, or a fallback view when it has none. The scene comes from a hook, so the game plugs its level in here and the
// renderer stays a reader of whatever scene it is given.
#include <functional>

#include "app/command_line.h"
#include "app/debug_overlay.h"
#include "app/render_view.h"
#include "platform/math/vector.h"

class World;
class HudRenderer;
class FrameStats;

/// How much a window run ran, for whoever reports on it.
struct PlayRun {
    long long frames = 0;
    /// Wall-clock cost of each frame's world step (and afterFrame).
    const FrameStats* frameStats = nullptr;
};

struct PlayHooks {
    /// Builds the scene before the first frame (required).
    std::function<void(World&)> buildScene;
    /// Adds the game's lines to the F3 overlay.
    DebugOverlayHook debugLines;
    /// Draws extra HUD items over the scene's own UI (between HudRenderer Begin and End).
    std::function<void(HudRenderer&, const RenderView&, const World&)> drawHud;
    /// Runs after every world step.
    std::function<void(World&)> afterFrame;
    /// Runs once when the run ends (window closed or the seconds ran out), the scene still standing.
    /// Returns false, having said why on stderr, when what it does fails; the run then fails.
    std::function<bool(const World&, const PlayRun&)> finished;
};

/// Runs the game window. Returns an ExitStatus: kExitNoDisplay (and a one-line message) when no
/// display can be opened, so a caller can fall back to a headless run.
int RunPlay(const PlayOptions& options, const PlayHooks& hooks);
