#include "app/session/game_session.h"

#include <chrono>
#include <stdexcept>

#include "app/autopilot/autopilot_driver.h"
#include "app/session/catch_log.h"
#include "app/session/game_plan.h"
#include "app/session/game_probe.h"
#include "app/session/input_recorder.h"
#include "app/session/input_replay.h"
#include "app/session/sales_log.h"
#include "app/session/timeline_log.h"
#include "framework/bootstrap.h"
#include "framework/camera_installer.h"
#include "level/level_scene.h"
#include "platform/input/input.h"
#include "platform/input/joystick.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"

namespace {
IStoredSettings& RequiredStore(IStoredSettings* store) {
    if (!store) throw std::invalid_argument("GameSession needs a store for the stored settings");
    return *store;
}
}  // namespace

GameSession::GameSession(const GamePlan& plan, const ShellBackends& backends)
    : plan_(plan),
      backends_(backends),
      analytics_(backends.analytics),
      audio_(backends.audio),
      recorder_(plan.record ? std::make_unique<InputRecorder>(RequiredStore(backends.store)) : nullptr),
      saves_(recorder_ ? recorder_->save() : RequiredStore(backends.store)) {
    world_ = std::make_unique<World>();
    World::CurrentScope current(*world_);
    WireServices();
    BuildGameScene(*world_, plan_.level, plan_.scene);
    sales_ = std::make_unique<SalesLog>(*world_);
    catches_ = std::make_unique<CatchLog>(*world_);
    timeline_ = std::make_unique<TimelineLog>(*world_, sales_->sales(), &plan_.level.data, plan_.timelineEvery);
    FollowGame();
    if (plan_.autopilot) autopilot_ = std::make_unique<AutopilotDriver>(*world_, &plan_.level.data);
    if (plan_.replay) replay_ = std::make_unique<InputReplay>(*plan_.replay);
}

GameSession::~GameSession() {
    world_.reset();  // before the backends it speaks to
    replay_.reset();
    autopilot_.reset();
    timeline_.reset();
    catches_.reset();
    sales_.reset();
}

// Every service the game reaches, in this one place.
void GameSession::WireServices() {
    Services& services = world_->services();
    services.storedSettings = &saves_;
    services.analytics = &analytics_;
    services.haptics = backends_.haptics ? backends_.haptics : &haptics_;
    if (backends_.browser) services.webBrowser = backends_.browser;
    services.audio = &audio_;
    Random::InitState(plan_.seed);
}

// Frames of one length (the headless shell's, a screenshot's) start at k x dt, as input scripts
// count time, with no sum to drift; a window's frames follow the wall clock and add up.
double GameSession::FrameStart() const { return uniformFrames_ ? static_cast<double>(frames_) * firstDt_ : elapsed_; }

const std::vector<SaleRecord>& GameSession::sales() const { return sales_->sales(); }

void GameSession::FollowGame() {
    sales_->Follow();
    catches_->Follow();
    timeline_->Follow();
    if (const auto* damaged = world_->FindContext<Tolvar::DamagedRecords>())
        for (std::size_t i = damaged_.size(); i < damaged->found.size(); ++i) damaged_.push_back(damaged->found[i]);
    const Tolvar::Bootstrap* game = Tolvar::Bootstrap::Instance();
    if (game == viewedGame_) return;
    viewedGame_ = game;  // a scene loaded anew (a restart) is built without the session's touches
    if (!game) return;
    if (debugActionsShown_) ApplyDebugActions();
}

Vector2 GameSession::PlannedStick(double time) {
    if (plan_.script) return plan_.script->DirectionAt(time, scriptCursor_);
    return autopilot_->Steer(time);
}

void GameSession::RunFrame(float dt) {
    const auto begin = std::chrono::steady_clock::now();
    World::CurrentScope current(*world_);  // the steering and the sales look at this game
    const bool steered = plan_.script || autopilot_;
    if (replay_) replay_->Feed(*this, frames_);
    else if (steered) world_->input().QueueStick(PlannedStick(FrameStart()));
    world_->Step(dt);
    if (recorder_) recorder_->NoteFrame(*world_, dt);

    if (frames_ == 0) firstDt_ = dt;
    uniformFrames_ = uniformFrames_ && dt == firstDt_;
    elapsed_ += dt;
    ++frames_;
    saves_.Tick(elapsed_);
    FollowGame();
    if (frames_ == 1 && steered && !world_->FindFirst<Joystick>())
        Log::Warning("INPUT: the scene has no joystick; the script or autopilot has nothing to steer");
    stats_.Add(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
}

void GameSession::SetScreenSize(int width, int height) {
    World::CurrentScope current(*world_);  // the fitting reads this game's screen
    Input& input = world_->input();
    if (width <= 0 || height <= 0 || (width == input.screenWidth() && height == input.screenHeight())) return;
    input.SetScreenSize(width, height);
    if (recorder_) recorder_->NoteScreen(width, height);
    // Before the game has started the installers have remembered no camera; their first fitting
    // at start-up sees this size.
    for (Tolvar::CameraInstaller* fitting : world_->FindAll<Tolvar::CameraInstaller>())
        if (!fitting->fovDictionary.empty()) fitting->Resize();
}

void GameSession::ShowDebugActions(bool shown) {
    if (recorder_ && shown != debugActionsShown_) recorder_->NoteDebugView(shown);
    debugActionsShown_ = shown;
    ApplyDebugActions();
}

void GameSession::ApplyDebugActions() {
    const LevelScene* level = LevelScene::Find(*world_);
    if (level && level->handles.debugActions) level->handles.debugActions->SetActive(debugActionsShown_);
}

std::string GameSession::FinishSaving() {
    // Save, not only Flush: the store may hold what no write has failed for (a file deleted under it).
    saves_.Save();
    if (saves_.saving()) return {};
    return "progress made since saving stopped is not saved: " + saves_.unwritable() + " (" + saves_.error() + ")";
}

std::string GameSession::RecordingText() const {
    if (!recorder_) return {};
    InputRecording rec = recorder_->Recording();
    rec.level = plan_.level.label;
    rec.levelCrc32 = plan_.level.crc32;
    rec.seed = plan_.seed;
    rec.scene = plan_.scene;
    return InputRecordingText(rec);
}

ReportJson GameSession::Report(float dt, float seconds, const char* shellInput) const {
    World::CurrentScope current(*world_);
    RunDescription run;
    run.level = plan_.level.label;
    run.seed = plan_.seed;
    run.dt = dt;
    run.seconds = seconds;
    run.input = plan_.steering() ? plan_.steering() : shellInput;
    run.frames = frames_;
    run.simulatedTime = world_->time();
    const ReportJson autopilot = autopilot_ ? autopilot_->State() : ReportJson(nullptr);
    const ReportJson timeline = timeline_->Json();
    // Pulses that went to a device were felt there; only those the session kept are reported.
    const RecordingHaptics* haptics = backends_.haptics ? nullptr : &haptics_;
    return MakeReport(run, ReadGame(*world_),
                      {&analytics_, haptics, &audio_.counts(), &sales_->sales(), catches_.get(), &stats_, autopilot_ ? &autopilot : nullptr,
                       &timeline});
}
