#pragma once
// Tweens for game code: the engine calls of the current world's tween engine.
//
//   Tween::Move(transform(), target, 2.0f);                           // out-quad unless told otherwise
//   Tween::LocalJump(item, Vector3::zero(), 1.4f, 1, 0.3f).OnComplete([this] { Landed(); });
//   Sequence seq = Tween::NewSequence();
//   seq.Append(Tween::Move(body, dip, 0.4f)).Join(Tween::LookAt(body, dip, 0.4f))
//      .Append(Tween::DelayedCall(0.03f, [] {}))
//      .OnComplete([this] { isReadyToLeave = true; });
//   Tween::Kill(&player);                                              // without completing
//
// Colours, alphas and fill amounts are tweened through a pointer to the value; the component that
// owns the value should SetTarget(this) so that destroying its object kills the tween.
#include "platform/scene/world.h"
#include "platform/tween/tween_engine.h"

namespace Tween {
inline TweenEngine& Engine() { return World::Current().tweens(); }

inline TweenHandle Move(Transform& t, Vector3 end, float duration) { return Engine().Move(t, end, duration); }
inline TweenHandle LocalMove(Transform& t, Vector3 end, float duration) { return Engine().LocalMove(t, end, duration); }
inline TweenHandle Jump(Transform& t, Vector3 end, float jumpPower, int numJumps, float duration) {
    return Engine().Jump(t, end, jumpPower, numJumps, duration);
}
inline TweenHandle LocalJump(Transform& t, Vector3 end, float jumpPower, int numJumps, float duration) {
    return Engine().LocalJump(t, end, jumpPower, numJumps, duration);
}
inline TweenHandle Rotate(Transform& t, Quaternion end, float duration) { return Engine().Rotate(t, end, duration); }
inline TweenHandle Rotate(Transform& t, Vector3 endEuler, float duration) { return Engine().Rotate(t, endEuler, duration); }
inline TweenHandle LocalRotate(Transform& t, Quaternion end, float duration) { return Engine().LocalRotate(t, end, duration); }
inline TweenHandle LocalRotate(Transform& t, Vector3 endEuler, float duration) {
    return Engine().LocalRotate(t, endEuler, duration);
}
inline TweenHandle LookAt(Transform& t, Vector3 worldPoint, float duration, Vector3 up = Vector3::up()) {
    return Engine().LookAt(t, worldPoint, duration, up);
}
inline TweenHandle Scale(Transform& t, Vector3 end, float duration) { return Engine().Scale(t, end, duration); }
inline TweenHandle Scale(Transform& t, float end, float duration) { return Engine().Scale(t, {end, end, end}, duration); }
inline TweenHandle ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                                 bool snapping = false, bool fadeOut = true) {
    return Engine().ShakePosition(t, duration, strength, vibrato, randomness, snapping, fadeOut);
}
inline TweenHandle ShakePosition(Transform& t, float duration, float strength = 1.0f, int vibrato = 10,
                                 float randomness = 90.0f, bool snapping = false, bool fadeOut = true) {
    return Engine().ShakePosition(t, duration, {strength, strength, strength}, vibrato, randomness, snapping, fadeOut);
}
inline TweenHandle ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                              bool fadeOut = true) {
    return Engine().ShakeScale(t, duration, strength, vibrato, randomness, fadeOut);
}
inline TweenHandle ShakeScale(Transform& t, float duration, float strength = 1.0f, int vibrato = 10,
                              float randomness = 90.0f, bool fadeOut = true) {
    return Engine().ShakeScale(t, duration, {strength, strength, strength}, vibrato, randomness, fadeOut);
}

inline TweenHandle ColorTo(Color* color, Color end, float duration) { return Engine().ColorTo(color, end, duration); }
inline TweenHandle Fade(Color* color, float endAlpha, float duration) { return Engine().Fade(color, endAlpha, duration); }
inline TweenHandle FloatTo(float* value, float end, float duration) { return Engine().FloatTo(value, end, duration); }
template <class Getter, class Setter>
TweenHandle To(Getter&& getter, Setter&& setter, float end, float duration) {
    return Engine().To(std::forward<Getter>(getter), std::forward<Setter>(setter), end, duration);
}
template <class Getter, class Setter>
TweenHandle To(Getter&& getter, Setter&& setter, Vector3 end, float duration) {
    return Engine().To(std::forward<Getter>(getter), std::forward<Setter>(setter), end, duration);
}

/// Calls back after `delay` seconds, counting unscaled time unless told otherwise.
template <class F>
TweenHandle DelayedCall(float delay, F&& callback, bool ignoreTimeScale = true) {
    return Engine().DelayedCall(delay, std::forward<F>(callback), ignoreTimeScale);
}
inline Sequence NewSequence() { return Engine().NewSequence(); }

/// Kills the running tweens of `target` (not those inside sequences). Returns how many.
inline int Kill(const void* target, bool complete = false) { return Engine().Kill(target, complete); }
inline int Kill(Transform& t, bool complete = false) { return Engine().Kill(&t, complete); }
inline bool IsTweening(const void* target) { return Engine().IsTweening(target); }
inline void KillAll() { Engine().KillAll(); }
}  // namespace Tween
