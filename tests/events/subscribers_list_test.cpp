/*
 * Checks SubscribersList on its own: a removal while Executing is set leaves a null in the entry's
 * place, so the other positions hold, and Cleanup closes the gaps later, but only if a removal
 * made one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "events/subscribers_list.h"

using EventBusSystem::SubscribersList;

TEST(SubscribersListTest, RemovalWhileExecutingBlanksTheEntryAndCleanupCompactsInOrder) {
    int a = 0, b = 0, c = 0;
    SubscribersList<int> list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    list.Add(&b);
    list.Executing = true;
    // Takes the first of the two &b entries; the second stays at the end.
    list.Remove(&b);
    EXPECT_EQ(list.List, (std::vector<int*>{&a, nullptr, &c, &b}));
    list.Executing = false;
    list.Cleanup();
    EXPECT_EQ(list.List, (std::vector<int*>{&a, &c, &b}));
    list.Remove(&a);  // not executing: out at once
    EXPECT_EQ(list.List, (std::vector<int*>{&c, &b}));
}

TEST(SubscribersListTest, CleanupWithNothingRemovedLeavesTheListAlone) {
    int a = 0, b = 0, stranger = 0;
    SubscribersList<int> list;
    list.List = {&a, nullptr, &b};  // an empty entry that no removal made
    list.Executing = true;
    list.Remove(&stranger);  // not listed: no clean-up is due
    list.Executing = false;
    list.Cleanup();
    EXPECT_EQ(list.List, (std::vector<int*>{&a, nullptr, &b}));
}
