#pragma once
// One game, as every shell runs it: the level's scene in a world of its own, the services wired
// around it, the sales and design events it makes kept for the report, and the stick steered by
// the plan's script or autopilot, one frame at a time.
//
// The shell owns the rest: the window or the lack of one, the clock that decides each frame's
// length, its own input (fed to world().input() before RunFrame) and the backends of its platform.
// `tidepaws play` and `tidepaws sim` differ in nothing else.
#include <memory>
#include <string>

#include "app/session/frame_stats.h"
#include "app/session/recording_services.h"
#include "app/session/report.h"
#include "framework/save/stored_record.h"
#include "platform/math/vector.h"
#include "platform/storage/retrying_stored_settings.h"

class AutopilotDriver;
class CatchLog;
class InputRecorder;
class InputReplay;
struct GamePlan;
class IAudio;
class IStoredSettings;
class IWebBrowser;
class SalesLog;
class TimelineLog;
class World;
namespace Tolvar {
class Bootstrap;
}

/// What the shell lends the game: its platform's backends. Not owned; they outlive the session.
struct ShellBackends {
    /// Where stored settings live (required). The game reaches it through the session's
    /// RetryingStoredSettings, so a write it refuses for its medium waits and is tried again.
    IStoredSettings* store = nullptr;
    /// Where design events go besides the report (the analytics file); may be nullptr.
    IAnalytics* analytics = nullptr;
    /// The device that plays haptic pulses; nullptr when there is none, and the session keeps
    /// the pulses for the report instead.
    IHaptics* haptics = nullptr;
    /// The device that plays sounds; nullptr when there is none (the session still counts them).
    IAudio* audio = nullptr;
    /// What opens web addresses; nullptr when the shell has nothing to open them with (the
    /// world's own browser then refuses, with a warning).
    IWebBrowser* browser = nullptr;
};

class GameSession {
public:
    /// Gives the world its backends, seeds its random numbers and builds the scene. `plan` must
    /// outlive the session. Sessions share nothing: several can run side by side.
    GameSession(const GamePlan& plan, const ShellBackends& backends);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Feeds the plan's stick for this moment to the world's input (or, replaying a recording, all
    /// it recorded for this frame), then runs one frame of `dt` and times it. A replay's shell
    /// passes the recorded lengths (plan.replay->frames), frame by frame.
    void RunFrame(float dt);

    /// The screen the game draws to, in pixels: when it changes (a window resized, a phone
    /// turned), the cameras are fitted to it again. Non-positive sizes are ignored.
    void SetScreenSize(int width, int height);
    /// Shows or hides the scene's debug buttons (the shell's F3 overlay), in this game and in any
    /// the scene loads anew.
    void ShowDebugActions(bool shown);

    World& world() { return *world_; }
    const World& world() const { return *world_; }
    long long frames() const { return frames_; }
    const FrameStats& frameStats() const { return stats_; }
    /// What the game saves, on its way to the shell's store: saving() turns false while the store
    /// takes no writes, and unwritable() says why (for the notice on screen).
    const RetryingStoredSettings& saves() const { return saves_; }
    /// The saved records the game could not read and started afresh instead (progress, tutorial,
    /// items demo), each once, in the order found: every shell tells the player of them (the
    /// window's notice, the page's, a line on stderr after a sim's report). The copy of each is
    /// kept under its damagedKey. Empty while every save read well.
    const std::vector<Tolvar::DamagedRecord>& damagedSaves() const { return damaged_; }
    /// At the end of a run: writes out what waits to be saved and saves the store. Returns "" when
    /// everything the game saved is stored, else one line saying that progress was lost and why.
    std::string FinishSaving();
    /// Every sale so far, as the shops announced them.
    const std::vector<SaleRecord>& sales() const;
    /// With plan.record: the recording of the session so far, a version 2 input script
    /// (docs/input-script.md); "" otherwise. Make it after the report: the values the report reads
    /// from the save belong to the start the replay needs.
    std::string RecordingText() const;
    /// Forgets the frame timings so far (the benchmark skips the start-up frames).
    void ResetFrameStats() { stats_ = FrameStats(); }

    /// The report of the run so far. `dt` and `seconds` are what the shell was asked for;
    /// `shellInput` names the input when the plan steers nothing ("none", "window").
    ReportJson Report(float dt, float seconds, const char* shellInput) const;

private:
    void WireServices();
    /// After the scene is built and after every frame: follows the game the scene holds now.
    void FollowGame();
    void ApplyDebugActions();
    double FrameStart() const;
    Vector2 PlannedStick(double time);

    const GamePlan& plan_;
    ShellBackends backends_;
    RecordingAnalytics analytics_;
    RecordingHaptics haptics_;
    RecordingAudio audio_;
    // Made before saves_, which writes through it while recording.
    std::unique_ptr<InputRecorder> recorder_;
    RetryingStoredSettings saves_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SalesLog> sales_;
    std::unique_ptr<CatchLog> catches_;
    std::unique_ptr<TimelineLog> timeline_;
    std::unique_ptr<AutopilotDriver> autopilot_;
    std::unique_ptr<InputReplay> replay_;
    size_t scriptCursor_ = 0;
    // The game whose scene got the session's touches (the debug buttons shown or hidden).
    const Tolvar::Bootstrap* viewedGame_ = nullptr;
    bool debugActionsShown_ = false;
    FrameStats stats_;
    long long frames_ = 0;
    std::vector<Tolvar::DamagedRecord> damaged_;
    // The run's clock: where the next frame starts (see FrameStart).
    double elapsed_ = 0;
    float firstDt_ = 0;
    bool uniformFrames_ = true;
};
