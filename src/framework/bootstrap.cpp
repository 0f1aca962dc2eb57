/*
 * Runs the whole start-up in one pass from Start, then passes frame calls on to the current state.
 * The installers run before Start looks up the records, checks launchStates and uses fsm, so the
 * order of its steps matters. Later state changes go through ChangeGameState, which keeps
 * currentState and lastState in step with the machine.
 */
#include "framework/bootstrap.h"

#include <algorithm>

#include "framework/game_config.h"
#include "framework/game_data.h"
#include "framework/installer.h"
#include "framework/save/player_data.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace Tolvar {

Bootstrap* Bootstrap::Started() {
    Bootstrap* bootstrap = Instance();
    return bootstrap && bootstrap->PlayerData() ? bootstrap : nullptr;
}

Bootstrap& Bootstrap::Require(std::string_view who) {
    if (Bootstrap* bootstrap = Started()) return *bootstrap;
    throw std::logic_error(std::string(who) + " needs the started game (a Bootstrap with its PlayerData), and there is none yet");
}

Bootstrap& Bootstrap::InScene(std::string_view who) {
    if (Bootstrap* bootstrap = Instance()) return *bootstrap;
    throw std::logic_error(std::string(who) + " needs a Bootstrap in the scene");
}

void Bootstrap::Start() {
    if (config) itemsToInject.emplace_back(config);
    else Log::Warning("Bootstrap has no GameConfig: the systems' config stays empty");
    itemsToInject.emplace_back(std::make_shared<Tolvar::GameData>());

    CollectSystems();
    RunInstallers();

    // gameData_ becomes a plain pointer to the record made above, whose shared_ptr was handed to
    // itemsToInject, so that list must keep its entry. The first exact match wins.
    for (const InjectionItem& item : itemsToInject)
        if (auto* d = item.Exactly<Tolvar::GameData>()) {
            gameData_ = d;
            break;
        }
    for (const InjectionItem& item : itemsToInject)
        if (auto* p = item.Exactly<Tolvar::PlayerData>()) {
            playerData_ = p;
            break;
        }
    if (!playerData_) throw std::runtime_error("Bootstrap found no PlayerData to share: is the PlayerDataInstaller missing?");

    // playerData_ is set by now, so Started and Require already succeed for handlers of these two
    // events.
    GamePreStartEvent();
    GameStartEvent();

    if (launchStates.empty()) throw std::runtime_error("Bootstrap has no launch state to enter");
    // With launch states A and B, A is entered and left again: B ends up current and A last.
    for (GameStateID id : launchStates) ChangeGameState(id);
}

void Bootstrap::CollectSystems() {
    for (GameSystem* s : world().FindAll<GameSystem>()) {
        // The key is the object's dynamic class, so a derived system is not found under its base.
        // On a duplicate, emplace keeps the first entry, which the message then names.
        auto [it, added] = systems.emplace(std::type_index(typeid(*s)), s);
        if (!added)
            throw std::runtime_error("Two active systems of class " + ShortClassName(typeid(*s)) + ": on '" +
                                     it->second->gameObject().name + "' and '" + s->gameObject().name + "'");
    }
}

void Bootstrap::RunInstallers() {
    std::vector<Installer*> installers = world().FindAll<Installer>();
    // Stable, so installers of equal Order keep the order FindAll gave them.
    std::stable_sort(installers.begin(), installers.end(),
                     [](const Installer* a, const Installer* b) { return a->Order() < b->Order(); });
    for (Installer* installer : installers) installer->Process();
}

void Bootstrap::ChangeGameState(GameStateID id) {
    if (!fsm) throw std::logic_error("Bootstrap has no game states: is the GameStateInstaller missing?");
    if (currentState) {
        StateExitEvent(currentState->ID());
        lastState = currentState;
    }
    fsm->ChangeState(id);
    // currentState still holds the state being left while these handlers run; on the very first
    // change it is null.
    StateEnterEvent(id);
    currentState = fsm->CurrentState();
}

void Bootstrap::SaveGame() { SaveEvent(); }

void Bootstrap::GameRestart(int sceneIndex) {
    // End handlers run before the save, so what they change in the progress can still be saved.
    GameEndEvent();
    SaveEvent();
    // Last: outside a frame the load replaces the scene (and this component) at once.
    world().LoadScene(sceneIndex);
}

GameStateID Bootstrap::GetCurrentGamestateID() const {
    if (!currentState) throw std::logic_error("Bootstrap has no current game state");
    return currentState->ID();
}

GameStateID Bootstrap::GetLastGamestateID() const {
    if (!lastState) throw std::logic_error("Bootstrap has no previous game state yet");
    return lastState->ID();
}

// Frames before a successful start-up have no state to forward to.
void Bootstrap::Update() {
    if (currentState) currentState->Update();
}
void Bootstrap::LateUpdate() {
    if (currentState) currentState->LateUpdate();
}
void Bootstrap::FixedUpdate() {
    if (currentState) currentState->FixedUpdate();
}

}  // namespace Tolvar
