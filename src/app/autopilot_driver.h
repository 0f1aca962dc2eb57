#pragma once
// Connects the autopilot to a running level: finds the level's places and things once, reads the
// autopilot's Sight from the scene every frame and hands back the stick direction it chose.
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autopilot.h"

class World;

class AutopilotDriver {
public:
    explicit AutopilotDriver(World& world);
    ~AutopilotDriver();

    /// The stick direction for the coming frame; zero while the scene holds no level to play.
    Vector2 Steer(double now);
    /// {"phase", "trips"} for the report; null when no level was found.
    nlohmann::ordered_json State() const;

private:
    bool Connect();
    void Look(Autopilot::Sight& sight);

    World& world_;
    std::unique_ptr<Autopilot> autopilot_;
    bool searched_ = false;
    std::vector<Vector2> freeFish_;
};
