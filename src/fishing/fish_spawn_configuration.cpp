#include "fishing/fish_spawn_configuration.h"

#include "platform/random/random.h"

FishSpawnDraw FishSpawnDraw::Draw(const FishSpawnConfiguration& area, int poolCount) {
    // The order of these four draws is part of the game's reproducibility: do not reorder.
    FishSpawnDraw d;
    d.configurationIndex = Random::Range(0, static_cast<int>(area.fishConfigurations.size()));
    d.poolIndex = Random::Range(0, poolCount);
    const float dx = Random::Range(-area.radius / 2.0f, area.radius / 2.0f);
    const float dz = Random::Range(-area.radius2 / 2.0f, area.radius2 / 2.0f);
    d.offset = Vector3(dx, 0.0f, dz);
    return d;
}
