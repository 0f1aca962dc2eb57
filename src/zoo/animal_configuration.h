#pragma once

/// How one animal moves, authored as a configuration asset.
class AnimalConfiguration {
public:
    /// Cap of the walking and swimming displacement per physics step: world units per step, not
    /// per second (0.1 is 5 units a second at 50 steps). Within 3.0 of the followed point the
    /// step is slowed by distance x step length, so it must be about 3.0 x the step length (0.06,
    /// what a level must give): a slower animal is pushed back out each time it reaches 3.0 and
    /// never comes within the 2.0 at which it stops.
    float speed = 0.1f;
    /// Turning: the per-step interpolation factor towards the wanted heading is this x step time.
    float speedRotation = 6.0f;
    /// Side of the square round the player's point in which the hunting state draws its fallback goal.
    float playerRadius = 3.0f;

    float Speed() const { return speed; }
    float SpeedRotation() const { return speedRotation; }
    float PlayerRadius() const { return playerRadius; }
};
