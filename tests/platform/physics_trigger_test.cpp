#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "physics_test_helpers.h"
#include "platform/log/log.h"

using namespace physics_test;

namespace {

struct TriggerTest : ::testing::Test {
    std::vector<std::string> log;  // outlives the world, which still reports while it tears down
    World world;
    // A pad (static trigger box) and a mover (kinematic sphere) walked through it along x.
    SceneObject* pad = nullptr;
    SceneObject* mover = nullptr;

    void SetUp() override {
        pad = &MakeBox(world, "pad", {0, 0, 0}, {2, 2, 2}, true, &log);
        mover = &MakeSphere(world, "mover", {-3, 0, 0}, 0.5f, false, true, true, &log);
    }
    void MoveTo(float x) {
        mover->GetComponent<Rigidbody>()->MovePosition({x, 0, 0});
        testsupport::Frames(world, 1, kStep);
    }
};

TEST_F(TriggerTest, EnterOnceWhileInsideAndExitOnceOnLeaving) {
    MoveTo(-2.0f);  // 0.5 short of the face
    EXPECT_TRUE(log.empty());
    MoveTo(-1.4f);
    EXPECT_EQ(log, (std::vector<std::string>{"pad:enter:mover", "mover:enter:pad"}));
    log.clear();
    for (float x = -1.0f; x <= 1.0f; x += 0.25f) MoveTo(x);
    testsupport::Frames(world, 5, kStep);
    EXPECT_TRUE(log.empty()) << log.front();
    MoveTo(2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"pad:exit:mover", "mover:exit:pad"}));
    log.clear();
    testsupport::Frames(world, 5, kStep);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world.physics().contactCount(), 0);
}

TEST_F(TriggerTest, NothingPairsWithoutABody) {
    // Two overlapping static triggers and a static solid inside them: scenery never reports itself.
    MakeBox(world, "zoneA", {10, 0, 0}, {2, 2, 2}, true, &log);
    MakeBox(world, "zoneB", {10.5f, 0, 0}, {2, 2, 2}, true, &log);
    MakeSphere(world, "rock", {10, 0, 0}, 0.5f, false, false, false, &log);
    testsupport::Frames(world, 3, kStep);
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, KinematicTriggersMeetEachOther) {
    // Fish against fish: both sides kinematic triggers.
    MakeSphere(world, "fishA", {20, 0, 0}, 0.5f, true, true, true, &log);
    MakeSphere(world, "fishB", {20.8f, 0, 0}, 0.5f, true, true, true, &log);
    testsupport::Frames(world, 1, kStep);
    EXPECT_EQ(CountOf(log, "fishA:enter:fishB"), 1);
    EXPECT_EQ(CountOf(log, "fishB:enter:fishA"), 1);
}

TEST_F(TriggerTest, CollidersOfOneBodyNeverPair) {
    SceneObject& boat = MakeSphere(world, "boat", {30, 0, 0}, 1.0f, false, true, true, &log);
    SceneObject& hold = world.CreateObject("hold", &boat.transform());
    hold.AddComponent<BoxCollider>().isTrigger = true;
    hold.AddComponent<ContactLog>().out = &log;
    testsupport::Frames(world, 2, kStep);
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, BodyObjectHearsAboutItsChildColliders) {
    // The boat's hold is a trigger on a child; the boat's own object hears what enters it.
    SceneObject& boat = world.CreateObject("boat");
    boat.transform().SetPosition({40, 0, 0});
    boat.AddComponent<Rigidbody>().isKinematic = true;
    boat.AddComponent<ContactLog>().out = &log;
    SceneObject& hold = world.CreateObject("hold", &boat.transform());
    hold.transform().SetLocalPosition({0, 0, 2});
    hold.AddComponent<BoxCollider>().isTrigger = true;
    hold.AddComponent<ContactLog>().out = &log;
    MakeSphere(world, "fish", {40, 0, 2.5f}, 0.3f, false, false, false, &log);
    testsupport::Frames(world, 1, kStep);
    EXPECT_EQ(CountOf(log, "hold:enter:fish"), 1);
    EXPECT_EQ(CountOf(log, "boat:enter:fish"), 1);
    EXPECT_EQ(CountOf(log, "fish:enter:hold"), 1);
    EXPECT_EQ(log.size(), 3u);
}

// Every way a collider can stop existing ends its pair at once, heard by the live party only.
struct EndCase {
    const char* name;
    std::function<void(World&, SceneObject& mover)> end;
    bool canComeBack;
    std::function<void(SceneObject& mover)> back;
};

TEST_F(TriggerTest, EndingAColliderSendsOneExitToTheOtherPartyAtOnce) {
    const std::vector<EndCase> cases = {
        {"collider disabled", [](World&, SceneObject& m) { m.GetComponent<SphereCollider>()->SetEnabled(false); }, true,
         [](SceneObject& m) { m.GetComponent<SphereCollider>()->SetEnabled(true); }},
        {"object deactivated", [](World&, SceneObject& m) { m.SetActive(false); }, true,
         [](SceneObject& m) { m.SetActive(true); }},
        {"parent deactivated", [](World&, SceneObject& m) { m.transform().parent()->gameObject().SetActive(false); },
         true, [](SceneObject& m) { m.transform().parent()->gameObject().SetActive(true); }},
        {"object destroyed at frame end", [](World& w, SceneObject& m) { w.Destroy(m); }, false, nullptr},
        {"object destroyed at once", [](World& w, SceneObject& m) { w.DestroyImmediate(m); }, false, nullptr},
        {"collider component destroyed", [](World& w, SceneObject& m) { w.Destroy(*m.GetComponent<SphereCollider>()); },
         false, nullptr},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> events;  // outlives the world, which still reports while it tears down
        World w;
        MakeBox(w, "pad", {0, 0, 0}, {2, 2, 2}, true, &events);
        SceneObject& holder = w.CreateObject("holder");
        SceneObject& m = MakeSphere(w, "mover", {0, 0, 0}, 0.5f, false, true, true, &events, &holder.transform());
        m.AddComponent<ContactLog>().out = &events;  // a second listener on the same object
        testsupport::Frames(w, 1, kStep);
        ASSERT_EQ(CountOf(events, "pad:enter:mover"), 1);
        events.clear();

        c.end(w, m);
        bool destroyedLater = std::string(c.name).find("frame end") != std::string::npos ||
                              std::string(c.name).find("component") != std::string::npos;
        if (destroyedLater) testsupport::Frames(w, 1, kStep);  // gone when the frame ends
        EXPECT_EQ(events, (std::vector<std::string>{"pad:exit:mover"}));
        EXPECT_EQ(w.physics().contactCount(), 0);
        events.clear();
        testsupport::Frames(w, 3, kStep);
        EXPECT_TRUE(events.empty());

        if (c.canComeBack) {
            c.back(m);
            testsupport::Frames(w, 1, kStep);
            EXPECT_EQ(CountOf(events, "pad:enter:mover"), 1);
            EXPECT_EQ(CountOf(events, "mover:enter:pad"), 2);
        }
    }
}

TEST_F(TriggerTest, LosingTheOnlyBodyEndsThePairOnTheNextStep) {
    MoveTo(0);
    log.clear();
    world.Destroy(*mover->GetComponent<Rigidbody>());
    testsupport::Frames(world, 1, kStep);  // the body goes at the end of this frame
    testsupport::Frames(world, 1, kStep);  // and the now static pair is dropped in the next step
    EXPECT_EQ(log, (std::vector<std::string>{"pad:exit:mover", "mover:exit:pad"}));
}

// A listener that acts on the other party from inside its callback.
class Reactor : public Component {
public:
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        if (onEnter) onEnter(other);
    }
};

TEST_F(TriggerTest, DeactivatingTheOtherPartyInsideEnterLeavesNoHalfPair) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "destroyed at once" : "deactivated");
        std::vector<std::string> events;  // outlives the world, which still reports while it tears down
        World w;
        SceneObject& shop = MakeBox(w, "shop", {0, 0, 0}, {2, 2, 2}, true);
        // Several fish enter in one step; the shop takes each one away as it arrives.
        shop.AddComponent<Reactor>().onEnter = [&w, immediate](Collider& other) {
            if (immediate) w.DestroyImmediate(other.gameObject());
            else other.gameObject().SetActive(false);
        };
        shop.AddComponent<ContactLog>().out = &events;
        for (int i = 0; i < 4; ++i)
            MakeSphere(w, "fish" + std::to_string(i), {0.2f * i, 0, 0}, 0.3f, true, true, true, &events);
        testsupport::Frames(w, 1, kStep);
        for (int i = 0; i < 4; ++i) {
            const std::string f = "fish" + std::to_string(i);
            // The shop's first listener took the fish away, so the later one hears enter and exit in order or neither.
            EXPECT_EQ(CountOf(events, "shop:enter:" + f), CountOf(events, "shop:exit:" + f)) << f;
            EXPECT_EQ(CountOf(events, f + ":exit:shop"), 0) << f;
        }
        EXPECT_EQ(w.physics().contactCount(), 0);
        events.clear();
        testsupport::Frames(w, 3, kStep);
        EXPECT_TRUE(events.empty());
    }
}

// A listener that logs under its own label, and may act when it hears an enter.
class Labelled : public Component {
public:
    std::string label;
    std::vector<std::string>* out = nullptr;
    std::function<void()> onEnter;
    void OnTriggerEnter(Collider&) override {
        out->push_back(label + ":enter");
        if (onEnter) {
            onEnter();
            out->push_back(label + ":acted");
        }
    }
    void OnTriggerExit(Collider&) override { out->push_back(label + ":exit"); }
};

TEST(TriggerDelivery, APairEndingDuringItsOwnEnterTellsOnlyThoseWhoHeardIt) {
    // The shop is told first (it joined the world first), then the fish. One listener takes the
    // other party out of the world from inside its enter; those who heard the enter hear the exit
    // once that call returns, and nobody else hears anything.
    struct Case {
        const char* name;
        bool shopActs;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"the shop's second listener takes the fish", true,
         {"shop1:enter", "shop2:enter", "shop2:acted", "shop1:exit", "shop2:exit"}},
        {"the fish's first listener takes the shop", false,
         {"shop1:enter", "shop2:enter", "shop3:enter", "fish1:enter", "fish1:acted", "fish1:exit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> events;  // outlives the world, which still reports while it tears down
        World w;
        SceneObject& shop = MakeBox(w, "shop", {0, 0, 0}, {2, 2, 2}, true);
        SceneObject& fish = MakeSphere(w, "fish", {0, 0, 0}, 0.3f, true, true, true);
        auto listen = [&](SceneObject& o, const char* label) -> Labelled& {
            Labelled& l = o.AddComponent<Labelled>();
            l.label = label;
            l.out = &events;
            return l;
        };
        listen(shop, "shop1");
        Labelled& shop2 = listen(shop, "shop2");
        listen(shop, "shop3");
        Labelled& fish1 = listen(fish, "fish1");
        listen(fish, "fish2");
        if (c.shopActs) shop2.onEnter = [&] { fish.SetActive(false); };
        else fish1.onEnter = [&] { shop.SetActive(false); };
        testsupport::Frames(w, 1, kStep);
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(w.physics().contactCount(), 0);
        events.clear();
        testsupport::Frames(w, 2, kStep);
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(TriggerTest, IgnoredLayerPairsReportNothing) {
    mover->layer = 8;
    pad->layer = 9;
    world.physics().IgnoreLayerCollision(9, 8, true);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
    MoveTo(0);
    testsupport::Frames(world, 2, kStep);
    EXPECT_TRUE(log.empty());

    world.physics().IgnoreLayerCollision(8, 9, false);
    testsupport::Frames(world, 1, kStep);
    EXPECT_EQ(CountOf(log, "pad:enter:mover"), 1);
    log.clear();
    // Moving onto an ignored layer while inside ends the pair like leaving it.
    world.physics().IgnoreLayerCollision(8, 9, true);
    testsupport::Frames(world, 1, kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"pad:exit:mover", "mover:exit:pad"}));
}

TEST_F(TriggerTest, AThrowingListenerIsLoggedAndOthersStillHear) {
    class Thrower : public Component {
    public:
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
    };
    ScopedLogCapture capture;
    pad->AddComponent<Thrower>();
    pad->AddComponent<ContactLog>().out = &log;
    MoveTo(0);
    EXPECT_EQ(CountOf(log, "pad:enter:mover"), 2);  // the listener before the thrower and the one after
    EXPECT_EQ(CountOf(log, "mover:enter:pad"), 1);
    EXPECT_TRUE(capture.sink.Contains("boom", LogLevel::Error));
}

TEST(TriggerBroadphase, PairsMatchAnExhaustiveCheck) {
    // Random spheres of mixed sizes on a small cell, so many span several cells and some are
    // large enough to be kept aside: every overlapping pair must be found exactly once.
    World w;
    w.physics().SetCellSize(1.0f);
    std::vector<SphereCollider*> all;
    std::uint32_t seed = 12345;
    auto rnd = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 400; ++i) {
        float r = i % 50 == 0 ? 6.0f : 0.1f + rnd() * 1.2f;
        SceneObject& o = MakeSphere(w, "s" + std::to_string(i), {rnd() * 40 - 20, rnd() * 2, rnd() * 40 - 20}, r,
                                    true, i % 3 != 0, true);
        all.push_back(o.GetComponent<SphereCollider>());
    }
    testsupport::Frames(w, 1, kStep);
    int expected = 0;
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            bool bodyI = all[i]->attachedRigidbody() != nullptr, bodyJ = all[j]->attachedRigidbody() != nullptr;
            if (!bodyI && !bodyJ) continue;
            float d = Vector3::Distance(all[i]->transform().position(), all[j]->transform().position());
            if (d <= all[i]->radius + all[j]->radius) ++expected;
        }
    EXPECT_GT(expected, 100);
    EXPECT_EQ(w.physics().contactCount(), expected);
}

}  // namespace
