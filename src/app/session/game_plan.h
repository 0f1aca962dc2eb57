#pragma once
// What a run plays, read and checked whole before anything is written: the level, and what steers
// the stick besides the shell's own input (an input script, the autopilot, or nothing).
#include <optional>

#include "app/session/game_level.h"
#include "app/session/input_script.h"
#include "app/session/session_options.h"

struct GamePlan {
    GameLevel level;
    std::optional<InputScript> script;
    /// The autopilot steers (never together with a script).
    bool autopilot = false;
    int seed = 0;
    GameScene scene = GameScene::Harbour;

    /// "script" or "autopilot"; nullptr when only the shell's input steers.
    const char* steering() const;
};

/// Reads the input script, then the level, that the options name. On a file that breaks a rule,
/// says so in one line on stderr ("tidepaws: FILE: /json/path: rule") and gives nothing.
std::optional<GamePlan> LoadGamePlan(const SessionOptions& options);
