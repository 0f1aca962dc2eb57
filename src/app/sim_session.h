#pragma once
// One headless game: the scene of a level in a world of its own with the recording services as
// its backends, and a joystick driven by a script or the autopilot, advanced one fixed frame at a
// time. Sessions do not share anything: several can run side by side.
// `tidepaws sim` runs one to the end; the benchmark runs one and times its frames.
#include <memory>
#include <vector>

#include "app/frame_stats.h"
#include "app/recording_services.h"
#include "app/report.h"
#include "platform/math/vector.h"

class AutopilotDriver;
struct GameLevel;
class InputScript;
class IStoredSettings;
class Joystick;
class SalesRecorder;
class World;

struct SimSetup {
    /// The level to build (required).
    const GameLevel* level = nullptr;
    float dt = 1.0f / 60.0f;
    int seed = 0;
    /// Steers the joystick when set (not owned; must outlive the session).
    const InputScript* script = nullptr;
    /// Steers the joystick with the autopilot (ignored when a script is given).
    bool autopilot = false;
    /// Where design events go besides the report (the analytics.jsonl file); may be nullptr.
    IAnalytics* analyticsFile = nullptr;
    /// Where progress is stored (the settings database); nullptr keeps it in the world's memory.
    IStoredSettings* storedSettings = nullptr;
};

class SimSession {
public:
    /// Gives the world its backends, seeds its random engine and builds the scene.
    explicit SimSession(const SimSetup& setup);
    ~SimSession();
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    /// Steers the joystick for this moment, then runs one frame of `dt` and times it.
    void RunFrame();

    long long frames() const { return frames_; }
    World& world() { return *world_; }
    const FrameStats& frameStats() const { return stats_; }
    /// Forgets the frame timings so far (the benchmark skips the start-up frames).
    void ResetFrameStats() { stats_ = FrameStats(); }

    /// The report of the run so far; `run` gives what was asked for, the session fills in the rest.
    ReportJson Report(RunDescription run) const;

private:
    Vector2 SteeringNow();

    SimSetup setup_;
    RecordingAnalytics analytics_;
    RecordingHaptics haptics_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SalesRecorder> sales_;
    std::unique_ptr<AutopilotDriver> autopilot_;
    Joystick* joystick_ = nullptr;
    bool joystickSearched_ = false;
    size_t scriptCursor_ = 0;
    FrameStats stats_;
    long long frames_ = 0;
};
