/*
 * Checks how a running tween is steered: killed, completed, paused, delayed, looped or found by
 * its target. Each test starts tweens on transforms or plain values, steps the fixture's world
 * with Seconds, then looks at the value, the handle and the callbacks. Frames last 1/16 s, and the
 * stepped times are multiples of that, so loops and delays can be checked on exact frames. Where a
 * value part of the way through is worked out by hand, the test sets the ease itself. Locals that
 * a tween writes to or a callback captures must outlive the tween.
 */
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/time/time.h"
#include "tween_fixture.h"

using namespace tween_test;

namespace {
using TweenControl = TweenTest;
}

TEST_F(TweenControl, KillWithoutCompletingLeavesTheValueAndCallsNothing) {
    Transform& t = NewTransform();
    bool called = false;
    TweenHandle h = Tween::Move(t, {4, 0, 0}, 1.0f).OnComplete([&] { called = true; });
    Seconds(0.5f);
    // No ease is set, so the halfway point is read instead of worked out. The further second of
    // frames would carry a surviving tween on to x = 4.
    const Vector3 mid = t.position();
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    Seconds(1.0f);
    EXPECT_TRUE(Same(t.position(), mid));
    EXPECT_FALSE(called);
}

TEST_F(TweenControl, KillWithCompleteAndCompleteJumpToTheEndAndCallBackOnce) {
    for (bool viaKill : {true, false}) {
        Transform& t = NewTransform();
        int calls = 0;
        // With three loops, the jump at 0.25 s has to skip the rest of the first loop and two
        // whole ones, and still report a single completion.
        TweenHandle h = Tween::Move(t, {4, 0, 0}, 1.0f).SetLoops(3).OnComplete([&] { ++calls; });
        Seconds(0.25f);
        if (viaKill) h.Kill(true);
        else h.Complete();
        EXPECT_TRUE(Same(t.position(), {4, 0, 0}));
        EXPECT_EQ(calls, 1);
        // The tween is already finished, so this second Complete must neither call back again nor
        // move anything.
        h.Complete();
        Seconds(1.0f);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(TweenControl, PauseHoldsTheTweenAndPlayResumesItWhereItWas) {
    Transform& t = NewTransform();
    TweenHandle h = Tween::Move(t, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Seconds(0.25f);
    h.Pause();
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    // These two seconds are longer than the whole tween, yet none of them count: after Play it
    // goes on from 0.25, and 0.5 s more gives 0.75.
    Seconds(2.0f);
    EXPECT_TRUE(Near(t.position(), {0.25f, 0, 0}));
    h.Play();
    EXPECT_TRUE(h.IsPlaying());
    Seconds(0.5f);
    EXPECT_TRUE(Near(t.position(), {0.75f, 0, 0}));
    // Brings the played time to 0.25 + 0.5 + 0.25 = 1 s, which ends the tween and with it the
    // handle.
    Seconds(0.25f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenControl, DelayWaitsAndReadsTheStartValueWhenItEnds) {
    Transform& t = NewTransform();
    Tween::Move(t, {0, 0, 10}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Seconds(0.25f);
    EXPECT_TRUE(Same(t.position(), Vector3::zero()));
    t.SetPosition({0, 0, 6});  // moved by something else while the tween waits
    // The delay ends here, and only now is the start value read: z = 6. Half of the one-second
    // move later, z is 6 + (10 - 6) * 0.5 = 8. A start value read at creation would give 5.
    Seconds(0.25f);
    Seconds(0.5f);
    EXPECT_TRUE(Near(t.position(), {0, 0, 8}));
    Seconds(0.5f);
    EXPECT_TRUE(Same(t.position(), {0, 0, 10}));
}

TEST_F(TweenControl, TimeScaleStopsTweensUnlessTheyIgnoreIt) {
    Transform& scaled = NewTransform("scaled");
    Transform& unscaled = NewTransform("unscaled");
    Tween::Move(scaled, {1, 0, 0}, 0.5f);
    Tween::Move(unscaled, {1, 0, 0}, 0.5f).SetUpdate(true);
    bool ignoring = false, following = false;
    // Without the third argument a delayed call ignores the time scale, unlike a move, which has
    // to ask for that with SetUpdate(true).
    Tween::DelayedCall(0.1f, [&] { ignoring = true; });
    Tween::DelayedCall(0.1f, [&] { following = true; }, /*ignoreTimeScale*/ false);
    Time::SetTimeScale(0.0f);
    Seconds(0.5f);
    EXPECT_TRUE(Same(scaled.position(), Vector3::zero()));
    EXPECT_TRUE(Same(unscaled.position(), {1, 0, 0}));
    EXPECT_TRUE(ignoring);
    EXPECT_FALSE(following);
    Time::SetTimeScale(0.5f);
    // At half speed, 0.25 s of frames give 0.125 s of scaled time, just enough to pass the 0.1 s
    // of the call that was held back.
    Seconds(0.25f);
    EXPECT_TRUE(following);
}

TEST_F(TweenControl, RestartLoopsPlayFromTheStartAgainAndCompleteOnce) {
    Transform& t = NewTransform();
    int calls = 0;
    Tween::Move(t, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++calls; });
    // One full loop plus 0.25 s. The later check at 2.75 s falls in the third loop, at 0.75, and 3
    // s is the end.
    Seconds(1.25f);
    EXPECT_TRUE(Near(t.position(), {0.25f, 0, 0}));
    Seconds(1.5f);
    EXPECT_TRUE(Near(t.position(), {0.75f, 0, 0}));
    EXPECT_EQ(calls, 0);
    Seconds(0.25f);
    EXPECT_EQ(calls, 1);
    // The last loop stops at its end value and does not jump back to the start as the loops before
    // it did.
    EXPECT_TRUE(Same(t.position(), {1, 0, 0}));
}

TEST_F(TweenControl, YoyoLoopsPlayEveryOtherLoopBackwards) {
    Transform& t = NewTransform();
    int calls = 0;
    Tween::Move(t, {4, 0, 0}, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++calls; });
    // InQuad gives 4 * 0.5 * 0.5 = 1 halfway out. On the way back the same point is expected;
    // easing afresh from 4 towards 0 would give 3 instead.
    Seconds(0.5f);
    EXPECT_TRUE(Near(t.position(), {1, 0, 0}));
    Seconds(1.0f);
    // On the way back the curve is mirrored in time: the same point as on the way out.
    EXPECT_TRUE(Near(t.position(), {1, 0, 0}));
    Seconds(0.5f);
    EXPECT_EQ(calls, 1);
    // Two yoyo loops are one trip out and one back, so completion leaves the value at its start,
    // not at the target.
    EXPECT_TRUE(Same(t.position(), Vector3::zero()));
}

TEST_F(TweenControl, EndlessLoopsNeverCompleteUntilKilled) {
    Transform& t = NewTransform();
    bool called = false;
    // A loop count of -1 means no end. 30 s make 30 / 0.25 = 120 loops, and the later Kill must
    // not count as a completion.
    TweenHandle h = Tween::Scale(t, 2.0f, 0.25f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { called = true; });
    Seconds(30.0f);
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(Same(t.localScale(), Vector3::one()));  // an even number of loops: back at the start
    h.Kill();
    EXPECT_FALSE(called);
}

TEST_F(TweenControl, AStaleHandleDoesNothingToTheTweenThatReusedItsSlot) {
    Transform& a = NewTransform("a");
    Transform& b = NewTransform("b");
    TweenHandle first = Tween::Move(a, {1, 0, 0}, 0.125f);
    // Twice the length of the first tween, so it has finished and given its slot back before the
    // second one starts.
    Seconds(0.25f);
    ASSERT_FALSE(first.IsActive());
    TweenHandle second = Tween::Move(b, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    ASSERT_EQ(second.id().index, first.id().index);  // the pool handed the same slot out again
    // Both handles now share an index, so the index alone cannot tell whose tween this is. Every
    // call through the old handle has to be ignored, or it would stop, lengthen or finish the move
    // of b.
    first.Kill();
    first.Pause();
    first.SetLoops(5);
    first.Complete();
    EXPECT_TRUE(second.IsPlaying());
    Seconds(0.5f);
    EXPECT_TRUE(Near(b.position(), {0.5f, 0, 0}));
    EXPECT_EQ(second.Duration(), 1.0f);
    // A stale handle reports a duration of 0, not that of the tween now in its slot.
    EXPECT_EQ(first.Duration(), 0.0f);
}

TEST_F(TweenControl, AnEmptyHandleIsInactiveAndHarmless) {
    TweenHandle h;
    EXPECT_FALSE(h.IsActive());
    // The setters still return a handle that can be chained, so callers need no check before
    // configuring one that is empty.
    h.SetEase(Ease::Linear).SetDelay(1).OnComplete([] {});
    h.Kill(true);
    // Built directly and not through NewSequence, so there is no sequence behind it and the
    // appends have nothing to add to.
    Sequence s;
    s.Append(h).AppendInterval(1).AppendCallback([] {});
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenControl, KillByTargetStopsOnlyThatTargetsTweens) {
    Transform& player = NewTransform("player");
    Transform& other = NewTransform("other");
    Tween::Move(player, {5, 0, 0}, 1.0f);
    Tween::LookAt(player, {0, 0, -5}, 1.0f);
    TweenHandle keeps = Tween::Move(other, {5, 0, 0}, 1.0f);
    Seconds(0.25f);
    const Vector3 p = player.position();
    const Quaternion r = player.rotation();
    EXPECT_TRUE(Tween::IsTweening(&player));
    // The return value counts the tweens that were stopped: the move and the turn. Asking again
    // finds none and gives 0.
    EXPECT_EQ(Tween::Kill(player), 2);
    EXPECT_FALSE(Tween::IsTweening(&player));
    EXPECT_EQ(Tween::Kill(player), 0);
    Seconds(0.25f);
    EXPECT_TRUE(Same(player.position(), p));
    EXPECT_EQ(player.rotation(), r);
    EXPECT_TRUE(keeps.IsPlaying());
}

TEST_F(TweenControl, KillByTargetWithCompleteFinishesInStartOrder) {
    Transform& t = NewTransform();
    std::vector<int> order;
    Tween::Move(t, {1, 0, 0}, 1.0f).OnComplete([&] { order.push_back(1); });
    Tween::Move(t, {2, 0, 0}, 1.0f).OnComplete([&] { order.push_back(2); });
    // Completing runs inside the call, without a frame in between. The first move is put at x = 1
    // and calls back, then the second at x = 2.
    EXPECT_EQ(Tween::Kill(&t, true), 2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(Same(t.position(), {2, 0, 0}));  // the later one wins, as it would frame by frame
}

TEST_F(TweenControl, KillByTargetLeavesTweensInsideSequencesToTheirSequence) {
    Transform& t = NewTransform();
    Sequence seq = Tween::NewSequence();
    seq.Append(Tween::Move(t, {1, 0, 0}, 0.5f));
    // Once appended, the tween belongs to the sequence and is no longer found through its
    // transform. Killing by target would otherwise tear one step out of a running timeline.
    EXPECT_FALSE(Tween::IsTweening(&t));
    EXPECT_EQ(Tween::Kill(t), 0);
    Seconds(0.5f);
    EXPECT_TRUE(Same(t.position(), {1, 0, 0}));
}

TEST_F(TweenControl, ACustomTargetKeysKillByTarget) {
    Color color = Color::white();
    int owner = 0;
    // SetTarget replaces the default key, which is the address of the animated value. The tween
    // still writes to color, but only owner finds it.
    Tween::Fade(&color, 0.0f, 1.0f).SetTarget(&owner);
    EXPECT_EQ(Tween::Kill(&color), 0);
    EXPECT_EQ(Tween::Kill(&owner), 1);
}

TEST_F(TweenControl, LaterTweensOnTheSameValueWin) {
    Transform& t = NewTransform();
    Tween::Move(t, {5, 0, 0}, 1.0f);
    Seconds(0.25f);
    Tween::Move(t, {-5, 0, 0}, 0.5f);
    // The second move runs from 0.25 to 0.75 s. While both are alive each writes every frame, and
    // the one started later writes last. After that the first has the value to itself until it
    // ends at 1 s.
    Seconds(0.5f);
    EXPECT_TRUE(Same(t.position(), {-5, 0, 0}));
    Seconds(0.5f);
    EXPECT_TRUE(Same(t.position(), {5, 0, 0}));  // the first one still runs and has the last word
}

TEST_F(TweenControl, OnCompleteCanStartTheNextTweenOnTheSameTarget) {
    Transform& t = NewTransform();
    std::vector<std::string> log;
    Tween::Move(t, {1, 0, 0}, 0.5f).OnComplete([&] {
        log.push_back("first");
        Tween::Kill(t);  // nothing left to kill: the finished tween is already gone
        // Started from inside the callback, it takes its first step in the next frame. That is why
        // y is exactly half done 0.25 s later.
        Tween::Move(t, {1, 1, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("second"); });
    });
    Seconds(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(Same(t.position(), {1, 0, 0}));
    Seconds(0.25f);
    EXPECT_TRUE(Near(t.position(), {1, 0.5f, 0}));
    Seconds(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(Same(t.position(), {1, 1, 0}));
}

TEST_F(TweenControl, CallbacksMayKillEverythingMidFrame) {
    Transform& t = NewTransform();
    int later = 0;
    // Due in the first frame, it clears the engine while that frame is still working through its
    // tweens. The two started after it must not call back.
    Tween::DelayedCall(0.0f, [] { Tween::KillAll(); });
    Tween::Move(t, {1, 0, 0}, 0.5f).OnComplete([&] { ++later; });
    TweenHandle third = Tween::DelayedCall(0.1f, [&] { ++later; });
    Seconds(1.0f);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(third.IsActive());
    EXPECT_EQ(engine().LiveCount(), 0);
}

TEST_F(TweenControl, AThrowingCallbackIsLoggedAndTheRestRunOn) {
    ScopedLogCapture capture;
    Transform& t = NewTransform();
    bool after = false;
    // Fires in the first frame, ahead of the move. The exception must end up in the log and not
    // leave the step, or the move would never reach its callback.
    Tween::DelayedCall(0.0f, [] { throw std::runtime_error("boom"); });
    Tween::Move(t, {1, 0, 0}, 0.25f).OnComplete([&] { after = true; });
    Seconds(0.25f);
    EXPECT_TRUE(capture.sink.Contains("boom", LogLevel::Error));
    EXPECT_TRUE(after);
}

TEST_F(TweenControl, ValueTweensOnColoursAndFloats) {
    Color color{1, 0, 0, 1};
    Color faded{0.2f, 0.4f, 0.6f, 1};
    float fill = 0;
    bool filled = false;
    Tween::ColorTo(&color, {0, 0, 1, 0.5f}, 1.0f).SetEase(Ease::Linear);
    Tween::Fade(&faded, 0.0f, 0.4f);
    // Ends at 0.75 s, between the checks at 0.5 and 1 s, so the callback is seen both before and
    // after it is due.
    Tween::FloatTo(&fill, 1.0f, 0.75f).OnComplete([&] { filled = true; });
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(color.r, 0.5f);
    EXPECT_FLOAT_EQ(color.a, 0.75f);
    faded.r = 0.9f;  // a fade touches only the alpha
    EXPECT_FALSE(filled);
    Seconds(0.5f);
    EXPECT_EQ(color, (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(faded, (Color{0.9f, 0.4f, 0.6f, 0}));
    EXPECT_EQ(fill, 1.0f);
    EXPECT_TRUE(filled);
}

TEST_F(TweenControl, GetterSetterTweensReadAtTheStartAndWriteEachFrame) {
    struct Counter {
        float value = 10;
        Vector3 offset{1, 1, 1};
    } c;
    // Reads and writes go through the two lambdas, which hold c by reference. A quarter of the way
    // from 10 to 20 is 12.5.
    Tween::To([&c] { return c.value; }, [&c](float v) { c.value = v; }, 20.0f, 1.0f).SetEase(Ease::Linear);
    // Lasts half as long as the float tween, so at 0.25 s it is halfway: x from 1 to 3 gives 2, z
    // from 1 to -1 gives 0.
    Tween::To([&c] { return c.offset; }, [&c](Vector3 v) { c.offset = v; }, Vector3{3, 1, -1}, 0.5f).SetEase(Ease::Linear);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(c.value, 12.5f);
    EXPECT_TRUE(Near(c.offset, {2, 1, 0}));
    Seconds(0.75f);
    EXPECT_EQ(c.value, 20.0f);
    EXPECT_TRUE(Same(c.offset, {3, 1, -1}));
}

TEST_F(TweenControl, StartingManyTweensInSteadyStateReusesThePool) {
    std::vector<Transform*> ts;
    for (int i = 0; i < 600; ++i) ts.push_back(&NewTransform());
    // One round at full load sets the high-water mark; after that the pool does not grow.
    for (Transform* t : ts) Tween::Move(*t, {1, 0, 0}, 0.125f).OnComplete([t] { t->SetLocalScale({2, 2, 2}); });
    Seconds(0.25f);
    const std::size_t capacity = engine().Capacity();
    for (int round = 0; round < 20; ++round) {
        for (Transform* t : ts) {
            Tween::Kill(*t);
            // Each tween lasts one frame and each round steps two, so all 600 slots are free again
            // before the next round asks for them. A slot that was not returned would show as
            // growth in the capacity.
            Tween::Move(*t, {0, 0, static_cast<float>(round)}, 0.0625f).OnComplete([t] { t->SetLocalScale({2, 2, 2}); });
        }
        Seconds(0.125f);
    }
    EXPECT_EQ(engine().Capacity(), capacity);
    EXPECT_EQ(engine().LiveCount(), 0);
}
