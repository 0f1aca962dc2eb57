/*
 * Builds the plan of a run from the options and the files they name. LoadGamePlan reads the input
 * file first, then the level, then copies the options in; FitsTheRecording comes last, checks a
 * replay against them and overrides seed and scene. Both report on stderr, and a plan that fails
 * comes back as nullopt, so the caller gets a complete plan or none.
 */
#include "app/session/game_plan.h"

#include <cstdio>

#include "app/session/script_file.h"

namespace {
const char* SceneName(GameScene scene) { return scene == GameScene::ItemsDemo ? "items-demo" : "harbour"; }

// A recording brings its seed and scene; the command line may repeat them but not change them,
// and a replay starts from the save it recorded, never from a data directory's.
bool FitsTheRecording(const InputRecording& rec, const SessionOptions& options, GamePlan& plan) {
    const std::string file = options.inputPath;
    if (rec.seed && options.seedGiven && *rec.seed != options.seed) {
        std::fprintf(stderr, "tidepaws: %s was recorded with --seed %d; leave --seed out or give that one\n", file.c_str(), *rec.seed);
        return false;
    }
    if (rec.scene && options.sceneGiven && *rec.scene != options.scene) {
        std::fprintf(stderr, "tidepaws: %s was recorded in the scene %s; leave --scene out or give that one\n", file.c_str(),
                     SceneName(*rec.scene));
        return false;
    }
    if (!options.dataDir.empty()) {
        std::fprintf(stderr,
                     "tidepaws: %s is a recording: its replay starts from the save it recorded, in memory, and opens no data "
                     "directory; leave --data-dir out\n",
                     file.c_str());
        return false;
    }
    // Reached only once the refusals above are ruled out. A recording without a seed or scene
    // leaves the option's value in the plan.
    if (rec.seed) plan.seed = *rec.seed;
    if (rec.scene) plan.scene = *rec.scene;
    // An empty label or absent checksum in the recording is not compared. The same label with
    // another CRC-32 still warns, as the file's bytes differ.
    const bool otherLevel = (!rec.level.empty() && rec.level != plan.level.label) || (rec.levelCrc32 && *rec.levelCrc32 != plan.level.crc32);
    if (otherLevel)
        std::fprintf(stderr,
                     "tidepaws: warning: %s was recorded on the level %s (CRC-32 %u), and this run plays %s (CRC-32 %u): the replay "
                     "may not play the same game\n",
                     file.c_str(), rec.level.c_str(), rec.levelCrc32.value_or(0), plan.level.label.c_str(), plan.level.crc32);
    return true;
}
}  // namespace

const char* GamePlan::steering() const {
    if (script) return "script";
    if (replay) return "replay";
    return autopilot ? "autopilot" : nullptr;
}

std::optional<GamePlan> LoadGamePlan(const SessionOptions& options) {
    try {
        GamePlan plan;
        if (!options.inputPath.empty()) {
            ScriptFile input = LoadScriptFile(options.inputPath);
            plan.script = std::move(input.script);
            plan.replay = std::move(input.recording);
        }
        plan.level = LoadGameLevel(options.levelPath.empty() ? DefaultLevelPath() : std::filesystem::path(options.levelPath));
        // A steering file wins over the autopilot flag, which is dropped without a message.
        plan.autopilot = options.autopilot && !plan.script && !plan.replay;
        plan.record = !options.recordPath.empty();
        plan.seed = options.seed;
        plan.scene = options.scene;
        plan.timelineEvery = options.timelineEvery;
        // Needs the level, seed and scene already in the plan: it compares the first and
        // overwrites the other two.
        if (plan.replay && !FitsTheRecording(*plan.replay, options, plan)) return std::nullopt;
        return plan;
    } catch (const JsonError& e) {  // the script or the level
        std::fprintf(stderr, "tidepaws: %s\n", e.what());
    }
    return std::nullopt;
}
