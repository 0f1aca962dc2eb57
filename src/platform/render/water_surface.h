#pragma once
// Marks a rectangle of animated water, centred on its object, lying in its object's x/z plane.
// The renderer moves its vertices in gentle waves over time; the surface stays flat for physics.
#include "platform/math/vector.h"
#include "platform/scene/component.h"

/// The size and look of a water surface. A base of WaterSurface, so one assignment sets them all.
struct WaterSurfaceSettings {
    /// Extent in world units along x and z.
    Vector2 size{40.0f, 40.0f};
    /// Colour of open water; the crests are drawn a little lighter.
    Color color{0.16f, 0.62f, 0.86f, 1.0f};
    /// Crest colour mixed in at the top of the waves.
    Color crestColor{0.55f, 0.9f, 0.98f, 1.0f};
    /// Height of a wave crest above the rest level, in world units.
    float waveHeight = 0.12f;
    /// Distance between crests, in world units.
    float waveLength = 5.0f;
    /// How fast the waves travel, in world units per second.
    float waveSpeed = 1.2f;
};

class WaterSurface final : public Component, public WaterSurfaceSettings {};
