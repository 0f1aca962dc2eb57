#pragma once
// What `tidepaws play` and `tidepaws sim` both take: the game to play, what steers it besides the
// shell's own input, where it is saved and where its report goes.
#include <string>

/// The scenes a run can open: the game's harbour, or the items demo (build index 1).
enum class GameScene { Harbour, ItemsDemo };

struct SessionOptions {
    /// The level file; empty means the shipped harbour level.
    std::string levelPath;
    /// Seed of the game's random numbers.
    int seed = 0;
    /// --seed or --scene was given (a recording has its own, which the command line may repeat but not change).
    bool seedGiven = false;
    bool sceneGiven = false;
    /// A joystick script (docs/input-script.md); empty: no script.
    std::string inputPath;
    /// Steer with the autopilot instead of a script.
    bool autopilot = false;
    /// Where stored settings and analytics go; empty: the usual data directory.
    std::string dataDir;
    /// When set: the report is written to this file when the run ends.
    std::string reportPath;
    /// When set: the session is recorded, and the recording (a version 2 input script) written to
    /// this file when the run ends.
    std::string recordPath;
    /// Game seconds between two samples of the report's timeline.
    float timelineEvery = 10.0f;
    /// Game seconds to run; negative: until the window closes (play only).
    float seconds = -1.0f;
    /// The scene the run opens.
    GameScene scene = GameScene::Harbour;
};
