/*
 * Checks sequences: timelines built from tweens, pauses, callbacks and other sequences. Append
 * puts an item at the end, Join starts it together with the item before, and Insert places it at a
 * given time; the sequence then drives its items on its own clock. Items have to be added before
 * the first frame plays. Many tests log a name with the world time in each callback, so that both
 * the order and the frame of every step can be compared. Kill, Complete, loops and the time scale
 * act on the timeline as a whole.
 */
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/time/time.h"
#include "tween_fixture.h"

using namespace tween_test;

namespace {
using Sequences = TweenTest;
}  // namespace

TEST_F(Sequences, AppendedJoinedAndInsertedTweensStartAndEndAtTheirTimes) {
    Transform& a = NewTransform("a");
    Transform& b = NewTransform("b");
    Transform& c = NewTransform("c", {0, 0, 5});
    Transform& d = NewTransform("d");
    std::vector<std::pair<std::string, double>> ends;
    // Makes a callback that notes its name and the world time when it runs. It holds the list by
    // reference, so the list must live as long as the sequence can still fire.
    auto mark = [&](const char* name) { return [&ends, name, this] { ends.emplace_back(name, world.time()); }; };

    Sequence seq = Tween::NewSequence();
    // The timeline is a from 0 to 1 s, b from 0 to 0.5, c from 1 to 2 and d from 0.5 to 0.75. The
    // insert lies inside what is already there, so the total stays 2 s.
    seq.Append(Tween::Move(a, {1, 0, 0}, 1.0f).OnComplete(mark("a")))
        .Join(Tween::Move(b, {1, 0, 0}, 0.5f).OnComplete(mark("b")))
        .Append(Tween::Move(c, {1, 0, 5}, 1.0f).SetEase(Ease::Linear).OnComplete(mark("c")))
        .Insert(0.5f, Tween::Move(d, {1, 0, 0}, 0.25f).OnComplete(mark("d")))
        .OnComplete(mark("sequence"));
    EXPECT_EQ(seq.Duration(), 2.0f);

    Seconds(0.75f);
    c.SetPosition({0, 0, 9});  // c has not started: it will start from here
    Seconds(0.25f);
    EXPECT_TRUE(Same(c.position(), {0, 0, 9}));
    Seconds(0.5f);
    // Halfway through c's own second. It started from z = 9 and goes to 5, which gives 7; a start
    // value read when the sequence was built would give 5.
    EXPECT_TRUE(Near(c.position(), {0.5f, 0, 7}));
    Seconds(0.5f);
    // Sorted by end time, not by the order of adding. At 2 s the last item reports before the
    // sequence does.
    EXPECT_EQ(ends, (std::vector<std::pair<std::string, double>>{
                        {"b", 0.5}, {"d", 0.75}, {"a", 1.0}, {"c", 2.0}, {"sequence", 2.0}}));
    EXPECT_FALSE(seq.IsActive());
    Seconds(1.0f);
    EXPECT_EQ(ends.size(), 5u);
}

TEST_F(Sequences, CallbacksAndIntervalsFireInTimelineOrder) {
    Transform& t = NewTransform();
    std::vector<std::pair<std::string, double>> log;
    auto mark = [&](const char* name) { return [&log, name, this] { log.emplace_back(name, world.time()); }; };
    Sequence seq = Tween::NewSequence();
    seq.AppendCallback(mark("start"))
        .AppendInterval(0.25f)
        .AppendCallback(mark("after interval"))
        .Append(Tween::Scale(t, 2.0f, 0.5f))
        .InsertCallback(0.5f, mark("inserted"))
        .AppendCallback(mark("end 1"))
        .AppendCallback(mark("end 2"));
    Seconds(1.0f);
    // The callback at time 0 runs in the first frame, when the clock already shows 0.0625. The two
    // at 0.75 share a frame and keep the order in which they were added.
    EXPECT_EQ(log, (std::vector<std::pair<std::string, double>>{{"start", 0.0625},
                                                                 {"after interval", 0.25},
                                                                 {"inserted", 0.5},
                                                                 {"end 1", 0.75},
                                                                 {"end 2", 0.75}}));
}

TEST_F(Sequences, TheCatchLungeKeepsItsStepTimes) {
    // Dip, lunge, leap, a short pause, come down ahead, turn back: the animal's catch.
    Transform& body = NewTransform("body");
    // Direction and rotation are taken before anything moves. The look-at steps turn the body, so
    // reading them later would bend the rest of the path.
    const Vector3 f0 = body.forward();
    const Vector3 fish{0.5f, -1.5f, 2.0f};
    const Quaternion r0 = body.rotation();
    std::vector<std::pair<std::string, double>> log;
    auto mark = [&](const char* name) { return [&log, name, this] { log.emplace_back(name, world.time()); }; };
    Sequence seq = Tween::NewSequence();
    const Vector3 dip = 1.1f * f0 + Vector3{0, -1, 0};
    seq.Append(Tween::Move(body, dip, 0.4f)).Join(Tween::LookAt(body, dip, 0.4f));
    seq.Append(Tween::Move(body, fish, 0.3f).OnComplete(mark("take fish"))).Join(Tween::LookAt(body, fish, 0.3f));
    seq.Append(Tween::Move(body, Vector3{0, 3, 0} + 3.0f * f0, 0.2f).OnComplete(mark("top")));
    // An empty delayed call takes up 0.03 s of the timeline, just as an interval would.
    seq.Append(Tween::DelayedCall(0.03f, [] {}));
    seq.Append(Tween::Move(body, 5.0f * f0, 0.6f)).Join(Tween::LookAt(body, 5.0f * f0, 0.5f));
    seq.Append(Tween::Rotate(body, r0, 0.2f));
    seq.OnComplete(mark("ready"));
    // 0.4 + 0.3 + 0.2 + 0.03 + 0.6 + 0.2 = 1.73. The last look-at takes 0.5 s but is joined to a
    // move of 0.6, so the longer one counts.
    EXPECT_NEAR(seq.Duration(), 1.73f, 1e-5f);

    // 180 frames of 0.01 s reach 1.8 s, a little past the end. The tolerance of 0.005 below is
    // half a frame, so each callback must come in its own frame and not in a neighbouring one.
    for (int frame = 1; frame <= 180; ++frame) world.Step(0.01f);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NEAR(log[0].second, 0.70, 0.005);
    EXPECT_NEAR(log[1].second, 0.90, 0.005);
    EXPECT_NEAR(log[2].second, 1.73, 0.005);
    EXPECT_TRUE(Same(body.position(), 5.0f * f0));
    EXPECT_EQ(body.rotation(), Quaternion::Normalize(r0));
}

TEST_F(Sequences, RestartLoopsReplayFromTheStartValues) {
    // A pulse that loops forever: out to `end` in half the time, back to `start` in the other half.
    Transform& t = NewTransform();
    const Vector3 start{1, 1, 1}, end{1.5f, 1.5f, 1.5f};
    t.SetLocalScale(start);
    Sequence pulse = Tween::NewSequence();
    // One loop lasts 2 s. The second step ends where the first begins, so the jump back at each
    // restart cannot be seen in the scale.
    pulse.Append(Tween::Scale(t, end, 1.0f)).Append(Tween::Scale(t, start, 1.0f)).SetLoops(-1);
    for (int loop = 0; loop < 3; ++loop) {
        Seconds(1.0f);
        EXPECT_TRUE(Same(t.localScale(), end)) << loop;
        Seconds(1.0f);
        EXPECT_TRUE(Same(t.localScale(), start)) << loop;
    }
    // Paused exactly on a loop boundary, so holding still means staying at start. The last check
    // then shows that Play sets it moving again.
    pulse.Pause();
    Seconds(0.5f);
    EXPECT_TRUE(Same(t.localScale(), start));
    pulse.Play();
    Seconds(0.5f);
    EXPECT_FALSE(Same(t.localScale(), start));
}

TEST_F(Sequences, RestartLoopsFireTheirCallbacksEveryLoopAndCompleteOnce) {
    Transform& t = NewTransform();
    int atStart = 0, atMiddle = 0, completions = 0;
    Sequence seq = Tween::NewSequence();
    seq.AppendCallback([&] { ++atStart; })
        .Append(Tween::Move(t, {1, 0, 0}, 0.5f))
        .AppendCallback([&] { ++atMiddle; })
        .Append(Tween::Move(t, {2, 0, 0}, 0.5f))
        .SetLoops(3)
        .OnComplete([&] { ++completions; });
    // 47 frames, one short of the 3 s that three loops of 1 s take, so the single completion is
    // pinned to the very next frame.
    Seconds(2.9375f);
    EXPECT_EQ(completions, 0);
    Seconds(kDt);
    // Three and not four: reaching the end of the last loop must not fire the opening callback of
    // another one.
    EXPECT_EQ(atStart, 3);
    EXPECT_EQ(atMiddle, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Same(t.position(), {2, 0, 0}));
}

TEST_F(Sequences, YoyoLoopsPlayTheTimelineBackwards) {
    Transform& t = NewTransform();
    int completions = 0;
    Sequence seq = Tween::NewSequence();
    seq.Append(Tween::Move(t, {1, 0, 0}, 1.0f).SetEase(Ease::Linear))
        .Append(Tween::Move(t, {3, 0, 0}, 1.0f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completions; });
    // The way out goes from 0 to 1 in the first second and from 1 to 3 in the next, so 1.5 s gives
    // 1 + 2 * 0.5 = 2.
    Seconds(1.5f);
    EXPECT_TRUE(Near(t.position(), {2, 0, 0}));
    Seconds(1.0f);
    EXPECT_TRUE(Near(t.position(), {2, 0, 0}));  // 0.5 s into the way back
    // 1.5 s into the way back, which leaves 0.5 s of the first move still to undo: x = 0.5. The
    // steps are undone last to first.
    Seconds(1.0f);
    EXPECT_TRUE(Near(t.position(), {0.5f, 0, 0}));
    EXPECT_EQ(completions, 0);
    Seconds(0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Same(t.position(), Vector3::zero()));
}

TEST_F(Sequences, KillingASequenceStopsEverythingInItWithoutCallbacks) {
    Transform& t = NewTransform();
    bool any = false;
    TweenHandle inner = Tween::Move(t, {1, 0, 0}, 1.0f).OnComplete([&] { any = true; });
    Sequence seq = Tween::NewSequence();
    seq.Append(inner).AppendCallback([&] { any = true; }).OnComplete([&] { any = true; });
    Seconds(0.5f);
    const Vector3 mid = t.position();
    // The handle of the nested move goes inactive together with the sequence, and none of the
    // three callbacks may run, neither now nor later.
    seq.Kill();
    EXPECT_FALSE(inner.IsActive());
    Seconds(1.0f);
    EXPECT_TRUE(Same(t.position(), mid));
    EXPECT_FALSE(any);
}

TEST_F(Sequences, CompletingASequenceRunsItsRemainingStepsAndCallbacksOnce) {
    Transform& a = NewTransform("a");
    Transform& b = NewTransform("b");
    std::vector<std::string> log;
    Sequence seq = Tween::NewSequence();
    seq.Append(Tween::Move(a, {1, 0, 0}, 1.0f).OnComplete([&] { log.push_back("a"); }))
        .AppendCallback([&] { log.push_back("between"); })
        .Append(Tween::Move(b, {0, 1, 0}, 1.0f))
        .OnComplete([&] { log.push_back("done"); });
    Seconds(0.25f);
    // Everything left runs inside this call and in timeline order: a finishes, the callback fires,
    // and b, which had not even started, goes straight to its end. The log is checked before
    // another frame is stepped.
    seq.Complete();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "between", "done"}));
    EXPECT_TRUE(Same(a.position(), {1, 0, 0}));
    EXPECT_TRUE(Same(b.position(), {0, 1, 0}));
    Seconds(1.0f);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(Sequences, ASequenceThatIgnoresTheTimeScaleRunsWhileTheGameIsStopped) {
    Transform& arrow = NewTransform("arrow");
    bool playing = false;
    Sequence flight = Tween::NewSequence();
    flight.Append(Tween::Move(arrow, {0, 4, 0}, 0.6f))
        .Join(Tween::LocalRotate(arrow, Vector3{90, 0, 0}, 0.6f))
        .Append(Tween::DelayedCall(0.1f, [&] { playing = true; }))
        .SetUpdate(true);
    Time::SetTimeScale(0.0f);
    // Ten frames: past the 0.6 s of the flight but short of 0.7, when the delayed call is due. The
    // two frames after that reach 0.75.
    Seconds(0.625f);
    EXPECT_TRUE(Same(arrow.position(), {0, 4, 0}));
    EXPECT_FALSE(playing);
    Seconds(0.125f);
    EXPECT_TRUE(playing);
}

TEST_F(Sequences, NestedItemsFollowTheSequenceClockNotTheirOwn) {
    ScopedLogCapture capture;
    Transform& t = NewTransform();
    TweenHandle inner = Tween::Move(t, {1, 0, 0}, 0.5f);
    Sequence seq = Tween::NewSequence();
    seq.AppendInterval(0.5f).Append(inner);
    // Both calls are refused with a warning. Had either worked, the sequence would have lost its
    // step; instead the move still runs from 0.5 to 1 s.
    inner.Pause();
    inner.Kill();
    EXPECT_TRUE(capture.sink.Contains("inside a sequence", LogLevel::Warning));
    EXPECT_TRUE(inner.IsActive());
    Seconds(1.0f);
    EXPECT_TRUE(Same(t.position(), {1, 0, 0}));
}

TEST_F(Sequences, ASequenceTakesNoItemsOnceItHasPlayed) {
    ScopedLogCapture capture;
    Transform& t = NewTransform();
    Sequence seq = Tween::NewSequence();
    seq.Append(Tween::Move(t, {1, 0, 0}, 0.5f));
    // A single frame is enough to close the sequence to further items.
    world.Step(kDt);
    Transform& u = NewTransform("u");
    TweenHandle late = Tween::Move(u, {0, 0, 9}, 0.25f);
    seq.Append(late);
    EXPECT_TRUE(capture.sink.Contains("already played", LogLevel::Warning));
    EXPECT_EQ(seq.Duration(), 0.5f);
    // The sequence is now 0.3125 s into its 0.5, so it must still be active, while the refused
    // tween has had its full 0.25 s.
    Seconds(0.25f);
    EXPECT_TRUE(Same(u.position(), {0, 0, 9}));  // the refused tween ran on its own
    EXPECT_TRUE(seq.IsActive());
}

TEST_F(Sequences, ASequenceInsideASequencePlaysAsOneStep) {
    Transform& t = NewTransform();
    std::vector<std::pair<std::string, double>> log;
    auto mark = [&](const char* name) { return [&log, name, this] { log.emplace_back(name, world.time()); }; };
    Sequence inner = Tween::NewSequence();
    inner.Append(Tween::Move(t, {1, 0, 0}, 0.25f)).AppendCallback(mark("inner step")).Append(Tween::Move(t, {2, 0, 0}, 0.25f));
    inner.OnComplete(mark("inner done"));
    Sequence outer = Tween::NewSequence();
    // The inner sequence starts at 0.25 and takes 0.5 s, so its own step at 0.25 falls on 0.5 and
    // its end on 0.75. In that last frame the inner completion comes first, then the outer step,
    // then the outer completion.
    outer.AppendInterval(0.25f).Append(inner).AppendCallback(mark("outer step")).OnComplete(mark("outer done"));
    EXPECT_EQ(outer.Duration(), 0.75f);
    Seconds(1.0f);
    EXPECT_EQ(log, (std::vector<std::pair<std::string, double>>{
                       {"inner step", 0.5}, {"inner done", 0.75}, {"outer step", 0.75}, {"outer done", 0.75}}));
    EXPECT_TRUE(Same(t.position(), {2, 0, 0}));
}

TEST_F(Sequences, AStepThatKillsItsOwnSequenceEndsItThere) {
    Transform& t = NewTransform();
    Sequence seq = Tween::NewSequence();
    bool after = false;
    // The kill arrives while the sequence is in the middle of advancing its own items. It has to
    // stop right there: the move to x = 5 never starts and the body stays at 1.
    seq.Append(Tween::Move(t, {1, 0, 0}, 0.25f).OnComplete([&seq] { seq.Kill(); }))
        .Append(Tween::Move(t, {5, 0, 0}, 0.25f))
        .AppendCallback([&] { after = true; });
    Seconds(1.0f);
    EXPECT_FALSE(after);
    EXPECT_TRUE(Same(t.position(), {1, 0, 0}));
}

TEST_F(Sequences, AnEmptySequenceCompletesOnItsFirstFrame) {
    int calls = 0;
    Sequence seq = Tween::NewSequence();
    seq.OnComplete([&] { ++calls; });
    // With no items the duration is zero, and one frame is enough to call back and retire the
    // sequence; it must not stay alive waiting for a step that never comes.
    world.Step(kDt);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(seq.IsActive());
}
