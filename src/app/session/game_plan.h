#pragma once
// What a run plays, read and checked whole before anything is written: the level, and what steers
// the stick besides the shell's own input (an input script, the autopilot, a recording to replay,
// or nothing).
#include <optional>

#include "app/session/game_level.h"
#include "app/session/input_recording.h"
#include "app/session/input_script.h"
#include "app/session/session_options.h"

struct GamePlan {
    GameLevel level;
    std::optional<InputScript> script;
    /// A recorded session to play again (from a version 2 input script): it steers everything the
    /// shell's input would, frame by frame, and its frames' lengths are the run's.
    std::optional<InputRecording> replay;
    /// The autopilot steers (never together with a script or a replay).
    bool autopilot = false;
    /// The session records what steers it, for --record.
    bool record = false;
    int seed = 0;
    GameScene scene = GameScene::Harbour;
    /// Game seconds between two samples of the report's timeline.
    float timelineEvery = 10.0f;

    /// "script", "replay" or "autopilot"; nullptr when only the shell's input steers.
    const char* steering() const;
};

/// Reads the input script, then the level, that the options name. On a file that breaks a rule,
/// says so in one line on stderr ("tidepaws: FILE: /json/path: rule") and gives nothing; so too for
/// a recording that the options contradict (another --seed or --scene, a --data-dir, which a replay
/// never opens). A recording made on another level file is played all the same, with a warning.
std::optional<GamePlan> LoadGamePlan(const SessionOptions& options);
