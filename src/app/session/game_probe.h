#pragma once
// Reads the game's state out of a running scene: the progress record, the player's character and
// the fish being carried. What the scene lacks (no Bootstrap, no player, a start-up that has not
// run yet) is left empty instead of failing.
#include "app/session/game_snapshot.h"

class World;
class ZooInitializator;

GameSnapshot ReadGame(const World& world);

/// The class name of the player's current state ("PlayerIdleState", ...), or nullptr.
const char* PlayerStateName();

/// The running game's zoo set-up, or nullptr.
const ZooInitializator* ZooSystem();
/// The saved level of an animal kind (0 when there is no record).
int SavedLevel(ZooType type);
