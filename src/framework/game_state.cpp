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

using List = GameSystemLists::List;

void Select(const std::vector<IGameSystem*>& systems, SystemCallback callback, List& out) {
    out.Clear();
    for (IGameSystem* s : systems)
        if (s && FlagsOf(*s)[static_cast<int>(callback)]) out.Add(s);
}

// A callback may destroy a system: the walk skips it from then on.
template <void (IGameSystem::*Callback)()>
void Walk(List& list) {
    list.ForEach([](IGameSystem* s) { (s->*Callback)(); });
}

}  // namespace

// ---- GameSystemLists

GameSystemLists::GameSystemLists(const std::vector<IGameSystem*>& systems) : systems_(systems) {
    // Each system knows the lists that hold it, and leaves them when it is destroyed.
    for (IGameSystem* s : systems_)
        if (auto* g = dynamic_cast<GameSystem*>(s)) g->memberships_.push_back(this);
    try {
        Select(systems_, SystemCallback::OnGameStart, GameStartingSystems);
        Select(systems_, SystemCallback::OnStateEnter, StateEnteringSystems);
        Select(systems_, SystemCallback::OnInit, InitingSystems);
        Select(systems_, SystemCallback::OnStateExit, StateExitingSystems);
        Select(systems_, SystemCallback::OnGameEnd, GameEndingSystems);
        // The second phase resumes from the engine's main-thread queue, never inside this call.
        world_ = &World::Current();
        perFrameTask_ = world_->PostToMainThread([this] {
            perFrameTask_ = 0;
            BuildPerFrameLists();
        });
    } catch (const std::exception& e) {
        Log::Error(std::string("Building the game state's system lists failed: ") + e.what());
    }
}

GameSystemLists::~GameSystemLists() {
    if (perFrameTask_ != 0) world_->CancelMainThreadTask(perFrameTask_);
    for (IGameSystem* s : systems_)
        if (auto* g = dynamic_cast<GameSystem*>(s)) std::erase(g->memberships_, this);
}

void GameSystemLists::BuildPerFrameLists() {
    try {
        Select(systems_, SystemCallback::OnUpdate, UpdatingSystems);
        Select(systems_, SystemCallback::OnLateUpdate, LateUpdatingSystems);
        Select(systems_, SystemCallback::OnFixedUpdate, FixedUpdatingSystems);
        Select(systems_, SystemCallback::OnCustomTick, TickingSystems);
        perFrameListsBuilt_ = true;
    } catch (const std::exception& e) {
        Log::Error(std::string("Building the game state's system lists failed: ") + e.what());
    }
}

void GameSystemLists::Forget(IGameSystem* system) {
    std::erase(systems_, system);
    for (List* list : {&GameStartingSystems, &StateEnteringSystems, &InitingSystems, &UpdatingSystems,
                       &LateUpdatingSystems, &FixedUpdatingSystems, &TickingSystems, &StateExitingSystems,
                       &GameEndingSystems})
        list->RemoveIf([system](IGameSystem* s) { return s == system; });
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
// Each system leaves the list as its call begins, and the list's memory goes once the walk is
// through. A callback that throws ends the walk (the error reaches the caller) and leaves the
// systems after it listed, so the next walk gives them their call and nobody hears it twice. A
// nested call (a callback that enters another state sharing this one) finds the list being walked
// and leaves it to the walk under way.
template <void (IGameSystem::*Callback)()>
void RunOnce(List& list) {
    if (list.walking()) return;
    list.Drain([](IGameSystem* s) { (s->*Callback)(); });
    std::vector<IGameSystem*> none;
    list.Swap(none);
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
