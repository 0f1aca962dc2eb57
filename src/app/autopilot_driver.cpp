/*
 * Asks the autopilot for a stick direction, and answers with a zero one while there is no
 * autopilot to ask.
 */
#include "app/autopilot_driver.h"

#include "platform/scene/world.h"

AutopilotDriver::AutopilotDriver(World& world) : world_(world) { freeFish_.reserve(512); }
AutopilotDriver::~AutopilotDriver() = default;

bool AutopilotDriver::Connect() {
    searched_ = true;
    return false;
}

void AutopilotDriver::Look(Autopilot::Sight& sight) { sight.freeFish = &freeFish_; }

Vector2 AutopilotDriver::Steer(double now) {
    // Connect sets searched_, so a search that found nothing is not repeated every frame.
    if (!autopilot_ && (searched_ || !Connect())) return {};
    Autopilot::Sight sight;
    Look(sight);
    return autopilot_->Decide(sight, now);
}

nlohmann::ordered_json AutopilotDriver::State() const {
    if (!autopilot_) return nullptr;
    return {{"phase", Autopilot::PhaseName(autopilot_->phase())}, {"trips", autopilot_->trips()}};
}
