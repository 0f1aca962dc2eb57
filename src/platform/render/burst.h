#pragma once
// The engine's stand-in for a particle system: a short burst of pieces that fly out from the
// centre, rise and fall back a little, and fade, over `duration` seconds from each time its object
// is switched on. The pieces are the object's direct children that carry a MeshRenderer; each
// flies out along the direction its object was placed in (its local position, flattened), so
// whoever builds the burst decides how many pieces there are and where they go.
#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/component.h"

class MeshRenderer;

/// The look of a burst, as a level sets it.
struct BurstSettings {
    /// Seconds from start to gone.
    float duration = 1.0f;
    /// How far the pieces get from the centre, sideways.
    float spread = 1.0f;
    /// How high the pieces go before they sink back.
    float rise = 1.0f;
    /// Scale of a piece at the start; pieces shrink to half of it by the end.
    float pieceSize = 0.25f;
};

class Burst final : public Component, public BurstSettings {
public:
    /// Finds the pieces (once; later children are not pieces).
    void Awake() override;
    /// Starts over from the centre.
    void OnEnable() override;
    void Update() override;

    /// Seconds since the burst started.
    float age() const { return age_; }

private:
    void Place();

    struct Piece {
        MeshRenderer* renderer;
        Vector3 direction;  // flat, unit length (or zero for a piece at the centre)
        float alpha;        // the piece's own alpha at full strength
    };
    std::vector<Piece> pieces_;
    float age_ = 0.0f;
};
