#pragma once
#include <string>

#include "framework/game_system.h"

/// Where the game's item kinds are, relative to the items folder of the assets.
struct ItemLoadingConfiguration {
    /// Empty loads every kind there is.
    std::string loadingPath;
};

/// Reads the game's item kinds once at start, so that a broken kind file stops start-up with an
/// error that names it instead of failing later in play. It keeps nothing: whoever needs the
/// kinds loads them again.
class ItemLoadingSystem final : public Tolvar::GameSystem {
    TOLVAR_GAME_SYSTEM(ItemLoadingSystem)
public:
    ItemLoadingConfiguration configuration;

    void OnInit() override;
};
