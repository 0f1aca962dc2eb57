#pragma once
#include "platform/math/vector.h"

/// The stick counts as released when its direction is zero by Vector2::Approximately, the equality of 2D
/// vectors (squared length below 9.9999994e-11). Walking, sailing and the player's transitions all
/// use this one test, so no state can see a direction that another calls released.
inline bool IsJoystickReleased(Vector2 direction) { return Vector2::Approximately(direction, Vector2::zero()); }
