// The world, in five sections, each opening with a "// ----" line (world.h says what each call
// does and gives the frame's order):
//   Making and ending a world  the current world, teardown
//   Objects and components     creating, cloning prefabs, batches, the pass lists they join
//   Destroying                 deferred and immediate destroys, the sweep of the lists
//   The frame                  the passes, the starts, the main-thread queue, Step
//   Scenes                     registering, loading and unloading scenes, quitting
#include "platform/scene/world.h"

#include <algorithm>
#include <stdexcept>

#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/services/services.h"
#include "platform/storage/stored_settings.h"
#include "platform/tween/tween_engine.h"

long long World::CreationOrder(const Component* c) { return c->order_; }

namespace {
long long CreationOrder(const Component* c) { return World::CreationOrder(c); }
}  // namespace

// Friend access to Component's private bookkeeping stays inside World and SceneObject.
namespace {
// Execution order first, then creation order. A total order, so plain (non-allocating) sorts give
// the same result as stable ones would.
bool RunsBefore(const Component* a, const Component* b) {
    if (a->executionOrder != b->executionOrder) return a->executionOrder < b->executionOrder;
    return CreationOrder(a) < CreationOrder(b);
}

void ReportFailure(const Component& c, const char* what) {
    Log::Error(std::string("Exception in ") + c.TypeName() + ": " + what);
}
}  // namespace

// ---- Making and ending a world

World::World()
    : services_(std::make_unique<Services>()),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      tweens_(std::make_unique<TweenEngine>()),
      input_(std::make_unique<Input>()) {
    previous_ = current_;
    older_ = newest_;
    if (older_) older_->newer_ = this;
    newest_ = this;
    current_ = this;
}

World::~World() {
    {
        CurrentScope scope(*this);
        // Objects go first, while physics, tweens and the game's per-world state (the bus lists
        // they unsubscribe from, the singletons they clear) still exist for their OnDisable,
        // OnDestroy and destructors; that state goes last.
        tearingDown_ = true;
        for (PassList* p : {&fixedPass_, &updatePass_, &latePass_}) p->items.Clear();
        startQueue_.Clear();
        pendingAwake_.clear();
        componentDestroyQueue_.clear();
        {
            DestroyScope destroying(*this);
            std::vector<Transform*> roots = roots_;
            for (Transform* r : roots) DestroyNow(r->gameObject());
        }
        objects_.clear();
        graveyard_.clear();
        contexts_.Clear();
    }
    Unlink();
}

void World::Unlink() {
    for (World* w = newest_; w; w = w->older_)
        if (w->previous_ == this) w->previous_ = previous_;
    if (current_ == this) current_ = previous_;
    if (older_) older_->newer_ = newer_;
    if (newer_) newer_->older_ = older_;
    else newest_ = older_;
}

void World::NoCurrentWorld() { throw std::logic_error("No current World"); }

// ---- Objects and components

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *obj;
    ref.index_ = objects_.size();
    objects_.push_back(std::move(obj));
    if (parent) {
        ref.transform_.parent_ = parent;
        parent->children_.push_back(&ref.transform_);
        ref.activeInHierarchy_ = parent->gameObject().activeInHierarchy();
    } else {
        roots_.push_back(&ref.transform_);
    }
    return ref;
}

SceneObject& World::Instantiate(const Prefab& prefab, Transform* parent) {
    SceneObject* root = nullptr;
    Batch([&] {
        root = &CreateObject(prefab.name, parent);
        if (prefab.build) prefab.build(*root);
    });
    return *root;
}

template <class F>
void World::ForPassesOf(unsigned passes, F&& f) {
    if (passes & detail::kFixedUpdate) f(fixedPass_);
    if (passes & detail::kUpdate) f(updatePass_);
    if (passes & detail::kLateUpdate) f(latePass_);
}

void World::OnComponentAdded(Component& c, unsigned passes) {
    c.order_ = creationSeq_++;
    c.passes_ = passes;
    ForPassesOf(passes, [&](PassList& list) {
        list.items.Add(&c);
        list.unsorted = true;
    });
    if (batchDepth_ > 0) {
        c.pendingAwake_ = true;
        pendingAwake_.push_back(&c);
    }
}

void World::OnComponentLive(Component& c) {
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.Add(&c);
    }
}

void World::BeginBatch() { ++batchDepth_; }

void World::EndBatch() {
    if (batchDepth_ == 0) throw std::logic_error("World::EndBatch without BeginBatch");
    if (--batchDepth_ > 0) return;
    CurrentScope scope(*this);
    std::vector<Component*> batch;
    batch.swap(pendingAwake_);
    std::sort(batch.begin(), batch.end(), RunsBefore);
    for (Component* c : batch) c->pendingAwake_ = false;
    for (Component* c : batch) {
        if (c->destroyed_ || c->awoken_) continue;
        SceneObject& o = *c->object_;
        if (!o.activeInHierarchy() || o.destroyed()) continue;
        c->awoken_ = true;
        try {
            c->Awake();
        } catch (const std::exception& e) {
            ReportFailure(*c, e.what());
        }
        if (!c->destroyed_ && c->enabled_ && c->object_->activeInHierarchy()) {
            try {
                c->SetLive(true);
            } catch (const std::exception& e) {
                ReportFailure(*c, e.what());
            }
        }
    }
}

SceneObject* World::FindObject(const std::string& name) const {
    for (const auto& o : objects_)
        if (o && !o->destroyed_ && o->name == name) return o.get();
    return nullptr;
}

// ---- Destroying

void World::Destroy(SceneObject& obj) {
    if (obj.destroyed_ || obj.destroyQueued_) return;
    obj.destroyQueued_ = true;
    destroyQueue_.push_back(&obj);
}

void World::Destroy(Component& c) {
    if (c.destroyed_ || c.destroyQueued_) return;
    c.destroyQueued_ = true;
    componentDestroyQueue_.push_back(&c);
}

void World::DestroyImmediate(SceneObject& obj) {
    CurrentScope scope(*this);
    DestroyNow(obj);
}

void World::Forget(Component& c) {
    if (tearingDown_) return;  // every list goes with the world: no need to search them one by one
    // The pass lists and the start queue drop it in the sweep; the destroy queue skips it.
    if (c.passes_ != 0 || c.startQueued_) sweepPasses_ = true;
    if (c.pendingAwake_) pendingAwake_.erase(std::remove(pendingAwake_.begin(), pendingAwake_.end(), &c), pendingAwake_.end());
}

void World::SweepDestroyed() {
    auto gone = [](const Transform* t) { return t->gameObject().destroyed(); };
    for (Transform* parent : sweepParents_) {
        parent->sweepChildren_ = false;
        std::erase_if(parent->children_, gone);
    }
    sweepParents_.clear();
    if (sweepRoots_) std::erase_if(roots_, gone);
    sweepRoots_ = false;
    if (sweepPasses_) {
        auto destroyed = [](Component* c) { return c->destroyed_; };
        ForPassesOf(detail::kUpdate | detail::kLateUpdate | detail::kFixedUpdate,
                    [&](PassList& list) { list.items.RemoveIf(destroyed); });
        startQueue_.RemoveIf(destroyed);
    }
    sweepPasses_ = false;
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    if (c.live_) c.SetLive(false);
    c.destroyed_ = true;
    if (c.alive_) *c.alive_ = false;
    if (c.awoken_) {
        try {
            c.OnDestroy();
        } catch (const std::exception& e) {
            ReportFailure(c, e.what());
        }
    }
    routines_.StopAll(&c);
    Forget(c);
}

void World::DestroyNow(SceneObject& obj) {
    if (obj.destroyed_) return;
    DestroyScope destroying(*this);
    // Disable the subtree first (OnDisable everywhere), then tear it down.
    obj.destroyed_ = true;
    obj.activeSelf_ = false;
    obj.RefreshActiveInHierarchy();
    std::vector<Transform*> children = obj.transform_.children_;
    for (Transform* ch : children) DestroyNow(ch->gameObject());
    for (auto& c : obj.components_) DestroyComponentNow(*c);
    tweens_->KillTweensOf(obj);  // after OnDestroy, which may itself have started tweens on the object

    // Out of its parent's list (or the roots) in the sweep; the destroy queue skips it.
    if (Transform* parent = obj.transform_.parent_) {
        if (!parent->sweepChildren_) {
            parent->sweepChildren_ = true;
            sweepParents_.push_back(parent);
        }
    } else {
        sweepRoots_ = true;
    }
    obj.transform_.parent_ = nullptr;

    // The memory itself is released at the end of the frame: a component may still be on the call stack.
    size_t i = obj.index_;
    if (i < objects_.size() && objects_[i].get() == &obj) {
        graveyard_.push_back(std::move(objects_[i]));
        if (i + 1 != objects_.size()) {
            objects_[i] = std::move(objects_.back());
            objects_[i]->index_ = i;
        }
        objects_.pop_back();
    }
}

void World::FlushDestroys() {
    {
        DestroyScope destroying(*this);
        // What was destroyed at once since it was queued stays here until now (its memory too).
        while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
            if (!componentDestroyQueue_.empty()) {
                Component* c = componentDestroyQueue_.back();
                componentDestroyQueue_.pop_back();
                c->destroyQueued_ = false;
                DestroyComponentNow(*c);
                continue;
            }
            SceneObject* o = destroyQueue_.back();
            destroyQueue_.pop_back();
            o->destroyQueued_ = false;
            DestroyNow(*o);
        }
    }
    // Destroyed components stay owned by their object until the object goes.
    graveyard_.clear();
}

// ---- The frame

void World::RunPass(PassList& list, void (Component::*method)()) {
    // Components added since the last pass take their place by execution and creation order.
    if (list.unsorted && !list.items.walking()) {
        list.items.Sort(RunsBefore);
        list.unsorted = false;
    }
    list.items.ForEach([method](Component* c) {
        if (!c->live_ || !c->started_) return;
        try {
            (c->*method)();
        } catch (const std::exception& e) {
            ReportFailure(*c, e.what());
        }
    });
}

void World::RunStarts() {
    if (startQueue_.size() == 0) return;
    startQueue_.Sort(RunsBefore);
    // Components that become live during a Start wait for the next frame's start phase.
    startQueue_.Drain([](Component* c) {
        c->startQueued_ = false;
        if (c->destroyed_ || c->started_ || !c->live_) return;
        c->started_ = true;
        try {
            c->Start();
        } catch (const std::exception& e) {
            ReportFailure(*c, e.what());
        }
    });
}

unsigned World::PostToMainThread(std::function<void()> task) {
    const unsigned id = nextTaskId_++;
    if (nextTaskId_ == 0) nextTaskId_ = 1;  // 0 marks a blank entry
    mainThreadQueue_.Add({id, std::move(task)});
    return id;
}

void World::CancelMainThreadTask(unsigned id) {
    if (id != 0) mainThreadQueue_.RemoveFirstIf([id](const MainThreadTask& t) { return t.id == id; });
}

void World::Step(float frameTime) {
    CurrentScope scope(*this);
    // Everything the frame writes to stored settings reaches the store in one Apply when the frame
    // ends (the SQLite file commits it as one transaction). One happening often writes more than
    // one key: buying the first animal saves the progress record, then the tutorial's finished
    // node, then the record again, and a game killed between two of those commits came back with
    // the animal bought but the tutorial still asking for it. Ordering the writes cannot mend that
    // (either order leaves a pair no play makes); a frame is the one unit every happening fits in,
    // so a kill now leaves the stored settings as they were after some whole frame.
    StoredSettings::Transaction frameWrites;
    inFrame_ = true;
    ++frameCount_;
    float clamped = std::min(std::max(frameTime, 0.0f), maximumDeltaTime);
    unscaledDeltaTime_ = clamped;
    deltaTime_ = clamped * timeScale;
    unscaledTime_ += clamped;
    time_ += deltaTime_;

    // Routines started anywhere in this frame count their waits from this frame.
    routines_.time = time_;
    routines_.realtime = unscaledTime_;
    routines_.frame = frameCount_;

    // 1. input
    input_->BeginFrame();

    // 2. fixed steps
    accumulator_ += deltaTime_;
    lastFixedSteps_ = 0;
    const double step = kFixedStep;
    while (accumulator_ + 1e-6 >= step) {
        accumulator_ -= step;
        inFixedStep_ = true;
        fixedTime_ += step;
        RunPass(fixedPass_, &Component::FixedUpdate);
        physics_->Step(kFixedStep);
        inFixedStep_ = false;
        ++lastFixedSteps_;
    }
    if (accumulator_ < 0) accumulator_ = 0;

    // 3. Start, 4. Update
    RunStarts();
    RunPass(updatePass_, &Component::Update);

    // 5. routines, then the main-thread queue as it stood
    routines_.Tick(time_, unscaledTime_, frameCount_);
    mainThreadQueue_.Drain([](MainThreadTask& task) {
        try {
            task.run();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a main-thread task: ") + e.what());
        }
    });

    // 6. tweens, 7. LateUpdate
    tweens_->Advance(deltaTime_, unscaledDeltaTime_);
    RunPass(latePass_, &Component::LateUpdate);

    // 8. destroys and scene loads
    FlushDestroys();
    inFrame_ = false;
    if (pendingScene_ >= 0) {
        int index = pendingScene_;
        pendingScene_ = -1;
        try {
            LoadScene(index);
        } catch (const std::exception& e) {
            // A restart asked for from game code must not escape the frame; the scene stays as it is.
            Log::Error(std::string("Scene load failed: ") + e.what());
        }
    }
}

// ---- Scenes

void World::RegisterScene(int buildIndex, SceneBuilder builder) {
    for (auto& s : scenes_)
        if (s.first == buildIndex) {
            s.second = std::move(builder);
            return;
        }
    scenes_.emplace_back(buildIndex, std::move(builder));
}

void World::UnloadScene() {
    DestroyScope destroying(*this);
    std::vector<Transform*> roots = roots_;
    for (Transform* r : roots)
        if (!r->gameObject().dontDestroyOnLoad) DestroyNow(r->gameObject());
    tweens_->KillAll();
}

void World::LoadScene(int buildIndex) {
    SceneBuilder* builder = nullptr;
    for (auto& s : scenes_)
        if (s.first == buildIndex) builder = &s.second;
    // Refused at once, also during a frame, so the caller hears of it.
    if (!builder) throw std::out_of_range("No scene with build index " + std::to_string(buildIndex));
    if (inFrame_) {
        pendingScene_ = buildIndex;
        return;
    }
    CurrentScope scope(*this);
    // The old objects' memory goes at the end of the next frame: the caller may be one of them.
    UnloadScene();
    activeScene_ = buildIndex;
    SceneBuilder copy = *builder;  // the builder may register scenes itself
    Batch([&] { copy(*this); });
}

void World::Quit() {
    CurrentScope scope(*this);
    std::vector<Component*> live;
    for (const auto& o : objects_)
        for (const auto& c : o->components_)
            if (c->live_) live.push_back(c.get());
    for (Component* c : live) c->OnApplicationQuit();
}
