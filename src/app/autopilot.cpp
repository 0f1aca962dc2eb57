/*
 * Stores the world, which must outlive it, and steers with a value-initialised Vector2.
 */
#include "app/autopilot.h"

#include "platform/scene/world.h"

Autopilot::Autopilot(World& world) : world_(world) {}

Vector2 Autopilot::Steer() { return {}; }
