/*
 * Keeps marks in a ring buffer and works out each one's size, place and opacity from its age
 * alone, so nothing is updated between frames. Foam and Splash store marks through Add; Emit later
 * calls Decal on those within their lifetime.
 */
#include "platform/render/surface_effects.h"

#include <algorithm>

#include "platform/render/render_batches.h"

namespace {
constexpr float kFoamSeconds = 1.2f;
constexpr float kSplashSeconds = 0.75f;
constexpr Color kFoam{0.96f, 0.99f, 1.0f, 1.0f};
}  // namespace

void SurfaceEffects::Add(const Mark& m) {
    marks_[static_cast<size_t>(next_)] = m;
    next_ = (next_ + 1) % kCapacity;
}

void SurfaceEffects::Foam(Vector3 position, Vector3 drift, float size, float strength, double now) {
    Add({position, drift, now, kFoamSeconds, size, 1.0f, std::clamp(strength, 0.0f, 1.0f), 0.0f});
}

void SurfaceEffects::Splash(Vector3 position, float size, double now) {
    Add({position, {}, now, kSplashSeconds, size * 0.5f, 2.5f, 0.85f, 0.78f});
    // Born 0.12 s ahead: Emit skips the mark until then, so this smaller ring trails the first.
    Add({position, {}, now + 0.12, kSplashSeconds, size * 0.3f, 2.0f, 0.7f, 0.7f});
}

DecalInstance SurfaceEffects::Decal(const Mark& m, double now) {
    const float t = std::clamp(static_cast<float>((now - m.born) / m.life), 0.0f, 1.0f);
    // Growth starts fast and slows: at t = 0.5 this is 0.75, so foam of size 2 is already 3.5
    // across.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    const float across = m.size * (1.0f + m.grow * eased);
    const Vector3 at = m.position + m.drift * static_cast<float>(now - m.born);
    DecalInstance d{};
    d.model[0] = across;
    d.model[5] = 1.0f;
    d.model[10] = across;
    d.model[12] = at.x;
    d.model[13] = at.y;
    d.model[14] = at.z;
    d.model[15] = 1.0f;
    d.color = {kFoam.r, kFoam.g, kFoam.b, m.strength * (1.0f - t) * (1.0f - t)};
    d.shape[0] = m.ring;
    d.shape[1] = m.ring > 0.0f ? 0.18f : 0.55f;
    return d;
}
