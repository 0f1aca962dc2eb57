#include "framework/game_state.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace Tolvar {

namespace {

const CallbackFlags& FlagsOf(IGameSystem& system) {
    static const CallbackFlags kEverything = [] {
        CallbackFlags f{};
        f.fill(true);
        return f;
    }();
    auto* gameSystem = dynamic_cast<GameSystem*>(&system);
    // A bare IGameSystem declares all nine callbacks itself, so it hears all of them.
    if (!gameSystem) return kEverything;
    const GameSystemClass& cls = gameSystem->SystemClass();
    if (typeid(*gameSystem) != cls.type()) {
        // A subclass that inherited its parent's registration would be sorted by the parent's
        // overrides, which may be wrong for it.
        const std::string own = ShortClassName(typeid(*gameSystem));
        throw std::logic_error(own + " uses the registration of " + cls.name() + "; declare TOLVAR_GAME_SYSTEM(" + own +
                               ") in it");
    }
    return cls.overrides();
}

std::vector<IGameSystem*> Select(const std::vector<IGameSystem*>& systems, SystemCallback callback) {
    std::vector<IGameSystem*> out;
    for (IGameSystem* s : systems)
        if (s && FlagsOf(*s)[static_cast<int>(callback)]) out.push_back(s);
    return out;
}

template <void (IGameSystem::*Callback)()>
void Walk(const std::vector<IGameSystem*>& list) {
    // Index loop: a callback may destroy a system, which blanks its slot in place.
    for (size_t i = 0; i < list.size(); ++i)
        if (IGameSystem* s = list[i]) (s->*Callback)();
}

}  // namespace

// ---- GameSystemLists

GameSystemLists::GameSystemLists(const std::vector<IGameSystem*>& systems)
    : systems_(systems), alive_(std::make_shared<bool>(true)) {
    for (IGameSystem* s : systems_)
        if (auto* g = dynamic_cast<GameSystem*>(s)) g->memberships_.push_back({this, alive_});
    try {
        GameStartingSystems = Select(systems_, SystemCallback::OnGameStart);
        StateEnteringSystems = Select(systems_, SystemCallback::OnStateEnter);
        InitingSystems = Select(systems_, SystemCallback::OnInit);
        StateExitingSystems = Select(systems_, SystemCallback::OnStateExit);
        GameEndingSystems = Select(systems_, SystemCallback::OnGameEnd);
        // The second phase resumes from the engine's main-thread queue, never inside this call.
        std::weak_ptr<bool> alive = alive_;
        World::Current().PostToMainThread([this, alive] {
            if (!alive.expired()) BuildPerFrameLists();
        });
    } catch (const std::exception& e) {
        Log::Error(std::string("Building the game state's system lists failed: ") + e.what());
    }
}

GameSystemLists::~GameSystemLists() { *alive_ = false; }

void GameSystemLists::BuildPerFrameLists() {
    try {
        UpdatingSystems = Select(systems_, SystemCallback::OnUpdate);
        LateUpdatingSystems = Select(systems_, SystemCallback::OnLateUpdate);
        FixedUpdatingSystems = Select(systems_, SystemCallback::OnFixedUpdate);
        TickingSystems = Select(systems_, SystemCallback::OnCustomTick);
        perFrameListsBuilt_ = true;
    } catch (const std::exception& e) {
        Log::Error(std::string("Building the game state's system lists failed: ") + e.what());
    }
}

void GameSystemLists::Forget(const IGameSystem* system) {
    for (auto* list : {&systems_, &GameStartingSystems, &StateEnteringSystems, &InitingSystems, &UpdatingSystems,
                       &LateUpdatingSystems, &FixedUpdatingSystems, &TickingSystems, &StateExitingSystems,
                       &GameEndingSystems})
        for (IGameSystem*& slot : *list)
            if (slot == system) slot = nullptr;
}

// ---- GameState

GameState::GameState(GameStateID id, std::vector<IGameSystem*> systems)
    : Systems(std::move(systems)), id_(id), statesIncludingSubstates_{this}, data_(Systems) {}

void GameState::JoinStates(const std::vector<GameState*>& statesInTheBegining, const std::vector<GameState*>& statesInTheEnd) {
    std::vector<GameState*> joined;
    joined.reserve(statesInTheBegining.size() + statesIncludingSubstates_.size() + statesInTheEnd.size());
    joined.insert(joined.end(), statesInTheBegining.begin(), statesInTheBegining.end());
    joined.insert(joined.end(), statesIncludingSubstates_.begin(), statesIncludingSubstates_.end());
    joined.insert(joined.end(), statesInTheEnd.begin(), statesInTheEnd.end());
    statesIncludingSubstates_ = std::move(joined);
}

namespace {
// Takes the list out before walking it, so a nested walk (a callback that enters another state
// sharing this one) cannot deliver the same one-shot callback twice; the list's memory goes with it.
template <void (IGameSystem::*Callback)()>
void RunOnce(std::vector<IGameSystem*>& slot) {
    std::vector<IGameSystem*> list = std::move(slot);
    slot = {};
    Walk<Callback>(list);
}
}  // namespace

void GameState::GameStart() {
    for (size_t i = 0; i < statesIncludingSubstates_.size(); ++i)
        RunOnce<&IGameSystem::OnGameStart>(statesIncludingSubstates_[i]->data_.GameStartingSystems);
}

void GameState::Init() {
    for (size_t i = 0; i < statesIncludingSubstates_.size(); ++i)
        RunOnce<&IGameSystem::OnInit>(statesIncludingSubstates_[i]->data_.InitingSystems);
}

void GameState::GameEnd() {
    for (size_t i = 0; i < statesIncludingSubstates_.size(); ++i)
        RunOnce<&IGameSystem::OnGameEnd>(statesIncludingSubstates_[i]->data_.GameEndingSystems);
}

void GameState::EnterState(GameStateID ID) {
    if (ID != id_) return;
    Init();
    Walk<&IGameSystem::OnStateEnter>(data_.StateEnteringSystems);
}

void GameState::ExitState(GameStateID ID) {
    if (ID != id_) return;
    Walk<&IGameSystem::OnStateExit>(data_.StateExitingSystems);
}

void GameState::Update() {
    for (size_t i = 0; i < statesIncludingSubstates_.size(); ++i)
        Walk<&IGameSystem::OnUpdate>(statesIncludingSubstates_[i]->data_.UpdatingSystems);
}

void GameState::LateUpdate() {
    for (size_t i = 0; i < statesIncludingSubstates_.size(); ++i)
        Walk<&IGameSystem::OnLateUpdate>(statesIncludingSubstates_[i]->data_.LateUpdatingSystems);
}

void GameState::FixedUpdate() {
    for (size_t i = 0; i < statesIncludingSubstates_.size(); ++i)
        Walk<&IGameSystem::OnFixedUpdate>(statesIncludingSubstates_[i]->data_.FixedUpdatingSystems);
}

}  // namespace Tolvar
