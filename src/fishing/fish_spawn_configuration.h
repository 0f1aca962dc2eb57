#pragma once
#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/world.h"

class FishConfiguration;
class Transform;

/// One spawn area of the water: a rectangle round `center` (width `radius` along world x, depth
/// `radius2` along world z), how many fish it starts with, the level of its fish, the fish
/// templates it may clone and the looks it may give them. Scene data; the spawner only reads it.
class FishSpawnConfiguration {
public:
    int amountFish = 0;
    /// Level of every fish of the area; also how an eaten fish finds the areas to refill.
    int fishLevel = 0;
    /// Centre of the area and parent of its fish.
    Transform* center = nullptr;
    float radius = 0.0f;
    float radius2 = 0.0f;
    /// Fish templates; each gets its own pool.
    std::vector<Prefab> fish;
    /// One is drawn for each new fish. The assets outlive the spawner.
    std::vector<const FishConfiguration*> fishConfigurations;

    int AmountFish() const { return amountFish; }
    int FishLevel() const { return fishLevel; }
    Transform* Center() const { return center; }
    float Radius() const { return radius; }
    float Radius2() const { return radius2; }
    const std::vector<Prefab>& Fish() const { return fish; }
    const std::vector<const FishConfiguration*>& FishConfigurations() const { return fishConfigurations; }
};

/// The random choices behind one new fish, drawn from the engine random in a fixed order so that
/// a seeded run places the same fish at the same points: the looks, the template's pool, then the
/// offset along x and along z (each uniform in its side of the rectangle, so fish fill a rectangle).
struct FishSpawnDraw {
    int configurationIndex = 0;
    int poolIndex = 0;
    /// Offset from the area's centre, y always 0.
    Vector3 offset;

    static FishSpawnDraw Draw(const FishSpawnConfiguration& area, int poolCount);
};
