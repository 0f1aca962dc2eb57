/*
 * Checks the tutorial engine by itself, on probe steps that finish on demand. Launch builds the
 * nodes and runs the first frame; calling Finish on the current step then moves the engine to the
 * next step or node inside that call, with no frame needed. The trace, the log, the update counts
 * and the stored progress show what happened and in which order. Progress is stored by finished
 * node, so a restart loses the steps done within an unfinished one.
 */
#include "tutorial/tutorial_probe.h"

using namespace tutorialtest;

TEST_F(TutorialTest, AFreshInstallRunsTwoNodesOfThreeStepsAndRemembersBoth) {
    EXPECT_EQ(Saved(), "<none>");
    Launch({{"A", 3}, {"B", 3}});
    // Filled by handlers added after Launch, whose frame has already begun A0. So neither this
    // list nor the trace shows an OnStepBegin for A0.
    std::vector<std::pair<const char*, TutorialStep*>> events;
    // Written into the steps' own trace too, so that the order against their calls shows.
    system->OnStepBegin.Add([&](TutorialStep& s) {
        events.emplace_back("begin", &s);
        trace.push_back("OnStepBegin");
    });
    system->OnStepComplete.Add([&](TutorialStep& s) {
        events.emplace_back("complete", &s);
        trace.push_back("OnStepComplete");
    });
    EXPECT_EQ(trace, std::vector<std::string>{"A0.OnBegin"}) << "the first step begins on the first frame";
    EXPECT_EQ(Saved(), "<none>") << "nothing is written before a node finishes";

    // Current() is looked up anew each time round, because Finish has already moved the engine on:
    // the three calls finish A0, A1 and A2.
    for (int i = 0; i < 3; ++i) Current().Finish();
    EXPECT_EQ(Saved(), R"({"CompletedNodes":["A"]})");
    for (int i = 0; i < 3; ++i) Current().Finish();
    EXPECT_EQ(Saved(), R"({"CompletedNodes":["A","B"]})");
    EXPECT_FALSE(system->shouldUpdate);

    // A step's own finish, then OnStepComplete; the next step's own start, then OnStepBegin.
    EXPECT_EQ(trace, (std::vector<std::string>{"A0.OnBegin",
                                               "A0.OnComplete", "OnStepComplete", "A1.OnBegin", "OnStepBegin",
                                               "A1.OnComplete", "OnStepComplete", "A2.OnBegin", "OnStepBegin",
                                               "A2.OnComplete", "OnStepComplete", "B0.OnBegin", "OnStepBegin",
                                               "B0.OnComplete", "OnStepComplete", "B1.OnBegin", "OnStepBegin",
                                               "B1.OnComplete", "OnStepComplete", "B2.OnBegin", "OnStepBegin",
                                               "B2.OnComplete", "OnStepComplete"}));
    // OnStepComplete sees the step that just finished, OnStepBegin the new one; after the last
    // step nothing begins.
    std::vector<std::pair<const char*, TutorialStep*>> expectedEvents;
    for (int n = 0; n < 2; ++n)
        for (int i = 0; i < 3; ++i) {
            // n + i is 0 only for A0, whose begin came before the handlers were added. The six
            // steps thus give five begins and six completions.
            if (n + i > 0) expectedEvents.emplace_back("begin", &Step(n, i));
            expectedEvents.emplace_back("complete", &Step(n, i));
        }
    EXPECT_EQ(events, expectedEvents);
    const std::string begins = "Tutorial step ProbeStep begins", done = "Tutorial step ProbeStep completed";
    // Unlike the events, the log does hold A0's begin, as it was being captured during the launch.
    std::vector<std::string> expected{begins};
    for (const char* key : {"A", "B"}) {
        for (int i = 0; i < 3; ++i) {
            expected.push_back(done);
            // A node's key is logged after its last step completes and before the next node's
            // first step begins.
            if (i == 2) expected.push_back(std::string("Node with key: ") + key + " completed");
            // A begin follows every completion but B2's: i < 2 covers the moves within a node, and
            // key A the move from A2 to B0.
            if (i < 2 || *key == 'A') expected.push_back(begins);
        }
    }
    expected.push_back("Tutorial passed");
    EXPECT_EQ(InfoLines(), expected);

    const int updates = Step(1, 2).updates;
    Frames(10);
    EXPECT_EQ(Step(1, 2).updates, updates) << "a finished tutorial calls no step";
}

TEST_F(TutorialTest, ARestartGoesOnWithTheFirstUnfinishedNodeFromItsFirstStep) {
    Launch({{"A", 3}, {"B", 3}});
    for (int i = 0; i < 4; ++i) Current().Finish();  // node A and the first step of B
    ASSERT_EQ(system->stepIndex, 1);

    // Only the finished node's name carries over; the step index is not stored.
    Launch({{"A", 3}, {"B", 3}});
    EXPECT_EQ(system->node, nodes[1].get());
    EXPECT_EQ(system->stepIndex, 0);
    EXPECT_EQ(trace, std::vector<std::string>{"B0.OnBegin"}) << "B starts again from its first step";
    EXPECT_EQ(Saved(), R"({"CompletedNodes":["A"]})");
}

TEST_F(TutorialTest, OnlyTheCurrentStepMovesTheTutorialOnAndOnlyItGetsUpdates) {
    Launch({{"A", 3}});
    Frames(3);
    // One update from the launch's frame and three from Frames(3).
    EXPECT_EQ(Step(0, 0).updates, 4) << "from the first frame on, the frame it began in included";
    EXPECT_EQ(Step(0, 1).updates, 0);
    Step(0, 0).Finish();
    // Leaves only the calls of the second Finish to compare.
    trace.clear();

    // Finished already, it completes again (from an event handler, say): it logs and runs its
    // own OnComplete, but nobody listens any more.
    Step(0, 0).Finish();
    EXPECT_EQ(trace, std::vector<std::string>{"A0.OnComplete"});
    EXPECT_EQ(InfoLines().back(), "Tutorial step ProbeStep completed");
    EXPECT_EQ(system->stepIndex, 1);
    EXPECT_EQ(&Current(), &Step(0, 1));

    Frames(2);
    EXPECT_EQ(Step(0, 0).updates, 4);
    // A1 began inside Finish, between frames, so it has just the two updates of these two frames.
    EXPECT_EQ(Step(0, 1).updates, 2);
}

TEST_F(TutorialTest, NothingToDoCountsAsPassedEachTimeTheGameStarts) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> shape;
        const char* saved;
    };
    // Finished nodes are matched by name: the second case lists them in another order than the
    // shape, and the third holds a name no node has.
    const Case cases[] = {
        {"no nodes", {}, nullptr},
        {"every node finished", {{"A", 2}, {"B", 1}}, R"({"CompletedNodes":["B","A"]})"},
        {"finished keys of removed nodes do no harm", {{"A", 1}}, R"({"CompletedNodes":["Old","A"]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredSettings::DeleteAll();
        if (c.saved) StoredSettings::SetString("TutorialDataController", c.saved);
        // The second launch over the same store logs the line again, so having passed is not
        // itself remembered.
        for (int launch = 0; launch < 2; ++launch) {
            Launch(c.shape);
            EXPECT_EQ(InfoLines(), std::vector<std::string>{"Tutorial passed"});
            EXPECT_TRUE(trace.empty());
            EXPECT_FALSE(system->shouldUpdate);
        }
        EXPECT_EQ(Saved(), c.saved ? c.saved : "<none>");
    }
}

TEST_F(TutorialTest, ANodeWithoutStepsIsAConfigurationErrorThatRunsNothing) {
    // Node A is complete and comes first, yet its step does not begin either: one empty node stops
    // the whole tutorial.
    Launch({{"A", 1}, {"Empty", 0}});
    EXPECT_TRUE(log.sink.Contains("node \"Empty\" has no steps", LogLevel::Error));
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(system->shouldUpdate);
}
