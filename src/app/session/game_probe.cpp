/*
 * Reads the state of the game into a plain GameSnapshot. Progress comes from the started
 * Bootstrap's player data or, failing that, from the saved record; the player and the zoo come
 * from the Bootstrap's table of systems, and the carried fish and the level's guide from a search
 * of the World. ReadGame takes Progress first because Guide needs its zone level. A source that is
 * absent leaves its part empty, so a snapshot can be taken before the game has started.
 */
#include "app/session/game_probe.h"

#include <typeindex>

#include "economy/fish_shop_component.h"
#include "fishing/boat_stack.h"
#include "framework/bootstrap.h"
#include "framework/save/player_data.h"
#include "framework/save/player_data_installer.h"
#include "framework/save/save_extension.h"
#include "platform/audio/audio.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"
#include "platform/services/haptics.h"
#include "platform/storage/stored_settings.h"
#include "player/player_idle_state.h"
#include "player/player_state_machine_system.h"
#include "player/player_to_ship_state.h"
#include "player/player_to_walk_state.h"
#include "player/player_walk_state.h"
#include "player/ship_walk_state.h"
#include "level/level_scene.h"
#include "tutorial/engine/tutorial_system.h"
#include "zones/window_quest_pointer.h"
#include "zoo/animal_state_machine_component.h"
#include "zoo/zoo_initializator.h"

namespace {
ProgressSnapshot FromRecord(const Tolvar::PlayerData& data) {
    ProgressSnapshot p;
    p.money = data.Money;
    p.fishLevel = data.CurrentFishLevel;
    p.zoneLevel = data.CurrentZoneLevel;
    // Stays nullopt when the record has no list, which differs from a list with no entries.
    if (data.ZooConfigurations) {
        p.zoo.emplace();
        for (const ZooConfigurationSave& z : *data.ZooConfigurations) p.zoo->push_back({z.zooType, z.level});
    }
    p.tutorialSteps = data.SavedTutorSteps();
    return p;
}

std::optional<ProgressSnapshot> Progress() {
    if (const Tolvar::Bootstrap* game = Tolvar::Bootstrap::Started()) return FromRecord(*game->PlayerData());
    // No frame has run (a 0 s run) or the scene has no game: what is saved is the progress.
    // A damaged record is the game's to report and keep aside when it starts; here it is simply unknown.
    if (StoredSettings::HasKey(Tolvar::PlayerDataInstaller::saveKey))
        if (auto saved = Tolvar::SaveExtension::Peek<Tolvar::PlayerData>(Tolvar::PlayerDataInstaller::record)) return FromRecord(*saved);
    return std::nullopt;
}

// The lookup is by the exact type T: a system stored under a base or derived class's type is not
// found. The cast relies on each key naming the type of the object it points to.
template <class T>
const T* System() {
    const Tolvar::Bootstrap* game = Tolvar::Bootstrap::Instance();
    if (!game) return nullptr;
    auto it = game->systems.find(std::type_index(typeid(T)));
    return it == game->systems.end() ? nullptr : static_cast<const T*>(it->second);
}

const PlayerStateMachineSystem* PlayerSystem() { return System<PlayerStateMachineSystem>(); }

// The state's class name, as the game's own log names states.
const char* StateName(const PlayerStateMachineSystem& player) {
    // States are recognised by address, against the ones the player system holds. Null means no
    // machine or no current state; a state that is none of the five gives "unknown". The names are
    // literals, so the pointer stays valid after the state changes.
    const StateMachine::StateMachine* machine = player.Machine();
    const StateMachine::State* s = machine ? machine->CurrentState() : nullptr;
    if (!s) return nullptr;
    if (s == player.IdleState()) return "PlayerIdleState";
    if (s == player.WalkState()) return "PlayerWalkState";
    if (s == player.BoardState()) return "PlayerToShipState";
    if (s == player.SailState()) return "ShipWalkState";
    if (s == player.LandState()) return "PlayerToWalkState";
    return "unknown";
}

std::optional<PlayerSnapshot> Player() {
    const PlayerStateMachineSystem* player = PlayerSystem();
    if (!player) return std::nullopt;
    PlayerSnapshot p;
    p.state = StateName(*player);
    const Rigidbody* body = player->playerStateMachineConfiguration.PlayerRigidBody();
    const Rigidbody* boat = player->shipStateMachineConfiguration.ShipRigidBody();
    // Without a body the position keeps its default and aboard below is false.
    if (body) p.position = body->transform().position();
    // The character sits on the boat's seat from the boarding jump until it has walked ashore,
    // which is longer than the player's sailing flag lasts.
    p.aboard = body && boat && body->transform().IsChildOf(&boat->transform());
    return p;
}

std::optional<CarriedFish> Carried(const World& world) {
    const BoatStack* boat = world.FindFirst<BoatStack>();
    const FishShopComponent* shop = world.FindFirst<FishShopComponent>();
    if (!boat && !shop) return std::nullopt;
    // A missing stack gives nullopt and an empty one 0, so a scene with a boat and no shop reports
    // a count for the boat only.
    auto held = [](const StackComponent* s) { return s ? std::optional<int>(static_cast<int>(s->attachedObject.size())) : std::nullopt; };
    return CarriedFish{held(boat), held(shop ? shop->stackComponent : nullptr)};
}

GuideSnapshot Guide(const World& world, const std::optional<ProgressSnapshot>& progress) {
    GuideSnapshot g;
    const LevelScene* level = LevelScene::Find(world);
    // zonesOpen stays unset without a level, progress or zones. At zone level 2, zones of levels
    // 1, 2 and 3 give the first two names.
    if (level && progress && !level->data->zones.empty()) {
        g.zonesOpen.emplace();
        for (const ZoneData& z : level->data->zones)
            if (z.level <= progress->zoneLevel) g.zonesOpen->push_back(z.name);
    }
    const Snippets::Tutorial::TutorialSystem* tutorial = level ? level->handles.tutorial : nullptr;
    // The live controller is preferred; the saved nodes serve only when there is no tutorial or it
    // has no controller.
    if (tutorial && tutorial->dataController) g.tutorialNodes = tutorial->dataController->CompletedNodes();
    else if (auto saved = Snippets::Tutorial::TutorialDataController::Saved()) g.tutorialNodes = std::move(saved->CompletedNodes);
    if (const WindowQuestPointer* pointer = level ? level->handles.questPointer : nullptr)
        if (pointer->target) g.questTarget = pointer->target->gameObject().name;
    if (const Tolvar::Bootstrap* game = Tolvar::Bootstrap::Started()) g.gameState = Tolvar::ToString(game->GetCurrentGamestateID());
    return g;
}

std::optional<std::vector<AnimalSnapshot>> Animals() {
    const ZooInitializator* zoo = ZooSystem();
    if (!zoo) return std::nullopt;
    std::vector<AnimalSnapshot> animals;
    for (const ZooConfiguration& zc : zoo->zooConfigurations) {
        const AnimalStateMachineComponent* animal = zc.StateMachineComponent();
        AnimalSnapshot a;
        a.type = zc.ZooType();
        a.level = SavedLevel(a.type);
        a.state = animal->CurrentStateName();
        a.position = animal->transform().position();
        animals.push_back(a);
    }
    return animals;
}
}  // namespace

const ZooInitializator* ZooSystem() { return System<ZooInitializator>(); }

// Gives 0 alike for a game not started, a record without a list and a type not in it. Unlike
// Progress, it does not turn to the saved record. With duplicate types the first entry decides.
int SavedLevel(ZooType type) {
    const Tolvar::Bootstrap* game = Tolvar::Bootstrap::Started();
    const Tolvar::PlayerData* data = game ? game->PlayerData() : nullptr;
    if (!data || !data->ZooConfigurations) return 0;
    for (const ZooConfigurationSave& z : *data->ZooConfigurations)
        if (z.zooType == type) return z.level;
    return 0;
}

GameSnapshot ReadGame(const World& world) {
    std::optional<ProgressSnapshot> progress = Progress();
    // Guide borrows the progress, so it is called before the return moves it out.
    GuideSnapshot guide = Guide(world, progress);
    return {std::move(progress), std::move(guide), Player(), Carried(world), {!Audio::IsMuted(), Haptics::IsEnabled()}, Animals()};
}

const char* PlayerStateName() {
    const PlayerStateMachineSystem* player = PlayerSystem();
    return player ? StateName(*player) : nullptr;
}
