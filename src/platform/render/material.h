#pragma once
// A surface look. Plain data: copying a material makes an independent instance.
#include <string>

#include "platform/math/vector.h"

struct Material {
    std::string name;
    /// Multiplies the shape's own shading; alpha below 1 draws the object see-through.
    Color color = Color::white();
};
