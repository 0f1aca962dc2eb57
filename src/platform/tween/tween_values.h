#pragma once
// What each kind of tween reads when it starts and writes at a given progress (engine internal).
#include "platform/tween/tween_slot.h"

namespace tween_detail {
/// Reads the start value from the target (and, for look-at, finds the end rotation).
void CaptureStart(Slot& s);
/// Writes the value at raw progress `progress` in [0, 1] of one loop; the slot's ease is applied here.
void RenderValue(Slot& s, float progress);
/// Height above the straight path of a hop sequence at raw progress t: a parabola per hop.
float JumpArc(float t, int jumps, float power);
}  // namespace tween_detail
