/*
 * Checks which events a CollisionListener raises and what they carry. The fixture sets up a
 * trigger box and a kinematic sphere; one test moves the sphere through physics steps, the other
 * calls the listener's callbacks directly. Handlers append a label and the other object's name to
 * one list, so a single comparison covers order, count and argument.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/utils/collision_listener.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"

using Tolvar::CollisionListener;
using Strings = std::vector<std::string>;

namespace {
struct CollisionListenerTest : ::testing::Test {
    Strings events;
    World world;
    CollisionListener* listener = nullptr;
    SceneObject* mover = nullptr;

    void SetUp() override {
        SceneObject& pad = world.CreateObject("pad");
        auto& box = pad.AddComponent<BoxCollider>();
        box.size = {2, 2, 2};
        box.isTrigger = true;
        listener = &pad.AddComponent<CollisionListener>();
        mover = &world.CreateObject("mover");
        // Starts clear of the box, which reaches from x = -1 to 1 while the sphere spans -3.5 to
        // -2.5, so the first contact comes from a move.
        mover->transform().SetPosition({-3, 0, 0});
        mover->AddComponent<SphereCollider>().radius = 0.5f;
        mover->AddComponent<Rigidbody>().isKinematic = true;
    }
    void Record(Event<Transform&>& e, const char* name) {
        e.Add([this, name](Transform& other) { events.push_back(std::string(name) + " " + other.gameObject().name); });
    }
    void MoveTo(float x) {
        mover->GetComponent<Rigidbody>()->MovePosition({x, 0, 0});
        world.Step(World::kFixedStep);
    }
};
}  // namespace

TEST_F(CollisionListenerTest, TriggerContactsCarryTheOtherTransform) {
    Record(listener->TriggerEnterEvent, "enter");
    Record(listener->TriggetExitEvent, "exit");
    // Subscribed to show that a trigger contact does not raise the collision event as well.
    Record(listener->CollisionEnterEvent, "hit");
    MoveTo(0);
    // Still overlapping, so no second "enter" may appear.
    MoveTo(0.5f);
    MoveTo(3);
    EXPECT_EQ(events, (Strings{"enter mover", "exit mover"}));
}

TEST_F(CollisionListenerTest, CollisionsRaiseTheirOwnEventsAndUnheardOnesAreSkipped) {
    Record(listener->CollisionEnterEvent, "hit");
    Record(listener->CollisionExitEvent, "part");
    Collider& other = *mover->GetComponent<SphereCollider>();
    listener->OnCollisionEnter(other);
    listener->OnCollisionExit(other);
    listener->OnTriggerEnter(other);  // nobody listens: nothing happens
    EXPECT_EQ(events, (Strings{"hit mover", "part mover"}));
}
