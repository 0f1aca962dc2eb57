/*
 * Runs routines and main-thread tasks in worlds stepped by hand and checks on which frame, and in
 * what order, their code goes on. Runner's routines append to resumedAt as their waits end, so a
 * test starts some of them, steps the world with a fixed frame time and compares the whole list. A
 * routine runs only while its world is stepped, apart from the part before its first wait, so
 * nothing here depends on real time. The queue tests keep a log of strings instead, which shows
 * where in a frame a posted task lands.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "support/frames.h"

namespace {
struct Runner : Component {
    std::vector<long long> resumedAt;  // frame numbers
    Routine Waits(float seconds) {
        co_await WaitSeconds(seconds);
        resumedAt.push_back(Time::frameCount());
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            resumedAt.push_back(Time::frameCount());
        }
    }
    Routine Child() {
        co_await WaitSeconds(0.1f);
        // The minus sign tells the child's entry from the parent's, as both are made in the same
        // frame.
        resumedAt.push_back(-Time::frameCount());
    }
    Routine Parent() {
        co_await Child();
        resumedAt.push_back(Time::frameCount());
    }
    Routine Realtime(float seconds) {
        co_await WaitSecondsRealtime(seconds);
        resumedAt.push_back(Time::frameCount());
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    }
    Routine StopsItself() {
        // The stop does not cut off code that is already running: the next line still records its
        // 1, and only the wait after it never ends.
        StopAllRoutines();
        resumedAt.push_back(1);
        co_await NextFrame();
        resumedAt.push_back(2);  // never: the routine was stopped at its first wait
    }
};

struct RoutineTest : ::testing::Test {
    World world;
    Runner& r = world.CreateObject("r").AddComponent<Runner>();
};
}  // namespace

TEST_F(RoutineTest, WaitSecondsResumesOnTheFirstFrameAtOrPastTheTarget) {
    struct Case { float wait, dt; long long frame; };
    // The clock is compared at frame ends: with 0.03 s frames a wait of 0.1 s is still short at
    // 0.09 after frame 3 and ends on frame 4, at 0.12. A wait of 0 still takes until frame 1
    // instead of ending inside StartRoutine.
    for (Case c : {Case{0.1f, 0.05f, 2}, Case{0.1f, 0.03f, 4}, Case{1.0f, 1.0f / 60, 60}, Case{0.0f, 0.02f, 1}}) {
        World w;
        auto& run = w.CreateObject("r").AddComponent<Runner>();
        run.StartRoutine(run.Waits(c.wait));
        testsupport::FramesUntil(w, [&] { return !run.resumedAt.empty(); }, 80, c.dt);
        ASSERT_EQ(run.resumedAt.size(), 1u) << c.wait << " / " << c.dt;
        EXPECT_EQ(run.resumedAt[0], c.frame) << c.wait << " / " << c.dt;
    }
}

TEST_F(RoutineTest, ARoutineWaitsOnTheClockOfItsOwnWorld) {
    World other;  // current from here on, and well ahead of the fixture's world
    testsupport::Frames(other, 100, 0.05f);
    // The other world's clock stands near 5 s by now. A target taken from it would be about 5.1 s,
    // which two frames of 0.05 s in the fixture's world could never reach.
    r.StartRoutine(r.Waits(0.1f));
    r.StartRoutine(r.Frames(1));
    testsupport::Frames(world, 2, 0.05f);
    EXPECT_EQ(r.resumedAt, (std::vector<long long>{1, 2}));
}

TEST_F(RoutineTest, WaitSecondsCountsScaledTimeAndRealtimeDoesNot) {
    // At half speed a 0.05 s frame adds 0.025 s of scaled time, so the scaled wait of 0.1 s needs
    // 4 frames and the realtime one 2.
    world.timeScale = 0.5f;
    r.StartRoutine(r.Waits(0.1f));
    r.StartRoutine(r.Realtime(0.1f));
    testsupport::Frames(world, 10, 0.05f);
    EXPECT_EQ(r.resumedAt, (std::vector<long long>{2, 4}));
    // With the scaled clock at a standstill even a 0.01 s wait never ends. The realtime wait ends
    // on the first of the five frames: frame 11, which is 15 - 4.
    world.timeScale = 0.0f;
    r.resumedAt.clear();
    r.StartRoutine(r.Waits(0.01f));
    r.StartRoutine(r.Realtime(0.05f));
    testsupport::Frames(world, 5, 0.05f);
    EXPECT_EQ(r.resumedAt, (std::vector<long long>{world.frameCount() - 4}));
}

TEST_F(RoutineTest, NextFrameResumesEachFrame) {
    r.StartRoutine(r.Frames(3));
    testsupport::Frames(world, 5, 0.01f);
    EXPECT_EQ(r.resumedAt, (std::vector<long long>{1, 2, 3}));
}

TEST_F(RoutineTest, ChildRoutineRunsInlineAndParentContinues) {
    r.StartRoutine(r.Parent());
    testsupport::Frames(world, 3, 0.05f);
    EXPECT_EQ(r.resumedAt, (std::vector<long long>{-2, 2}));
}

TEST_F(RoutineTest, StopAllStopsEveryRoutineIncludingFromInside) {
    r.StartRoutine(r.Frames(10));
    r.StartRoutine(r.Waits(0.05f));
    EXPECT_EQ(world.routines().RunningCount(), 2);
    r.StopAllRoutines();
    EXPECT_EQ(world.routines().RunningCount(), 0);
    testsupport::Frames(world, 3, 0.05f);
    EXPECT_TRUE(r.resumedAt.empty());
    r.StartRoutine(r.StopsItself());
    testsupport::Frames(world, 2, 0.05f);
    EXPECT_EQ(r.resumedAt, (std::vector<long long>{1}));
    EXPECT_EQ(world.routines().RunningCount(), 0);
}

TEST_F(RoutineTest, StopByIdAndDestroyedOwner) {
    RoutineId id = r.StartRoutine(r.Frames(10));
    r.StartRoutine(r.Waits(0.2f));
    r.StopRoutine(id);
    EXPECT_EQ(world.routines().RunningCount(), 1);
    // The routine left is waiting for 0.2 s and the step lasts 0.01 s, so the count can only drop
    // to 0 because its owner went.
    world.Destroy(r.gameObject());
    world.Step(0.01f);
    EXPECT_EQ(world.routines().RunningCount(), 0);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
    ScopedLogCapture log;
    r.StartRoutine(r.Throws());
    // Started after the throwing routine and due on the same frame, so its entries show that the
    // exception did not stop the rest of that frame's routines.
    r.StartRoutine(r.Frames(2));
    testsupport::Frames(world, 3, 0.01f);
    EXPECT_TRUE(log.sink.Contains("routine broke", LogLevel::Error));
    EXPECT_EQ(r.resumedAt, (std::vector<long long>{1, 2}));
}

TEST_F(RoutineTest, InactiveComponentCannotStartRoutines) {
    r.gameObject().SetActive(false);
    EXPECT_FALSE(r.StartRoutine(r.Frames(1)));
    EXPECT_EQ(world.routines().RunningCount(), 0);
}

TEST(MainThreadQueueTest, PostedTaskRunsInTheRoutinePhaseNotInsideTheCall) {
    struct Poster : Component {
        std::vector<std::string>* log;
        bool posted = false;
        void Update() override {
            log->push_back("update");
            if (!posted) {
                posted = true;
                world().PostToMainThread([this] { log->push_back("task"); });
                log->push_back("after-post");
            }
        }
        void LateUpdate() override { log->push_back("late"); }
    };
    World w;
    std::vector<std::string> log;
    w.CreateObject("p").AddComponentWith<Poster>([&](Poster& p) { p.log = &log; });
    w.Step(0.01f);
    // "after-post" ahead of "task" shows that posting only queues; "task" ahead of "late" shows
    // that the queue runs in the same frame, between Update and LateUpdate.
    EXPECT_EQ(log, (std::vector<std::string>{"update", "after-post", "task", "late"}));
}

TEST(MainThreadQueueTest, TasksPostedByATaskWaitAndCancelledOnesNeverRun) {
    World w;
    std::vector<std::string> log;
    // Captured by reference, since the first task is queued before this id exists; it is filled in
    // below, before Step runs that task.
    unsigned later = 0;
    w.PostToMainThread([&] {
        log.push_back("first");
        w.CancelMainThreadTask(later);  // queued behind this one: taken back before its turn
        w.PostToMainThread([&] { log.push_back("posted by first"); });
    });
    later = w.PostToMainThread([&] { log.push_back("cancelled"); });
    const unsigned gone = w.PostToMainThread([&] { log.push_back("cancelled before the frame"); });
    w.CancelMainThreadTask(gone);
    w.Step(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    w.Step(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "posted by first"}));
    w.CancelMainThreadTask(later);  // long gone: nothing happens
}
