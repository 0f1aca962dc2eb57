/*
 * Overwrites the object's whole world pose from its target, so turns or moves made elsewhere don't
 * last.
 */
#include "feedback/lie_on_water.h"

#include "platform/scene/transform.h"

void LieOnWater::Place() {
    static const Quaternion kFlat = Quaternion::Euler(90.0f, 0.0f, 0.0f);
    if (!target) return;
    const Vector3 under = target->position();
    transform().SetPositionAndRotation({under.x, height, under.z}, kFlat);
}
