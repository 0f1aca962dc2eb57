#pragma once
// Reads the game's state out of a running scene for the report: the progress record, the
// player's state and the fish being carried. Each reader gives null for what the scene lacks
// (no Bootstrap, no player, a start-up that has not run yet) instead of failing.
#include <nlohmann/json.hpp>

class World;

/// {"money", "fishLevel", "zoneLevel", "zoo", "tutorialSteps"}: from the live progress record
/// when the game has started, else from the record saved in stored settings, else all null.
nlohmann::ordered_json ProgressJson();
/// {"state", "position", "aboard"} of the player's character, or null.
nlohmann::ordered_json PlayerJson(const World& world);
/// The class name of the player's current state ("PlayerIdleState", ...), or null.
const char* PlayerStateName();
/// {"boat", "shop"}: fish landed on the boat's stack and on the shop's; null without either.
nlohmann::ordered_json FishCarriedJson(const World& world);
