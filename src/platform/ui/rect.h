/*
 * Describes a rectangle by one corner and its size; the far edges and centre are computed on
 * request, so they cannot fall out of step.
 */
#pragma once
#include "platform/math/vector.h"

/// An axis-aligned rectangle: (x, y) is the bottom-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    // Compares the floats exactly, so nearly equal rectangles differ.
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges included.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};
