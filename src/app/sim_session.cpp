/*
 * Builds a world from a level, steers and steps it at a fixed time step, and gathers what the
 * report needs. The constructor connects the services and seeds the random numbers before it
 * builds the scene, and each frame then goes from steering to world step to sales. Code that works
 * on the game first makes this session's world the current one for its scope. The frame counter is
 * also the clock for steering.
 */
#include "app/sim_session.h"

#include <chrono>
#include <stdexcept>

#include "app/autopilot_driver.h"
#include "app/game_level.h"
#include "app/input_script.h"
#include "app/sales_recorder.h"
#include "platform/input/joystick.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"

SimSession::SimSession(const SimSetup& setup) : setup_(setup), analytics_(setup.analyticsFile) {
    if (!setup_.level) throw std::invalid_argument("SimSession needs a level");
    world_ = std::make_unique<World>();
    World::CurrentScope current(*world_);
    Services& services = world_->services();
    services.analytics = &analytics_;
    services.haptics = &haptics_;
    if (setup_.storedSettings) services.storedSettings = setup_.storedSettings;
    // Seeded before the scene is built, so random draws made during the build follow the seed too.
    Random::InitState(setup_.seed);
    BuildGameScene(*world_, *setup_.level);
    sales_ = std::make_unique<SalesRecorder>(*world_);
    if (setup_.autopilot && !setup_.script) autopilot_ = std::make_unique<AutopilotDriver>(*world_, &setup_.level->data);
}

// The autopilot and the sales recorder were built on the world, so they go before it.
SimSession::~SimSession() {
    autopilot_.reset();
    sales_.reset();
    world_.reset();  // before the backends it speaks to
}

// Time is the frame count times dt, not a running sum, so rounding errors do not pile up: frame 90
// at 1/60 s is about 1.5 s. With neither script nor autopilot the stick gets a default vector.
Vector2 SimSession::SteeringNow() {
    if (setup_.script) return setup_.script->DirectionAt(static_cast<double>(frames_) * setup_.dt, scriptCursor_);
    if (autopilot_) return autopilot_->Steer(static_cast<double>(frames_) * setup_.dt);
    return {};
}

void SimSession::RunFrame() {
    const auto begin = std::chrono::steady_clock::now();
    World::CurrentScope current(*world_);  // the steering and the sales look at this game
    // The stick may come to life with the scene's first frame; look once before it and once after.
    if (!joystick_ && !joystickSearched_) {
        joystick_ = world_->FindFirst<Joystick>();
        // A miss at frame 0 leaves the search open; a second miss, at frame 1, closes it, so later
        // frames do not search the scene again.
        if (!joystick_ && frames_ > 0) {
            joystickSearched_ = true;
            if (setup_.script || autopilot_) Log::Warning("SIM: the scene has no joystick; the input has nothing to steer");
        }
    }
    // Set before the step, so the frame about to run sees this moment's direction.
    if (joystick_) joystick_->SetScripted(SteeringNow());
    world_->Step(setup_.dt);
    sales_->AfterFrame();
    ++frames_;
    const auto end = std::chrono::steady_clock::now();
    stats_.Add(std::chrono::duration<double, std::micro>(end - begin).count());
}

ReportJson SimSession::Report(RunDescription run) const {
    World::CurrentScope current(*world_);
    run.frames = frames_;
    run.simulatedTime = world_->time();
    const ReportJson autopilot = autopilot_ ? autopilot_->State() : ReportJson(nullptr);
    return MakeReport(run, *world_, {&analytics_, &haptics_, &sales_->sales(), &stats_, autopilot_ ? &autopilot : nullptr});
}
