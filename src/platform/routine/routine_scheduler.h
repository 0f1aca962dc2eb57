#pragma once
#include <vector>

#include "platform/core/walk_list.h"
#include "platform/routine/routine.h"

class Component;
class RoutineScheduler;

enum class RoutineWait { None, Seconds, Realtime, Frame, Until };

/// One started routine: its root coroutine, the coroutine currently suspended (the innermost child)
/// and what it waits for.
struct RoutineEntry {
    RoutineScheduler* scheduler = nullptr;  // the one it was started on, which its waits go to
    unsigned id = 0;
    Component* owner = nullptr;
    Routine::Handle root;
    coro::coroutine_handle<> current;
    RoutineWait wait = RoutineWait::None;
    double wakeTime = 0;
    long long wakeFrame = 0;
    std::function<bool()> until;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

/// Owns every started routine and resumes them in the frame's routine phase.
class RoutineScheduler {
public:
    RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Runs the routine up to its first wait. Returns an empty id if it ended there.
    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(Component* owner);
    /// Resumes every routine whose wait is over.
    void Tick(double time, double realtime, long long frame);
    int RunningCount() const;

    // Used by the awaiters.
    void SetWait(RoutineEntry* e, RoutineWait wait, double wakeTime, long long wakeFrame);
    double time = 0;
    double realtime = 0;
    long long frame = 0;

private:
    void Resume(RoutineEntry* e);
    void Release(RoutineEntry* e);

    WalkList<RoutineEntry*> entries_;  // started routines, in start order
    std::vector<RoutineEntry*> free_;
    unsigned nextId_ = 1;
};

