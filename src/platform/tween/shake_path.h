#pragma once
// The path of a shake: offsets from the rest value at evenly spaced waypoints. The first and the last
// waypoint are zero, so a shake starts and ends exactly at rest. Each waypoint turns back from the
// previous one by 180 degrees give or take `randomness`, and with fade-out the offsets shrink
// linearly towards the end. The path is a pure function of its seed, so it is not stored: the two
// waypoints around the current time are regenerated each frame (a path has a few dozen points).
#include <cstdint>

#include "platform/math/vector.h"
#include "platform/tween/ease.h"

struct ShakePath {
    Vector3 strength{1, 1, 1};  // largest offset along each axis
    float randomness = 90.0f;   // degrees, 0..180
    std::uint32_t seed = 1;
    int segments = 2;           // waypoints are 0..segments
    bool fadeOut = true;

    /// Segments for a shake of `duration` seconds with `vibrato` oscillations per second.
    static int SegmentsFor(float duration, int vibrato);
    /// Offsets at waypoints i and i + 1 (0 <= i < segments).
    void Waypoints(int i, Vector3& a, Vector3& b) const;
    /// Offset at raw progress t in [0, 1]; `ease` shapes the motion within each segment.
    Vector3 OffsetAt(float t, Ease ease) const;
};
