#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/event/event.h"

namespace {
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void On(int v) { log->push_back(name + std::to_string(v)); }
};
}  // namespace

TEST(EventTest, ChangesDuringARaiseAreSafe) {
    Event<int> e;
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
    int lateKey = 0;
    e.Add(&a, &Listener::On);
    e.Add([&](int v) {
        log.push_back("x" + std::to_string(v));
        e.Remove(&b, &Listener::On);                    // a later one goes away at once
        e.Remove(&a, &Listener::On);                    // an earlier one: no effect on this raise
        if (!lateKey) lateKey = e.Add(&c, &Listener::On);  // first called by the next raise
    });
    e.Add(&b, &Listener::On);
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "x1"}));
    EXPECT_FALSE(e.Contains(&a, &Listener::On));  // taken off during the raise
    EXPECT_TRUE(e.Contains(&c, &Listener::On));
    log.clear();
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"x2", "c2"}));
    e.Remove(lateKey);
    EXPECT_EQ(e.count(), 1);
}

TEST(EventTest, HandlerRemovingItselfAndNestedRaise) {
    Event<> e;
    int calls = 0, key = 0;
    key = e.Add([&] {
        ++calls;
        e.Remove(key);
        e.Invoke();  // nested: the slot is already blank
    });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(e.empty());
}
