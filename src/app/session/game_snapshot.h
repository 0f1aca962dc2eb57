#pragma once
// The game's state at one moment, as plain values: what the game probe reads out of a running
// scene and the report writes. What the scene lacks is left empty.
#include <optional>
#include <string>
#include <vector>

#include "events/game_types.h"
#include "platform/math/vector.h"

struct ProgressSnapshot {
    int money = 0;
    int fishLevel = 0;
    int zoneLevel = 0;
    struct Zoo {
        ZooType type;
        int level;
    };
    /// Empty before the zoo set-up has made the records.
    std::optional<std::vector<Zoo>> zoo;
    std::vector<int> tutorialSteps;
};

struct PlayerSnapshot {
    /// The class name of the player's current state ("PlayerIdleState", ...), or nullptr.
    const char* state = nullptr;
    /// World position of the character, when it has a body.
    std::optional<Vector3> position;
    /// The character's transform lies below the boat's in the scene right now.
    bool aboard = false;
};

/// One animal of the zoo as the scene has it now.
struct AnimalSnapshot {
    ZooType type = ZooType::cat;
    /// The saved level (0: not bought).
    int level = 0;
    /// The behaviour's current state ("landIdle", "MoveToTargetState", ...).
    const char* state = nullptr;
    /// World position of its body.
    Vector3 position;
};

struct CarriedFish {
    /// Fish landed on the boat's stack and on the shop's; empty when there is no such stack.
    std::optional<int> boat, shop;
};

/// Where the game is in its tutorial, its zones and its states.
struct GuideSnapshot {
    /// Keys of the finished tutorial nodes, in the order they finished: the running tutorial's, else
    /// what is stored; empty when the stored value cannot be read.
    std::optional<std::vector<std::string>> tutorialNodes;
    /// The object the quest pointer points at; empty when it points at nothing (or there is none).
    std::optional<std::string> questTarget;
    /// The current game state ("Game", "Pause"); empty before the game has started.
    std::optional<std::string> gameState;
    /// The level's zones that are open at the progress's zone level, by name in the level's order;
    /// empty when the scene has no zones or the progress is unknown.
    std::optional<std::vector<std::string>> zonesOpen;
};

/// The player's two switches as the game obeys them right now.
struct SettingsSnapshot {
    /// The game's sound is heard (not muted).
    bool sound = true;
    /// Haptic pulses are felt.
    bool haptics = true;
};

struct GameSnapshot {
    /// From the live record once the game has started, else from the record saved in stored
    /// settings; empty when neither is there.
    std::optional<ProgressSnapshot> progress;
    GuideSnapshot guide;
    std::optional<PlayerSnapshot> player;
    /// Empty when the scene has neither a boat stack nor a shop.
    std::optional<CarriedFish> carried;
    SettingsSnapshot settings;
    /// The zoo's animals in the order the zoo's set-up lists them; empty when it has not started.
    std::optional<std::vector<AnimalSnapshot>> animals;
};
