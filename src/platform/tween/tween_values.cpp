/*
 * Reads a tween's start value from its target and later writes the blended value back, with the
 * slot's kind choosing which union member is used. CaptureStart has to run before RenderValue,
 * which blends from the stored start and does not read it from the target again. Sequences and
 * callbacks carry no value of their own, so both functions pass over them.
 */
#include "platform/tween/tween_values.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/transform.h"

namespace tween_detail {
namespace {
// Written as a blend so that both ends are exact: t = 1 gives b, not a + (b - a).
float Blend(float a, float b, float t) { return a * (1.0f - t) + b * t; }
Vector3 Blend(Vector3 a, Vector3 b, float t) { return a * (1.0f - t) + b * t; }
Color Blend(Color a, Color b, float t) {
    return {Blend(a.r, b.r, t), Blend(a.g, b.g, t), Blend(a.b, b.b, t), Blend(a.a, b.a, t)};
}
// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
Vector3 Snap(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
// Tests raw progress, not the eased value, so the exact end rotation is returned once the loop is
// over. Before that the unclamped slerp can follow an ease that leaves 0..1.
Quaternion Turn(const Slot& s, float progress, float eased) {
    if (progress >= 1.0f) return s.tr.qTo;
    return Quaternion::SlerpUnclamped(s.tr.qFrom, s.tr.qTo, eased);  // takes the shorter arc
}
}  // namespace

// Splits t into equal hops and runs u from 0 to 1 within the current one. With 2 jumps and power
// 3, t = 0.25 gives x = 0.5, u = 0.5 and the peak height 3; t = 0.5 gives j = 1, u = 0 and height
// 0, the landing between hops.
float JumpArc(float t, int jumps, float power) {
    // Written as a negated test so that a NaN t also gives 0.
    if (!(t > 0.0f) || t >= 1.0f || jumps < 1) return 0.0f;
    float x = t * static_cast<float>(jumps);
    int j = std::min(static_cast<int>(x), jumps - 1);
    float u = x - static_cast<float>(j);
    return power * 4.0f * u * (1.0f - u);
}

void CaptureStart(Slot& s) {
    TransformValues& tr = s.tr;
    switch (s.kind) {
        case Kind::Position:
        case Kind::Jump: tr.from = tr.transform->position(); break;
        case Kind::LocalPosition:
        case Kind::LocalJump:
        case Kind::ShakePosition: tr.from = tr.transform->localPosition(); break;
        case Kind::Rotation: tr.qFrom = tr.transform->rotation(); break;
        case Kind::LocalRotation: tr.qFrom = tr.transform->localRotation(); break;
        case Kind::LookAt: {
            tr.qFrom = tr.transform->rotation();
            Vector3 d = tr.to - tr.transform->position();
            // A point within about 1e-6 units of the object gives no usable direction, so the end
            // becomes the current rotation and the tween turns nowhere.
            tr.qTo = d.sqrMagnitude() > 1e-12f ? Quaternion::LookRotation(d, tr.up) : tr.qFrom;
            break;
        }
        case Kind::Scale:
        case Kind::ShakeScale: tr.from = tr.transform->localScale(); break;
        case Kind::ColorRGBA:
        case Kind::ColorAlpha: s.col.from = *s.col.color; break;
        case Kind::Float: s.fl.from = *s.fl.value; break;
        case Kind::GetSetFloat:
        case Kind::GetSetVector3: {
            // Whatever the getter leaves unwritten stays 0, and without a getter the tween starts
            // from 0.
            float v[3] = {0, 0, 0};
            if (s.getter) s.getter(v);
            s.gs.from = {v[0], v[1], v[2]};
            break;
        }
        case Kind::Sequence:
        case Kind::Callback: break;
    }
}

void RenderValue(Slot& s, float progress) {
    const float e = EaseValue(s.ease, progress);
    TransformValues& tr = s.tr;
    auto snapped = [&](Vector3 v) { return s.snapping ? Snap(v) : v; };
    switch (s.kind) {
        case Kind::Position: tr.transform->SetPosition(snapped(Blend(tr.from, tr.to, e))); break;
        case Kind::LocalPosition: tr.transform->SetLocalPosition(snapped(Blend(tr.from, tr.to, e))); break;
        case Kind::Jump:
        case Kind::LocalJump: {
            Vector3 v = Blend(tr.from, tr.to, e);
            // The arc takes raw progress while the path takes the eased value, so the ease does
            // not alter the timing of the hops.
            v.y += JumpArc(progress, tr.jumps, tr.jumpPower);
            // Snapping comes after the arc is added, so the hop height is rounded too.
            v = snapped(v);
            if (s.kind == Kind::Jump) tr.transform->SetPosition(v);
            else tr.transform->SetLocalPosition(v);
            break;
        }
        case Kind::Rotation:
        case Kind::LookAt: tr.transform->SetRotation(Turn(s, progress, e)); break;
        case Kind::LocalRotation: tr.transform->SetLocalRotation(Turn(s, progress, e)); break;
        case Kind::Scale: tr.transform->SetLocalScale(snapped(Blend(tr.from, tr.to, e))); break;
        case Kind::ShakePosition:
            // The shake gets raw progress and the ease itself instead of e; its offset is added to
            // the captured start, so offsets do not pile up from frame to frame.
            tr.transform->SetLocalPosition(snapped(tr.from + tr.shake.OffsetAt(progress, s.ease)));
            break;
        case Kind::ShakeScale: tr.transform->SetLocalScale(snapped(tr.from + tr.shake.OffsetAt(progress, s.ease))); break;
        case Kind::ColorRGBA: *s.col.color = Blend(s.col.from, s.col.to, e); break;
        // Writes alpha alone, so red, green and blue can be changed by others while the fade runs.
        case Kind::ColorAlpha: s.col.color->a = Blend(s.col.from.a, s.col.to.a, e); break;
        case Kind::Float: {
            float v = Blend(s.fl.from, s.fl.to, e);
            *s.fl.value = s.snapping ? std::round(v) : v;
            break;
        }
        case Kind::GetSetFloat:
        case Kind::GetSetVector3: {
            Vector3 v = snapped(Blend(s.gs.from, s.gs.to, e));
            // The setter gets a pointer to this local array, valid just for the call.
            float out[3] = {v.x, v.y, v.z};
            if (s.setter) s.setter(out);
            break;
        }
        case Kind::Sequence:
        case Kind::Callback: break;
    }
}

}  // namespace tween_detail
