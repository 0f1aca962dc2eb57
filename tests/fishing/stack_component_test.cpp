/*
 * Follows items through a stack: each gets a grid cell when it is offered, flies there under the
 * stack's anchor, and enters attachedObject on landing. Two records therefore move at different
 * times: currentLevels, the next cell, advances at the offer, while fullness and removal go by
 * landed items. DetachLast takes the newest landed item and steps the cell pointer back. Tests
 * that read landed state must let the flight finish first, which is why Land follows most offers.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "fishing/stack_trigger_listener.h"
#include "platform/tween/tween.h"
#include "stack_fixture.h"
#include "near_equal.h"

using namespace stacktest;

constexpr float kCellTolerance = 1e-5f;  // cell positions are sums of whole cell sizes

TEST_F(StackTest, CellsFillAlongXThenZThenUpwards) {
    // The grid is 2 wide, 2 high and 3 deep, with cells of 1, 2 and 3 along those axes. Item i
    // sits at x = i % 2, y = 2 * (i / 6), z = 3 * (i / 2 % 3), so item 9 lands at (1, 2, 3). The
    // limit of 100 is far above the 12 cells.
    StackComponent& stack = MakeStack({2, 2, 3}, 100, {1, 2, 3});
    const Vector3 expected[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 3}, {1, 0, 3}, {0, 0, 6}, {1, 0, 6}, {0, 2, 0},
                                {1, 2, 0}, {0, 2, 3}, {1, 2, 3}, {0, 2, 6}, {1, 2, 6}};
    for (int i = 0; i < 11; ++i) EXPECT_TRUE(Near(stack.GenerationPos(), expected[i], kCellTolerance));
    EXPECT_FALSE(log.sink.Contains("Stack is full"));

    // Handing out the last cell leaves no next one: logged, and the pointer waits on the first
    // cell of the top layer, where further items overlap those already there.
    EXPECT_TRUE(Near(stack.GenerationPos(), expected[11], kCellTolerance));
    EXPECT_TRUE(log.sink.Contains("Stack is full", LogLevel::Info));
    // Cells count from one in x, y, z order, so {1, 2, 1} is the first cell of the second layer,
    // at (0, 2, 0).
    EXPECT_EQ(stack.currentLevels, (StackCell{1, 2, 1}));
    EXPECT_TRUE(Near(stack.GenerationPos(), {0, 2, 0}, kCellTolerance));
    EXPECT_TRUE(Near(stack.GenerationPos(), {1, 2, 0}, kCellTolerance));
}

TEST_F(StackTest, SteppingBackIsTheExactReverse) {
    StackComponent& stack = MakeStack({2, 2, 3});
    std::vector<StackCell> seen;
    // Stops at eleven of the twelve cells. Handing out the twelfth would send the pointer back to
    // the start of the top layer, and a step back from there would not retrace the way up.
    for (int i = 0; i < 11; ++i) {
        seen.push_back(stack.currentLevels);
        stack.GenerationPos();
    }
    struct Probe : StackComponent {
        using StackComponent::ReducePositions;
    };
    for (int i = 10; i >= 0; --i) {
        static_cast<Probe&>(stack).ReducePositions();
        EXPECT_EQ(stack.currentLevels, seen[static_cast<size_t>(i)]) << "after stepping back to item " << i;
    }
    // Past the first cell it wraps to the far corner of the bottom layer and stays there.
    static_cast<Probe&>(stack).ReducePositions();
    EXPECT_EQ(stack.currentLevels, (StackCell{2, 1, 3}));
}

TEST_F(StackTest, ItemsLandOnTheirCellsUnderTheAnchorAfterOneSecond) {
    StackComponent& stack = MakeStack({2, 1, 2}, 8, {1, 0, 1});
    int landings = 0;
    stack.AddedNewElement.Add([&] { ++landings; });
    Offer(stack, 3);

    for (StackableItem* item : items) {
        EXPECT_EQ(item->transform().parent(), stack.startPos);
        EXPECT_TRUE(item->IsItemSelected());
        EXPECT_TRUE(item->IsAttached());
        EXPECT_EQ(item->AttachedStack(), &stack);
    }
    // Just before the second is up, no landing has been reported and nothing can be taken out,
    // although the items already belong to the stack.
    Seconds(0.9f);
    EXPECT_EQ(landings, 0);
    EXPECT_FALSE(stack.IsCanBeReduce());
    Seconds(0.2f);
    EXPECT_EQ(landings, 3);
    ASSERT_EQ(stack.attachedObject.size(), 3u);
    EXPECT_TRUE(Near(items[0]->transform().localPosition(), {0, 0, 0}, kCellTolerance));
    // In a grid two wide, the second item goes one cell along x and the third starts the next row
    // in z.
    EXPECT_TRUE(Near(items[1]->transform().localPosition(), {1, 0, 0}, kCellTolerance));
    EXPECT_TRUE(Near(items[2]->transform().localPosition(), {0, 0, 1}, kCellTolerance));
    EXPECT_TRUE(Near(items[2]->transform().position(), {10, 0, 1}, kCellTolerance));
    EXPECT_EQ(stack.attachedObject[2], items[2]);
}

TEST_F(StackTest, FullnessCountsLandedItemsAgainstLimitAndGrid) {
    struct Case {
        Vector3IntSerialized size;
        int maxElement;
        int landed;
        bool full;
    };
    // A stack is full at the smaller of its cell count and its limit plus one. A 3x3x3 grid with
    // limit 8 gives min(27, 9) = 9, a 2x1x2 grid with the same limit gives min(4, 9) = 4, and a
    // 2x2x2 grid with limit 0 gives min(8, 1) = 1.
    const Case cases[] = {
        {{3, 3, 3}, 8, 8, false},   // 8 landed is not more than 8: a ninth is still taken
        {{3, 3, 3}, 8, 9, true},    // the tenth is refused
        {{2, 1, 2}, 8, 4, true},    // grid full before the limit
        {{2, 1, 2}, 8, 3, false},
        {{2, 2, 2}, 0, 1, true},    // a limit of 0 still takes one item
        {{0, 1, 1}, 8, 0, true},    // an empty grid takes nothing
    };
    for (const Case& c : cases) {
        World w;
        StackComponent& stack = w.CreateObject("s").AddComponentWith<StackComponent>([&](StackComponent& s) {
            s.size = c.size;
            s.maxElement = c.maxElement;
        });
        StackableItem dummy;
        // Landed items are faked by pushing the same dummy repeatedly. That is enough because
        // fullness depends on how many entries there are, not on which items they are.
        for (int i = 0; i < c.landed; ++i) stack.attachedObject.push_back(&dummy);
        EXPECT_EQ(stack.IsStackFull(), c.full) << c.size.X << "x" << c.size.Y << "x" << c.size.Z << " limit "
                                               << c.maxElement << " landed " << c.landed;
        EXPECT_EQ(c.landed >= stack.Capacity(), c.full) << "the capacity the boat's counter shows";
    }
}

TEST_F(StackTest, AFullStackTakesNothing) {
    StackComponent& stack = MakeStack({2, 1, 2});
    Offer(stack, 4);
    Land();
    ASSERT_TRUE(stack.IsStackFull());
    EXPECT_TRUE(log.sink.Contains("Stack is full"));  // the last cell was handed out
    // Saved after the last cell was handed out. A refused item must not use up a cell, or later
    // items would land one place off.
    const StackCell before = stack.currentLevels;

    StackableItem& extra = MakeItem();
    stack.TryToAttackStackableObject(extra);
    Land();
    EXPECT_FALSE(extra.IsItemSelected());
    EXPECT_EQ(extra.AttachedStack(), nullptr);
    EXPECT_EQ(extra.transform().parent(), nullptr);
    EXPECT_EQ(stack.attachedObject.size(), 4u);
    EXPECT_EQ(stack.currentLevels, before);
}

TEST_F(StackTest, ItemsInFlightAreNotCountedSoTheLastFreeCellCanBeOverfilled) {
    StackComponent& stack = MakeStack({2, 1, 2}, 8, {1, 0, 1});
    Offer(stack, 3);
    Land();
    // One free cell, two items within the same second: both are taken, the second one overflows.
    Offer(stack, 2);
    // Three items have landed in a grid of four, so the stack does not count as full even though
    // five have been accepted.
    EXPECT_FALSE(stack.IsStackFull());
    // The fourth item takes the last cell and causes the message. The fifth gets the first cell
    // again, and as a next cell exists after it, nothing more is logged.
    EXPECT_EQ(log.sink.Count(LogLevel::Info), 1);
    EXPECT_TRUE(log.sink.Contains("Stack is full"));
    Land();
    EXPECT_EQ(stack.attachedObject.size(), 5u);
    EXPECT_TRUE(stack.IsStackFull());
    EXPECT_TRUE(Near(items[3]->transform().localPosition(), {1, 0, 1}, kCellTolerance));
    EXPECT_TRUE(Near(items[4]->transform().localPosition(), {0, 0, 0}, kCellTolerance));  // first cell of the top (only) layer
}

TEST_F(StackTest, TakingOutReturnsNewestFirstAndFreesTheirCells) {
    StackComponent& stack = MakeStack({2, 2, 2}, 8, {1, 1, 1});
    Offer(stack, 5);
    Land();
    // Read before the item is taken out. In this 2x2x2 grid the third item is at (0, 0, 1), and
    // after three removals from five the sixth item should be given that same place.
    const Vector3 cellOfThird = items[2]->transform().localPosition();

    IStackableItem* first = stack.DetachLast();
    IStackableItem* second = stack.DetachLast();
    IStackableItem* third = stack.DetachLast();
    EXPECT_EQ(first, items[4]);
    EXPECT_EQ(second, items[3]);
    EXPECT_EQ(third, items[2]);
    EXPECT_EQ(stack.attachedObject.size(), 2u);
    // Taking an item out clears its selection and its link to the stack but leaves it under the
    // anchor, so its parent does not show whether it is still stacked.
    for (IStackableItem* out : {first, second, third}) {
        EXPECT_FALSE(out->IsItemSelected());
        EXPECT_EQ(out->AttachedStack(), nullptr);
        EXPECT_EQ(out->Transform().parent(), stack.startPos);  // the caller moves it on
        EXPECT_FALSE(static_cast<StackableItem*>(out)->IsAttached());
    }

    // After taking out three, the next item goes to the cell of the third newest.
    Offer(stack, 1);
    Land();
    EXPECT_TRUE(Near(items[5]->transform().localPosition(), cellOfThird, kCellTolerance));
}

TEST_F(StackTest, TakingFromAnEmptyStackIsAnError) {
    StackComponent& stack = MakeStack({2, 2, 2});
    EXPECT_FALSE(stack.IsCanBeReduce());
    EXPECT_THROW(stack.DetachLast(), std::logic_error);
    // The call has to fail before it steps the pointer back. Otherwise the pointer would wrap from
    // the first cell to {2, 1, 2}, and the next item would start there.
    EXPECT_EQ(stack.currentLevels, (StackCell{1, 1, 1}));
}

TEST_F(StackTest, FullIndicatorFollowsFullnessAndPermission) {
    SceneObject& indicator = world.CreateObject("full");
    StackComponent& stack = MakeStack({2, 1, 1});
    stack.activateIfStackIsFull = {&indicator};
    world.Step(kFrame);  // first frame: Show()
    EXPECT_FALSE(indicator.activeSelf());

    Offer(stack, 2);
    EXPECT_FALSE(indicator.activeSelf());  // in flight: not full yet
    Land();
    stack.Show();
    EXPECT_TRUE(indicator.activeSelf());

    // The stack is still full, so only the withdrawn permission can turn the indicator off.
    stack.IsCanBeEnable = false;
    stack.Show();
    EXPECT_FALSE(indicator.activeSelf());

    stack.IsCanBeEnable = true;
    // With permission restored, one of the two cells is free again, so the indicator must stay
    // off.
    stack.DetachLast();
    EXPECT_FALSE(indicator.activeSelf());
}

TEST_F(StackTest, DisableAfterStackHidesLandedItemsAndShowsThemWhenTakenOut) {
    StackComponent& stack = MakeStack({2, 2, 2});
    stack.isDisableAfterStack = true;
    Offer(stack, 1);
    // The item stays visible while it flies and is hidden on landing. Taking it out has to
    // activate it again, or its next holder would get an invisible object.
    EXPECT_TRUE(items[0]->gameObject().activeSelf());
    Land();
    EXPECT_FALSE(items[0]->gameObject().activeSelf());
    stack.DetachLast();
    EXPECT_TRUE(items[0]->gameObject().activeSelf());
}

TEST_F(StackTest, ATriggerStackTakesWhatItsListenerFindsWhileEnabled) {
    SceneObject& volume = world.CreateObject("volume");
    StackTriggerListener& listener = volume.AddComponent<StackTriggerListener>();
    StackComponent* stack = nullptr;
    // The flag and the listener are set in the same batch that makes the stack, so both are in
    // place before the first item is announced.
    world.Batch([&] {
        stack = &MakeStack({2, 2, 2});
        stack->IsTriggerStack = true;
        stack->stackTriggerListener = &listener;
    });
    StackableItem& a = MakeItem();
    listener.itemFounded(a);
    EXPECT_EQ(a.AttachedStack(), stack);

    stack->SetEnabled(false);
    StackableItem& b = MakeItem();
    listener.itemFounded(b);
    EXPECT_EQ(b.AttachedStack(), nullptr);
    // Disabling must remove the stack's handler from the event. A handler that stayed and merely
    // ignored items would pass the check above but not this one.
    EXPECT_TRUE(listener.itemFounded.empty());
}

TEST_F(StackTest, ItemsFlyInOnAnArcAndTurnToTheStacksAxes) {
    StackComponent& stack = MakeStack({2, 2, 2});
    stack.strang = 2.0f;
    StackableItem& item = MakeItem();
    item.transform().SetRotation(Quaternion::Euler(0, 90, 30));
    stack.TryToAttackStackableObject(item);

    float highest = -1.0f;
    for (int i = 0; i < 19; ++i) {
        world.Step(kFrame);
        // The height is sampled every frame because the arc shows only during the flight; both
        // ends are at height 0. With strang at 2 the top should be near 2, and the bound of 1.8
        // leaves room for a peak that falls between two frames.
        highest = std::max(highest, item.transform().localPosition().y);
    }
    EXPECT_GT(highest, 1.8f);  // the cell and the start are both at height 0
    Land();
    EXPECT_TRUE(Near(item.transform().localPosition(), {0, 0, 0}, kCellTolerance));
    EXPECT_TRUE(SameRotation(item.transform().localRotation(), Quaternion::identity()));
}

TEST_F(StackTest, CustomScaleNeedsBothTheItemAndTheStackAndReplacesRunningTweens) {
    struct Case {
        bool itemWants, stackHonours;
        float expected;
    };
    // When either side declines, the item's own tween runs on to 3. When both agree, the item must
    // end at 0.5, which fails if the earlier tween is left running and keeps pulling the scale
    // towards 3.
    for (Case c : {Case{true, true, 0.5f}, Case{true, false, 3.0f}, Case{false, true, 3.0f}}) {
        World w;
        StackComponent& stack = w.CreateObject("s").AddComponentWith<StackComponent>([&](StackComponent& s) {
            s.size = {2, 2, 2};
            s.isCustomScale = c.stackHonours;
        });
        StackableItem& item = w.CreateObject("i").AddComponentWith<StackableItem>([&](StackableItem& i) {
            i.isCustomScale = c.itemWants;
            i.scale = {0.5f, 0.5f, 0.5f};
        });
        Tween::Scale(item.transform(), 3.0f, 0.5f);  // still growing when it is handed over
        w.Step(kFrame);
        stack.TryToAttackStackableObject(item);
        testsupport::Frames(w, 60, kFrame);
        EXPECT_NEAR(item.transform().localScale().x, c.expected, 1e-4f)
            << "item " << c.itemWants << " stack " << c.stackHonours;
    }
}

TEST_F(StackTest, CustomLocalRotationTurnsLandedItems) {
    StackComponent& stack = MakeStack({2, 2, 2});
    stack.IsCustomLocalRotate = true;
    stack.localRotation = {0, 90, 0};
    stack.toLocalRotationSpeed = 0.5f;
    Offer(stack, 1);
    Land();
    // The turn is checked some time after landing: the extra 0.6 s covers a toLocalRotationSpeed
    // of 0.5.
    Seconds(0.6f);
    EXPECT_TRUE(SameRotation(items[0]->transform().localRotation(), Quaternion::Euler(0, 90, 0)));
}

TEST_F(StackTest, AStackDestroyedDuringAFlightLeavesTheItemBe) {
    StackComponent& stack = MakeStack({2, 2, 2});
    int landings = 0;
    stack.AddedNewElement.Add([&] { ++landings; });
    Offer(stack, 1);
    Seconds(0.5f);
    world.Destroy(stack);  // the component only: the anchor and the flying item stay
    Land();
    // The landing step goes away with the stack, so AddedNewElement is not raised, while the
    // item's movement carries on to its cell without it.
    EXPECT_EQ(landings, 0);
    EXPECT_TRUE(Near(items[0]->transform().localPosition(), {0, 0, 0}, kCellTolerance));  // the flight itself ran out
}
