#pragma once

/// Tuning of one way of moving, authored as a configuration asset: the character on foot uses one,
/// the boat another. Speed is world units per second at full stick; RotationSpeed is radians per
/// second and only the boat turns by it.
class PlayerConfiguration {
public:
    float speed = 0.0f;
    float rotationSpeed = 0.0f;

    float Speed() const { return speed; }
    float RotationSpeed() const { return rotationSpeed; }
};
