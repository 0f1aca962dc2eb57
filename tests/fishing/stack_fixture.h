#pragma once
// A small scene for the stack tests: a stack under an anchor and free items beside it, stepped
// with a fixed frame time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fishing/stack_component.h"
#include "fishing/stackable_item.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "support/frames.h"

namespace stacktest {

struct StackTest : ::testing::Test, testsupport::Stepping {
    StackTest() : Stepping(world, kFrame) {}
    static constexpr float kFrame = 0.05f;

    template <class S = StackComponent>
    S& MakeStack(Vector3IntSerialized size, int maxElement = 8, Vector3 intervals = {1, 2, 3}) {
        SceneObject& root = world.CreateObject("stack");
        SceneObject& anchor = world.CreateObject("anchor", &root.transform());
        anchor.transform().SetLocalPosition({10, 0, 0});
        return root.AddComponentWith<S>([&](S& s) {
            s.size = size;
            s.maxElement = maxElement;
            s.intervals = intervals;
            s.startPos = &anchor.transform();
        });
    }

    StackableItem& MakeItem() {
        SceneObject& o = world.CreateObject("item" + std::to_string(items.size()));
        o.transform().SetPosition({0, 0, -5});
        StackableItem& item = o.AddComponent<StackableItem>();
        items.push_back(&item);
        return item;
    }

    /// Hands `n` new items to the stack at once.
    void Offer(StackComponent& stack, int n) {
        for (int i = 0; i < n; ++i) stack.TryToAttackStackableObject(MakeItem());
    }

    /// Long enough for every flight started so far to land.
    void Land() { Seconds(1.1f); }

    ScopedLogCapture log;
    World world;
    std::vector<StackableItem*> items;
};

}  // namespace stacktest
