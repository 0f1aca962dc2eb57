#pragma once
// Short-lived marks on the water that the renderer leaves itself, with nothing in the scene behind
// them: puffs of foam along a wake and the rings of a splash. A fixed number live at once; a new
// one takes the place of the oldest, so they never allocate.
#include <array>

#include "platform/math/vector.h"
#include "platform/render/decal_instance.h"

class SurfaceEffects {
public:
    /// A puff of foam at `position` (on the water), drifting sideways at `drift` units a second,
    /// growing from `size` to twice that across as it fades. `strength` is its starting opacity.
    void Foam(Vector3 position, Vector3 drift, float size, float strength, double now);
    /// A splash where something leaves the water: two rings spreading from `position`.
    void Splash(Vector3 position, float size, double now);

    /// Appends a decal for every mark still alive at `now` to `out` (a list that keeps its
    /// capacity: room for every mark is reserved once).
    template <class List>
    void Emit(double now, List& out) const {
        for (const Mark& m : marks_)
            if (m.life > 0.0f && now >= m.born && now < m.born + m.life) out.push_back(Decal(m, now));
    }

    static constexpr int kCapacity = 160;

private:
    struct Mark {
        Vector3 position, drift;
        double born = 0;
        float life = 0, size = 0, grow = 0, strength = 0, ring = 0;
    };
    void Add(const Mark& m);
    static DecalInstance Decal(const Mark& m, double now);

    std::array<Mark, kCapacity> marks_{};
    int next_ = 0;
};
