#pragma once
// Reads the game's state out of a running scene: the progress record, the player's character and
// the fish being carried. What the scene lacks (no Bootstrap, no player, a start-up that has not
// run yet) is left empty instead of failing.
#include "app/session/game_snapshot.h"

class World;

GameSnapshot ReadGame(const World& world);

/// The class name of the player's current state ("PlayerIdleState", ...), or nullptr.
const char* PlayerStateName();
