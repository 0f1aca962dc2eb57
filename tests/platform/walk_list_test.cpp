#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/walk_list.h"

namespace {

std::vector<int> Entries(const WalkList<int>& list) { return {list.begin(), list.end()}; }

// 0 is the blank of a WalkList<int>, so the tests use positive values.
TEST(WalkList, ChangesDuringAWalkWaitForItsEnd) {
    WalkList<int> list;
    for (int v : {1, 2, 3, 4}) list.Add(v);
    std::vector<int> seen;
    list.ForEach([&](int v) {
        seen.push_back(v);
        if (v == 2) {
            list.Remove(1);  // already visited
            list.Remove(3);  // not yet: skipped from now on
            list.Add(5);     // after the walk's end: waits for the next walk
            EXPECT_EQ(Entries(list), (std::vector<int>{0, 2, 0, 4, 5}));  // positions stay put
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 4}));
    EXPECT_FALSE(list.walking());
    EXPECT_EQ(Entries(list), (std::vector<int>{2, 4, 5}));  // compacted, order kept

    list.Remove(4);  // outside a walk: out at once
    EXPECT_EQ(Entries(list), (std::vector<int>{2, 5}));
    EXPECT_FALSE(list.Remove(9));
}

TEST(WalkList, NestedWalksSeeTheListAsItStandsAndOnlyTheOutermostCompacts) {
    WalkList<int> list;
    for (int v : {1, 2, 3}) list.Add(v);
    std::vector<std::string> seen;
    list.ForEach([&](int outer) {
        seen.push_back("outer" + std::to_string(outer));
        if (outer != 1) return;
        list.Remove(2);
        list.Add(4);
        list.ForEach([&](int inner) { seen.push_back("inner" + std::to_string(inner)); });
        EXPECT_TRUE(list.walking());
        EXPECT_EQ(list.size(), 4u);  // the blank is still there for the outer walk
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"outer1", "inner1", "inner3", "inner4", "outer3"}));
    EXPECT_EQ(Entries(list), (std::vector<int>{1, 3, 4}));
}

TEST(WalkList, DrainRunsWhatWasQueuedAndKeepsWhatThoseRunsQueue) {
    WalkList<int> queue;
    for (int v : {1, 2, 3}) queue.Add(v);
    std::vector<int> ran;
    queue.Drain([&](int v) {
        ran.push_back(v);
        if (v == 1) {
            queue.Remove(2);  // taken back before its turn
            queue.Add(10);    // posted while draining
        }
    });
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_EQ(Entries(queue), (std::vector<int>{10}));
    ran.clear();
    queue.Drain([&](int v) { ran.push_back(v); });
    EXPECT_EQ(ran, (std::vector<int>{10}));
    EXPECT_TRUE(queue.empty());
}

TEST(WalkList, AWalkLeftByAnExceptionStillEnds) {
    WalkList<int> list;
    for (int v : {1, 2, 3}) list.Add(v);
    EXPECT_THROW(list.ForEach([&](int v) {
        list.Remove(3);
        if (v == 2) throw std::runtime_error("boom");
    }),
                 std::runtime_error);
    EXPECT_FALSE(list.walking());
    EXPECT_EQ(Entries(list), (std::vector<int>{1, 2}));
}

TEST(WalkList, RemoveIfActsOnEachPickedEntryOnceInOrder) {
    WalkList<int> list;
    for (int v : {1, 2, 3, 4, 5, 6}) list.Add(v);
    std::vector<int> asked;
    const int removed = list.RemoveIf([&](int v) {
        asked.push_back(v);
        return v % 2 == 0;
    });
    EXPECT_EQ(removed, 3);
    EXPECT_EQ(asked, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Entries(list), (std::vector<int>{1, 3, 5}));
    EXPECT_TRUE(list.Contains(3));
    EXPECT_EQ(list.count(), 3);
}

// Entries of their own blank kind, kept where they are while walkers add more.
struct Slot {
    int key = 0;
    std::function<void()> run;
};
struct SlotBlank {
    static bool Is(const Slot& s) { return s.key == 0; }
    static void Clear(Slot& s) { s.key = 0; }
};

TEST(WalkList, DequeStorageKeepsTheRunningEntryInPlaceWhileTheListGrows) {
    WalkList<Slot, SlotBlank, std::deque<Slot>> list;
    int calls = 0;
    list.Emplace(Slot{1, [&] {
                          if (calls++ == 0)
                              for (int k = 2; k < 200; ++k) list.Emplace(Slot{k, [&] { ++calls; }});
                      }});
    list.ForEach([](Slot& s) { s.run(); });  // the running std::function must not move under itself
    EXPECT_EQ(calls, 1);
    list.ForEach([](Slot& s) { s.run(); });
    EXPECT_EQ(calls, 1 + 1 + 198);
    list.RemoveFirstIf([](const Slot& s) { return s.key == 1; });
    EXPECT_EQ(list.count(), 198);
}

}  // namespace
