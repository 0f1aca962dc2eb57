#include <cstdlib>
#include <new>

#include "platform/log/log.h"
#include "platform/routine/routine_scheduler.h"

// The frame free lists are shared by every world of the process: they are memory, not game
// state (no game can tell which frames it gets), and sharing them keeps the prewarm once.
namespace RoutineFrames {
namespace {
// Frames come in 64-byte size classes up to 8 KiB; larger ones go straight to the heap.
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 128;
struct FreeNode { FreeNode* next; };
FreeNode* g_free[kClasses] = {};
}  // namespace

void* Allocate(std::size_t size) {
    std::size_t c = (size + kClass - 1) / kClass;
    if (c < kClasses && g_free[c]) {
        FreeNode* n = g_free[c];
        g_free[c] = n->next;
        return n;
    }
    if (c < kClasses) return ::operator new(c * kClass);
    return ::operator new(size);
}

void Prewarm(int perClass) {
    static bool done = false;  // the free lists are process-wide: once is enough
    if (done) return;
    done = true;
    // Classes up to 2 KiB: coroutine frames of game routines are a few hundred bytes.
    for (std::size_t c = 1; c <= 32; ++c)
        for (int i = 0; i < perClass; ++i) {
            auto* n = static_cast<FreeNode*>(::operator new(c * kClass));
            n->next = g_free[c];
            g_free[c] = n;
        }
}

void Free(void* p, std::size_t size) {
    std::size_t c = (size + kClass - 1) / kClass;
    if (c < kClasses) {
        auto* n = static_cast<FreeNode*>(p);
        n->next = g_free[c];
        g_free[c] = n;
        return;
    }
    ::operator delete(p);
}
}  // namespace RoutineFrames

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        if (p.entry) p.entry->current = p.parent;
        return p.parent;
    }
    if (p.entry) p.entry->finished = true;
    return coro::noop_coroutine();
}

coro::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.entry = parent.promise().entry;
    child.parent = parent;
    if (child.entry) child.entry->current = handle_;
    return handle_;
}

void Routine::await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

namespace {
// Waits go to the scheduler the routine was started on. One awaited outside any scheduler (never
// started) has no entry, and nothing to wait in.
RoutineEntry* Wait(Routine::Handle h, RoutineWait wait, double seconds = 0) {
    RoutineEntry* e = h.promise().entry;
    if (!e) return nullptr;
    RoutineScheduler& s = *e->scheduler;
    double wakeTime = 0;
    if (wait == RoutineWait::Seconds) wakeTime = s.time + seconds;
    if (wait == RoutineWait::Realtime) wakeTime = s.realtime + seconds;
    s.SetWait(e, wait, wakeTime, s.frame + 1);
    return e;
}
}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) noexcept { Wait(h, RoutineWait::Seconds, seconds); }
void WaitSecondsRealtime::await_suspend(Routine::Handle h) noexcept { Wait(h, RoutineWait::Realtime, seconds); }
void NextFrame::await_suspend(Routine::Handle h) noexcept { Wait(h, RoutineWait::Frame); }
void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    if (RoutineEntry* e = Wait(h, RoutineWait::Until)) e->until = std::move(predicate);
}

RoutineScheduler::RoutineScheduler() {
    // Enough entries and frames for a busy scene, made before play so that starting routines
    // in the first rounds does not reach the heap either.
    constexpr int kEntries = 128;
    entries_.Reserve(kEntries * 2);
    free_.reserve(kEntries * 2);
    for (int i = 0; i < kEntries; ++i) free_.push_back(new RoutineEntry{});
    RoutineFrames::Prewarm(8);
}

RoutineScheduler::~RoutineScheduler() {
    for (RoutineEntry* e : entries_) {
        if (!e) continue;
        if (e->root) e->root.destroy();
        delete e;
    }
    for (RoutineEntry* e : free_) delete e;
}

void RoutineScheduler::SetWait(RoutineEntry* e, RoutineWait wait, double wakeTime, long long wakeFrame) {
    if (!e) return;
    e->wait = wait;
    e->wakeTime = wakeTime;
    e->wakeFrame = wakeFrame;
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    RoutineEntry* e;
    if (!free_.empty()) {
        e = free_.back();
        free_.pop_back();
        *e = RoutineEntry{};
    } else {
        e = new RoutineEntry{};
    }
    e->scheduler = this;
    e->id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    e->owner = owner;
    e->root = routine.release();
    e->root.promise().entry = e;
    e->current = e->root;
    entries_.Add(e);
    RoutineId id{e->id};
    Resume(e);
    return id;
}

void RoutineScheduler::Resume(RoutineEntry* e) {
    e->wait = RoutineWait::None;
    e->until = nullptr;
    e->running = true;
    e->current.resume();
    e->running = false;
    if (e->finished && e->root.promise().error) {
        try {
            std::rethrow_exception(e->root.promise().error);
        } catch (const std::exception& ex) {
            Log::Error(std::string("Routine failed: ") + ex.what());
        } catch (...) {
            Log::Error("Routine failed with an unknown error");
        }
    }
    if (e->finished || e->stopped) Release(e);
}

void RoutineScheduler::Release(RoutineEntry* e) {
    if (e->running) {
        // Stopped from inside itself: the frame is destroyed once it suspends.
        e->stopped = true;
        return;
    }
    entries_.Remove(e);
    if (e->root) e->root.destroy();
    e->root = {};
    e->until = nullptr;
    free_.push_back(e);
}

void RoutineScheduler::Stop(RoutineId id) {
    if (!id) return;
    for (RoutineEntry* e : entries_)
        if (e && e->id == id.value) {
            Release(e);
            return;
        }
}

void RoutineScheduler::StopAll(Component* owner) {
    entries_.ForEach([&](RoutineEntry* e) {
        if (e->owner == owner) Release(e);
    });
}

void RoutineScheduler::Tick(double t, double rt, long long f) {
    time = t;
    realtime = rt;
    frame = f;
    // Routines started while resuming others first run in the next frame's tick.
    entries_.ForEach([this](RoutineEntry* e) {
        if (e->running || e->stopped) return;
        if (frame < e->wakeFrame) return;
        bool ready = false;
        switch (e->wait) {
            case RoutineWait::None: ready = true; break;
            case RoutineWait::Frame: ready = true; break;
            // A small tolerance keeps float frame times from making a wait one frame late.
            case RoutineWait::Seconds: ready = time + 1e-5 >= e->wakeTime; break;
            case RoutineWait::Realtime: ready = realtime + 1e-5 >= e->wakeTime; break;
            case RoutineWait::Until: ready = !e->until || e->until(); break;
        }
        if (ready) Resume(e);
    });
}

int RoutineScheduler::RunningCount() const { return entries_.count(); }
