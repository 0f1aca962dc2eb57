/*
 * Runs three steps, created by name, through a real TutorialSystem and feeds them queued input.
 * Each table row presses, runs a frame, checks the step index while the input is still down, then
 * releases it and runs another frame. The rows depend on their order, because each expected index
 * builds on the presses before it.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "tutorial/engine/tutorial_system.h"
#include "tutorial/steps/game_tutorial_steps.h"

using Snippets::Tutorial::TutorialNode;
using Snippets::Tutorial::TutorialSystem;

// The engine's own try-out: mouse button 0, then button 1, then Space, each held.
TEST(TestSteps, EachFinishesWhileItsInputIsHeld) {
    ScopedLogCapture log;
    TutorialNode node;
    node.name = "Try";
    for (const char* name : {"TestStep1", "TestStep2", "TestStep3"}) node.steps.push_back(GameTutorialSteps().Create(name));
    World world;
    TutorialSystem* tutorial = nullptr;
    world.Batch([&] {
        // The engine is given only the node's address, so node is declared before world and
        // outlives it.
        tutorial = &world.CreateObject("Tutorial").AddComponentWith<TutorialSystem>([&](TutorialSystem& t) { t.nodes = {&node}; });
    });
    world.Step(0.02f);

    struct Press {
        void (*press)(Input&, bool);
        int stepAfter;
    };
    const Press presses[] = {
        {[](Input& in, bool down) { in.QueueMouse({0, 0}, 1, down); }, 0},  // the wrong button first
        {[](Input& in, bool down) { in.QueueKey(KeyCode::Space, down); }, 0},
        {[](Input& in, bool down) { in.QueueMouse({0, 0}, 0, down); }, 1},
        {[](Input& in, bool down) { in.QueueMouse({0, 0}, 1, down); }, 2},
    };
    for (const Press& p : presses) {
        p.press(world.input(), true);
        world.Step(0.02f);
        EXPECT_EQ(tutorial->stepIndex, p.stepAfter);
        p.press(world.input(), false);
        world.Step(0.02f);
    }
    // Finishing the third step ends the node, so this press is judged by shouldUpdate and the log
    // instead of an index.
    world.input().QueueKey(KeyCode::Space, true);
    world.Step(0.02f);
    EXPECT_FALSE(tutorial->shouldUpdate);
    EXPECT_TRUE(log.sink.Contains("Node with key: Try completed"));
}
