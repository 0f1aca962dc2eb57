#pragma once
#include "platform/render/material.h"

/// How one kind of fish looks and swims: the zone level it needs to look active, its active and
/// inactive materials, and its swimming and turning speeds. An asset shared by every fish drawn
/// with it; a fish copies the materials into its renderers and never changes the asset.
class FishConfiguration {
public:
    int zoneLevel = 0;
    Material activeMaterial;
    Material inactiveMaterial;
    /// World units per second.
    float speed = 1.0f;
    /// Interpolation factor per second towards the swim direction.
    float speedRotation = 1.0f;

    int ZoneLevel() const { return zoneLevel; }
    const Material& ActiveMaterial() const { return activeMaterial; }
    const Material& InactiveMaterial() const { return inactiveMaterial; }
    float Speed() const { return speed; }
    float SpeedRotation() const { return speedRotation; }
};
