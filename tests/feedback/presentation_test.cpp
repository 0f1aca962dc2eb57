/*
 * Exercises four small presentation components: objects shown while sailing, a pulsing scale, a
 * spinning pop-in and a link button. Each test builds its objects in a world batch, then steps
 * time, raises a bus event or clicks, and reads the resulting scene state. The shared fixture
 * supplies an exactly summing frame time, so scales and turns can be compared at whole seconds.
 * The link test swaps in a recording browser and has to put the default one back before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/event_bus.h"
#include "events/game_event_interfaces.h"
#include "feedback/activate_state_effect.h"
#include "feedback/open_url_button_component.h"
#include "feedback/rotate_controller.h"
#include "feedback/scale_shaker.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "near_equal.h"
#include "support/frames.h"

namespace {

struct PresentationTest : ::testing::Test, testsupport::Stepping {
    // The Stepping base is initialised before the world member exists, so at this point it may
    // bind the reference but must not use the world.
    PresentationTest() : Stepping(world, kFrame) {}
    static constexpr float kExact = 1e-5f;  // scales and turns land on their values
    static constexpr float kFrame = 1.0f / 32.0f;  // sums exactly to whole seconds
    ScopedLogCapture log;
    World world;
};

void RaiseToShip() { EventBusSystem::EventBus::RaiseEvent<IChangeStateSystem>(&IChangeStateSystem::ToShip); }
void RaiseToWalk() { EventBusSystem::EventBus::RaiseEvent<IChangeStateSystem>(&IChangeStateSystem::ToWalk); }

}  // namespace

TEST_F(PresentationTest, SailingObjectsShowOnlyWhileThePlayerSails) {
    SceneObject* buoy = nullptr;
    ActivateStateEffect* effect = nullptr;
    world.Batch([&] {
        buoy = &world.CreateObject("Buoy");
        SceneObject& holder = world.CreateObject("SailingOnly");
        // The list includes the effect's own object. That entry has to stay active and log an
        // error, while the buoy beside it is still hidden.
        effect = &holder.AddComponentWith<ActivateStateEffect>([&](ActivateStateEffect& e) { e.objects = {buoy, &holder}; });
    });
    EXPECT_FALSE(buoy->activeSelf());  // the player starts ashore
    EXPECT_TRUE(effect->gameObject().activeSelf());
    EXPECT_TRUE(log.sink.Contains("cannot hide SailingOnly", LogLevel::Error));

    RaiseToShip();
    EXPECT_TRUE(buoy->activeSelf());
    RaiseToWalk();
    EXPECT_FALSE(buoy->activeSelf());

    // A disabled effect must ignore the event: the buoy, hidden by the walk just before, stays
    // hidden although ToShip would have shown it.
    effect->SetEnabled(false);
    RaiseToShip();
    EXPECT_FALSE(buoy->activeSelf());
}

TEST_F(PresentationTest, AScaleShakerPulsesOutAndBackOncePerTime) {
    const Vector3 start{1, 1, 1}, end{1.5f, 1.5f, 1.5f};
    ScaleShaker* shaker = nullptr;
    world.Batch([&] {
        SceneObject& ring = world.CreateObject("Ring");
        // A scale of 3 matches neither end of the pulse, so the first check proves that the
        // configured start replaces the object's own scale.
        ring.transform().SetLocalScale({3, 3, 3});
        shaker = &ring.AddComponentWith<ScaleShaker>([&](ScaleShaker& s) { s.configuration = {start, end, 2.0f}; });
    });
    Transform& t = shaker->transform();
    EXPECT_TRUE(Near(t.localScale(), start, kExact));
    // The configured 2.0 s covers the whole pulse: one second out from 1 to 1.5 and one second
    // back to 1.
    for (int pulse = 0; pulse < 2; ++pulse) {
        Seconds(1.0f);
        EXPECT_TRUE(Near(t.localScale(), end, kExact)) << "pulse " << pulse;
        Seconds(1.0f);
        EXPECT_TRUE(Near(t.localScale(), start, kExact)) << "pulse " << pulse;
    }
    // Half a second into the third pulse the scale lies between the two ends. Disabling freezes it
    // there, and enabling starts again from the start scale instead of resuming.
    Seconds(0.5f);
    shaker->SetEnabled(false);
    const Vector3 paused = t.localScale();
    Seconds(1.0f);
    EXPECT_TRUE(Near(t.localScale(), paused, kExact));
    shaker->SetEnabled(true);
    EXPECT_TRUE(Near(t.localScale(), start, kExact));
    Seconds(0.5f);
    EXPECT_GT(t.localScale().x, start.x);  // plays on
}

TEST_F(PresentationTest, ARotateControllerPopsInOnEveryEnableAndSpinsInPlace) {
    RotateController* coin = nullptr;
    world.Batch([&] {
        SceneObject& o = world.CreateObject("Coin");
        o.transform().SetLocalPosition({4, 2, 1});
        o.transform().SetLocalScale({2, 2, 2});
        coin = &o.AddComponentWith<RotateController>([](RotateController& r) { r.configuration.speed = 90; });
    });
    Transform& t = coin->transform();
    // Every pass begins at scale zero and reaches the object's own scale of 2 after one second.
    // Switching the object off and on at the end of a pass sets up the next pop-in.
    for (int enable = 0; enable < 2; ++enable) {
        SCOPED_TRACE(enable);
        EXPECT_TRUE(Near(t.localScale(), Vector3::zero(), kExact));
        Seconds(0.5f);
        EXPECT_GT(t.localScale().x, 0.0f);
        EXPECT_LT(t.localScale().x, 2.0f);
        Seconds(0.5f);
        EXPECT_TRUE(Near(t.localScale(), {2, 2, 2}, kExact));
        coin->gameObject().SetActive(false);
        coin->gameObject().SetActive(true);
    }
    // The rotation is reset while the object is off, so the spin is measured from identity: 90
    // degrees a second for one second turns forward from +z to +x.
    coin->gameObject().SetActive(false);
    t.SetRotation(Quaternion::identity());
    coin->gameObject().SetActive(true);
    Seconds(1.0f);
    EXPECT_TRUE(Near(t.forward(), {1, 0, 0}, kExact));  // a quarter turn about the vertical
    EXPECT_TRUE(Near(t.position(), {4, 2, 1}, kExact));
}

TEST_F(PresentationTest, TheLinkButtonOpensOnlyWebAddresses) {
    MemoryWebBrowser browser;
    world.services().webBrowser = &browser;
    struct Case {
        std::string url;
        bool opens;
    };
    // The address after "--help" is a valid one, so this case fails any check that merely searches
    // the text for a web scheme instead of requiring it at the beginning.
    const Case cases[] = {
        {"https://example.org/tidepaws", true},
        {"http://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help https://example.org", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        browser.opened.clear();
        Button* button = nullptr;
        world.Batch([&] {
            SceneObject& o = world.CreateObject("Link");
            button = &o.AddComponent<Button>();
            o.AddComponentWith<OpenURLButtonComponent>([&](OpenURLButtonComponent& u) { u.configuration._url = c.url; });
        });
        button->Click();
        EXPECT_EQ(browser.opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{});
    }
    world.services().webBrowser = &world.services().defaults.webBrowser;  // the world outlives `browser`
}
