#pragma once
#include "platform/math/vector.h"
#include "platform/scene/component.h"

/// The picture over an animal that pops up while it goes for a fish. It starts shrunk to nothing.
class ShowFishLookerImage : public Component {
public:
    static constexpr float kPopSeconds = 0.6f;

    /// The picture's local scale when shown (set in the level data).
    Vector3 scale{1, 1, 1};

    void Awake() override;
    /// Grows the picture to `scale`.
    void Show();
    /// Shrinks it to nothing.
    void Hide();
};
