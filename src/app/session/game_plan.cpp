#include "app/session/game_plan.h"

#include <cstdio>

const char* GamePlan::steering() const {
    if (script) return "script";
    return autopilot ? "autopilot" : nullptr;
}

std::optional<GamePlan> LoadGamePlan(const SessionOptions& options) {
    try {
        GamePlan plan;
        if (!options.inputPath.empty()) plan.script = InputScript::Load(options.inputPath);
        plan.level = LoadGameLevel(options.levelPath.empty() ? DefaultLevelPath() : std::filesystem::path(options.levelPath));
        plan.autopilot = options.autopilot && !plan.script;
        plan.seed = options.seed;
        plan.scene = options.scene;
        return plan;
    } catch (const JsonError& e) {  // the script or the level
        std::fprintf(stderr, "tidepaws: %s\n", e.what());
    }
    return std::nullopt;
}
