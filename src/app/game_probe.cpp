/*
 * Turns the state of the running game into JSON for reports: saved progress, the player's state
 * and position, and the fish being carried. Progress and player are reached through the Bootstrap
 * instance, the fish stacks by searching the world. Whatever is absent is given as null, so a
 * caller can tell "not there" from zero or empty.
 */
#include "app/game_probe.h"

#include "app/report.h"
#include "economy/fish_shop_component.h"
#include "fishing/boat_stack.h"
#include "framework/bootstrap.h"
#include "framework/player_data.h"
#include "framework/player_data_installer.h"
#include "framework/save_extension.h"
#include "platform/serialization/serialization_error.h"
#include "platform/storage/stored_settings.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"
#include "player/player_idle_state.h"
#include "player/player_state_machine_system.h"
#include "player/player_to_ship_state.h"
#include "player/player_to_walk_state.h"
#include "player/player_walk_state.h"
#include "player/ship_walk_state.h"

using nlohmann::ordered_json;

namespace {
const char* ZooTypeName(ZooType type) {
    switch (type) {
        case ZooType::cat: return "cat";
        case ZooType::dog: return "dog";
        case ZooType::beaver: return "beaver";
    }
    // Reached when the value matches no enumerator, as a cast number can.
    return "unknown";
}

ordered_json FromRecord(const Tolvar::PlayerData& data) {
    // Stays null when the record has no zoo list at all; a list without entries gives an empty
    // array.
    ordered_json zoo = nullptr;
    if (data.ZooConfigurations) {
        zoo = ordered_json::array();
        for (const ZooConfigurationSave& z : *data.ZooConfigurations) zoo.push_back({{"type", ZooTypeName(z.zooType)}, {"level", z.level}});
    }
    return {{"money", data.Money},
            {"fishLevel", data.CurrentFishLevel},
            {"zoneLevel", data.CurrentZoneLevel},
            {"zoo", zoo},
            {"tutorialSteps", data.SavedTutorSteps()}};
}
}  // namespace

// Prefers the live game's data, then the stored record, then nulls. All three outcomes have the
// same five keys, so readers need not test for them.
ordered_json ProgressJson() {
    if (const Tolvar::Bootstrap* bootstrap = Tolvar::Bootstrap::Instance())
        if (const Tolvar::PlayerData* data = bootstrap->PlayerData()) return FromRecord(*data);
    // No frame has run (a 0 s run) or the scene has no game: what is saved is the progress.
    if (StoredSettings::HasKey(Tolvar::PlayerDataInstaller::saveKey)) {
        try {
            return FromRecord(Tolvar::SaveExtension::Load<Tolvar::PlayerData>(Tolvar::PlayerDataInstaller::saveKey, {}));
        } catch (const SerializationError&) {
            // A damaged record is the game's to report and keep aside when it starts; here it is simply unknown.
        }
    }
    // Reached both without a saved record and after one that failed to load.
    return {{"money", nullptr}, {"fishLevel", nullptr}, {"zoneLevel", nullptr}, {"zoo", nullptr}, {"tutorialSteps", nullptr}};
}

namespace {
const PlayerStateMachineSystem* PlayerSystem() {
    const Tolvar::Bootstrap* game = Tolvar::Bootstrap::Instance();
    if (!game) return nullptr;
    // Systems are keyed by type, and the static_cast below depends on the entry under this key
    // really being that type.
    auto it = game->systems.find(std::type_index(typeid(PlayerStateMachineSystem)));
    return it == game->systems.end() ? nullptr : static_cast<const PlayerStateMachineSystem*>(it->second);
}

// The state's class name, as the game's own log names states.
const char* StateName(const PlayerStateMachineSystem& player) {
    const StateMachine::StateMachine* machine = player.Machine();
    const StateMachine::State* s = machine ? machine->CurrentState() : nullptr;
    // Null covers both a missing machine and one with no current state.
    if (!s) return nullptr;
    // Compares identity with the state objects the player system holds, so a new state reads
    // "unknown" until it gets a line here.
    if (s == player.IdleState()) return "PlayerIdleState";
    if (s == player.WalkState()) return "PlayerWalkState";
    if (s == player.BoardState()) return "PlayerToShipState";
    if (s == player.SailState()) return "ShipWalkState";
    if (s == player.LandState()) return "PlayerToWalkState";
    return "unknown";
}

ordered_json Position(Vector3 p) { return ordered_json::array({ReportFloat(p.x), ReportFloat(p.y), ReportFloat(p.z)}); }
}  // namespace

// The result is null or a string literal, so the caller never frees it.
const char* PlayerStateName() {
    const PlayerStateMachineSystem* player = PlayerSystem();
    return player ? StateName(*player) : nullptr;
}

ordered_json PlayerJson(const World&) {
    const PlayerStateMachineSystem* player = PlayerSystem();
    if (!player) return nullptr;
    const char* state = StateName(*player);
    // Without a body only the position becomes null; the state and aboard flag are still given.
    const Rigidbody* body = player->playerStateMachineConfiguration.PlayerRigidBody();
    return {{"state", state ? ordered_json(state) : ordered_json(nullptr)},
            {"position", body ? Position(body->transform().position()) : ordered_json(nullptr)},
            {"aboard", player->IsShip()}};
}

ordered_json FishCarriedJson(const World& world) {
    const BoatStack* boat = world.FindFirst<BoatStack>();
    const FishShopComponent* shop = world.FindFirst<FishShopComponent>();
    // Null as a whole only when both are missing. A boat holding 3 fish in a world without a shop
    // gives boat 3 and shop null.
    if (!boat && !shop) return nullptr;
    auto held = [](const StackComponent* s) { return s ? ordered_json(s->attachedObject.size()) : ordered_json(nullptr); };
    return {{"boat", held(boat)}, {"shop", held(shop ? shop->stackComponent : nullptr)}};
}
