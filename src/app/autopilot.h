#pragma once
// Plays the round through the joystick alone: it reads the scene to decide where to steer, but
// acts only by setting the stick's direction.
#include "platform/math/vector.h"

class World;

class Autopilot {
public:
    explicit Autopilot(World& world);

    /// The stick direction for the coming frame.
    Vector2 Steer();
    /// What it is doing now, for the overlay and the report.
    const char* phase() const { return "idle"; }

private:
    World& world_;
};
