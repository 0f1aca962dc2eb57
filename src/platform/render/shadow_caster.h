#pragma once
// Marks an object whose shapes cast a round soft shadow on the ground or water below them. Physics
// bodies cast one without it (the character, the boat, fish, animals); this is for anything else
// that should look as if it stood on something.
#include "platform/scene/component.h"

class ShadowCaster final : public Component {
public:
    /// How dark the shadow is, 0 to 1, times the usual darkness.
    float strength = 1.0f;
};
