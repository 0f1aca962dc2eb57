#pragma once
// One game = one World. The world owns the scene and everything else one running game has: its
// routine scheduler, random engine, layer names, physics, tweens, input, service backends
// (services.h), and a store of per-game state of the game's own code (ContextStore: the event
// bus's lists, the singletons' instances). Nothing per game is process-wide, so two games can run
// side by side in one process.
//
// The facades game code calls (Random, LayerMask, StoredSettings, Haptics, Analytics, WebBrowser,
// Audio, Time, Physics, Input, StartRoutine, tweens, FindAll, Instantiate, the event bus,
// Instance())
// speak to the current world, the way a graphics API speaks to its current context. That pointer
// is the one process-wide thing left of a game (the log and the asset folder belong to the
// process, not to a game), and it is set for you:
//   - a new world becomes current; when it goes, the world that was current before it is again;
//   - Step makes its world current for the length of the frame and restores the previous one
//     afterwards; so do scene building (Batch, Instantiate, LoadScene), teardown, and every other
//     engine call that runs a component's code (adding a component, SetActive, SetEnabled,
//     DestroyImmediate, StartRoutine, Quit);
//   - code that reads a game between its frames, with another world current, opens a
//     World::CurrentScope.
// All of this is single-threaded: the worlds of a process run on one thread.
//
// One Step(frameTime) is, in this order:
//   1. input                 the input state queued for this frame becomes current
//   2. fixed steps           as many 0.02 s steps as the accumulator holds: FixedUpdate on live
//                            components, then the physics step (moves, solid contacts, trigger
//                            enter/exit callbacks)
//   3. Start                 components that became live and have not started yet
//   4. Update
//   5. routines              timed routines whose wait is over resume; then the main-thread queue
//                            runs what was posted before this point
//   6. tweens advance
//   7. LateUpdate
//   8. deferred destroys, then a pending scene load
//   9. what the frame wrote to stored settings reaches the store, all at once (StoredSettings::Transaction)
// Frame time is multiplied by the time scale; routines and tweens may count unscaled time instead.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/walk_list.h"
#include "platform/physics/layer_mask.h"
#include "platform/random/random.h"
#include "platform/routine/routine_scheduler.h"
#include "platform/scene/context_store.h"
#include "platform/scene/scene_object.h"

class PhysicsWorld;
struct Services;

/// A template object: a named builder that makes a fresh hierarchy under a new root object.
struct Prefab {
    std::string name;
    std::function<void(SceneObject& root)> build;
};
class TweenEngine;
class Input;

class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    /// The world the facades speak to. Current() throws std::logic_error when there is none.
    static World& Current() {
        if (!current_) NoCurrentWorld();
        return *current_;
    }
    static World* CurrentOrNull() { return current_; }

    /// Makes `world` current until the scope ends, then the one that was current before.
    class CurrentScope {
    public:
        explicit CurrentScope(World& world) : previous_(current_) { current_ = &world; }
        ~CurrentScope() { current_ = previous_; }
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

    private:
        World* previous_;
    };

    // ---- Objects
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Clones a template: builds it in a batch, so its components awake together once it is whole.
    SceneObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    /// Deferred to the end of the frame.
    void Destroy(SceneObject& obj);
    void Destroy(Component& c);
    /// At once. Safe during a pass: the passes skip what is gone.
    void DestroyImmediate(SceneObject& obj);

    /// Objects created inside a batch awake together when it ends (as a loaded scene or a cloned
    /// template does): fields can be wired between them before any Awake runs.
    void BeginBatch();
    void EndBatch();
    template <class F>
    void Batch(F&& build) {
        CurrentScope scope(*this);
        BeginBatch();
        try {
            build();
        } catch (...) {
            EndBatch();
            throw;
        }
        EndBatch();
    }

    const std::vector<Transform*>& roots() const { return roots_; }
    std::vector<Transform*>& rootsMutable() { return roots_; }

    /// Live (awoken, enabled, active) components of type T in scene order: roots in order, depth first.
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        for (Transform* r : roots_) Collect<T>(r->gameObject(), out);
        return out;
    }
    template <class T>
    T* FindFirst() const {
        for (Transform* r : roots_)
            if (T* t = First<T>(r->gameObject())) return t;
        return nullptr;
    }
    /// By name, anywhere in the scene (active or not).
    SceneObject* FindObject(const std::string& name) const;

    // ---- Frame
    void Step(float frameTime);
    static constexpr float kFixedStep = 0.02f;
    float timeScale = 1.0f;
    /// Frame times above this are cut, so a stall does not run hundreds of physics steps.
    float maximumDeltaTime = 1.0f / 3.0f;

    float deltaTime() const { return inFixedStep_ ? fixedDelta_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    long long frameCount() const { return frameCount_; }
    /// How many fixed steps the last frame ran.
    int lastFixedSteps() const { return lastFixedSteps_; }

    /// Runs `task` in the next routine phase (never inside the current call). The id cancels it.
    unsigned PostToMainThread(std::function<void()> task);
    /// Drops a posted task that has not run yet; an id that ran or is unknown changes nothing.
    void CancelMainThreadTask(unsigned id);

    RoutineScheduler& routines() { return routines_; }
    PhysicsWorld& physics() { return *physics_; }
    TweenEngine& tweens() { return *tweens_; }
    Input& input() { return *input_; }
    const Input& input() const { return *input_; }
    /// The game's random engine (seed it through Random::InitState, or here).
    Xoshiro128& random() { return random_; }
    LayerNames& layers() { return layers_; }
    /// The backends this game speaks to; a shell sets them before the first frame (services.h).
    Services& services() { return *services_; }
    const Services& services() const { return *services_; }

    /// Per-game state of code the engine does not know: one T per world, made on first use and
    /// destroyed with the world, after its scene, newest first (context_store.h).
    template <class T>
    T& Context() { return contexts_.Get<T>(); }
    /// This world's T, or nullptr if nothing has asked for one yet.
    template <class T>
    T* FindContext() const { return contexts_.Find<T>(); }

    // ---- Scenes by build index
    using SceneBuilder = std::function<void(World&)>;
    void RegisterScene(int buildIndex, SceneBuilder builder);
    /// Replaces the scene at the end of this frame (or at once when no frame is running).
    void LoadScene(int buildIndex);
    int activeSceneIndex() const { return activeScene_; }

    /// Tells every live component the application is quitting.
    void Quit();

    /// Creation sequence of a component: ties in execution order run in this order.
    static long long CreationOrder(const Component* c);

    // Called by components and objects.
    void OnComponentLive(Component& c);
    void OnComponentAdded(Component& c, unsigned passes);

private:
    template <class T>
    static void Collect(SceneObject& o, std::vector<T*>& out) {
        if (!o.activeInHierarchy() || o.destroyed()) return;
        for (const auto& c : o.components())
            if (c->isActiveAndEnabled() && !c->destroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* ch : o.transform().children()) Collect<T>(ch->gameObject(), out);
    }
    template <class T>
    static T* First(SceneObject& o) {
        if (!o.activeInHierarchy() || o.destroyed()) return nullptr;
        for (const auto& c : o.components())
            if (c->isActiveAndEnabled() && !c->destroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        for (Transform* ch : o.transform().children())
            if (T* t = First<T>(ch->gameObject())) return t;
        return nullptr;
    }

    struct PassList {
        WalkList<Component*> items;
        bool unsorted = false;  // components were added since the last sort
    };
    struct MainThreadTask {
        unsigned id = 0;
        std::function<void()> run;
    };
    struct NoTask {
        static bool Is(const MainThreadTask& t) { return t.id == 0; }
        static void Clear(MainThreadTask& t) { t = {}; }
    };
    /// Calls `f` on each pass list that `passes` names.
    template <class F>
    void ForPassesOf(unsigned passes, F&& f);
    void RunPass(PassList& list, void (Component::*method)());
    void RunStarts();
    void FlushDestroys();
    void DestroyNow(SceneObject& obj);
    void DestroyComponentNow(Component& c);
    void UnloadScene();
    void Forget(Component& c);

    // Destroying in bulk (a scene unloading, a frame's destroys, a subtree) stays linear: what goes
    // leaves its parent's child list (or the roots), the pass lists and the start queue in one sweep
    // of each list as the outermost destroy ends, not in one search per object. Until then those
    // lists still hold it, marked destroyed; the memory stays until the frame's end in any case.
    class DestroyScope {
    public:
        explicit DestroyScope(World& world) : world_(world) { ++world_.destroyDepth_; }
        ~DestroyScope() {
            if (--world_.destroyDepth_ == 0) world_.SweepDestroyed();
        }
        DestroyScope(const DestroyScope&) = delete;
        DestroyScope& operator=(const DestroyScope&) = delete;

    private:
        World& world_;
    };
    void SweepDestroyed();

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    std::vector<Transform*> roots_;
    WalkList<Component*> startQueue_;
    std::vector<Component*> pendingAwake_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    WalkList<MainThreadTask, NoTask> mainThreadQueue_;
    unsigned nextTaskId_ = 1;
    PassList fixedPass_, updatePass_, latePass_;
    int batchDepth_ = 0;
    int destroyDepth_ = 0;
    std::vector<Transform*> sweepParents_;  // parents whose child lists hold destroyed objects
    bool sweepRoots_ = false;               // the roots hold destroyed objects
    bool sweepPasses_ = false;              // the pass lists or the start queue hold destroyed components
    long long creationSeq_ = 0;

    [[noreturn]] static void NoCurrentWorld();
    void Unlink();

    std::unique_ptr<Services> services_;
    Xoshiro128 random_;
    LayerNames layers_;
    RoutineScheduler routines_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<TweenEngine> tweens_;
    std::unique_ptr<Input> input_;

    float deltaTime_ = 0, unscaledDeltaTime_ = 0, fixedDelta_ = kFixedStep;
    double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0, accumulator_ = 0;
    long long frameCount_ = 0;
    int lastFixedSteps_ = 0;
    bool inFixedStep_ = false;
    bool inFrame_ = false;
    bool tearingDown_ = false;

    std::vector<std::pair<int, SceneBuilder>> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;

    // Which world is current. A world remembers the one that was current when it was made, to
    // hand back to when it goes; the live worlds are chained (newest_, older_, newer_) so that a
    // world going out of order passes its own `previous_` on to any world that remembered it.
    static inline World* current_ = nullptr;
    static inline World* newest_ = nullptr;
    World* previous_ = nullptr;
    World* older_ = nullptr;
    World* newer_ = nullptr;
    ContextStore contexts_;
};

/// Shorthands for the current world, the way game code calls them.
template <class T>
std::vector<T*> FindAll() { return World::Current().FindAll<T>(); }
template <class T>
T* FindFirst() { return World::Current().FindFirst<T>(); }
inline SceneObject& Instantiate(const Prefab& p, Transform* parent = nullptr) { return World::Current().Instantiate(p, parent); }
inline void Destroy(SceneObject& o) { World::Current().Destroy(o); }
inline void DestroyImmediate(SceneObject& o) { World::Current().DestroyImmediate(o); }
