/*
 * Walks, drops and shoves bodies through small worlds in fixed physics steps, then checks where
 * they come to rest and which contact messages were logged. Most tests place obstacles with the
 * shared helpers, add a walker, advance time with Walk or testsupport::Frames, and compare the
 * result with positions worked out by hand. A log line names the listener, the event and the other
 * object; solid contacts say hit and part, triggers say enter and exit. The log vector is held by
 * pointer in the components, so it is declared before the World and outlives it. The last test
 * skips the world and checks the distance function Gap directly.
 */
#include <gtest/gtest.h>

#include <functional>

#include "physics_test_helpers.h"
#include "platform/physics/narrowphase.h"

using namespace physics_test;

namespace {

// A dynamic body of the given shape, centred at `at`, its radius (or half width) 0.5.
SceneObject& MakeWalker(World& w, const char* shape, Vector3 at, std::vector<std::string>* log = nullptr) {
    // The object is named "walker" whatever its shape, so log lines read the same in each pass of
    // a loop over shapes. A shape name other than sphere or capsule gives a box. With a null log
    // no ContactLog is added and the body stays silent.
    SceneObject& o = w.CreateObject("walker");
    o.transform().SetPosition(at);
    std::string s = shape;
    if (s == "sphere") {
        o.AddComponent<SphereCollider>().radius = 0.5f;
    } else if (s == "capsule") {
        auto& c = o.AddComponent<CapsuleCollider>();
        c.radius = 0.5f;
        c.height = 2.0f;
    } else {
        o.AddComponent<BoxCollider>().size = {1, 1, 1};
    }
    o.AddComponent<Rigidbody>();
    if (log) o.AddComponent<ContactLog>().out = log;
    return o;
}

// Walks the body by `perStep` each physics step, the way the player's walking state does.
void Walk(World& w, SceneObject& o, Vector3 perStep, int steps) {
    // The target is built from the body's current position on each step, not from the start of the
    // walk. Whatever the last step pushed back is therefore forgotten: a walker held by a wall
    // builds up no backlog, and a few steps the other way are enough to free it.
    auto* rb = o.GetComponent<Rigidbody>();
    for (int i = 0; i < steps; ++i) {
        rb->MovePosition(rb->position() + perStep);
        w.Step(kStep);
    }
}

TEST(Contacts, AWalkerStopsAtTheFaceOfASolidBoxAndSlidesAlongIt) {
    for (const char* shape : {"sphere", "capsule", "box"}) {
        SCOPED_TRACE(shape);
        std::vector<std::string> log;
        World w;
        MakeBox(w, "wall", {2, 0, 0}, {1, 4, 20}, false, &log);  // face at x = 1.5
        SceneObject& walker = MakeWalker(w, shape, {0, 0, 0}, &log);
        // Without the wall, 30 steps of 0.1 would end at x = 3. The walker's half width of 0.5 has
        // to stop its centre at 1.5 - 0.5 = 1.0, for all three shapes.
        Walk(w, walker, {0.1f, 0, 0}, 30);  // 5 units per second, far into the wall
        Vector3 p = walker.transform().position();
        EXPECT_NEAR(p.x, 1.0f, 2e-3f);
        EXPECT_NEAR(p.z, 0.0f, 1e-4f);
        // Twenty or so steps of pushing must still give one hit per side. The comparison also
        // fixes the order: the wall, made first, hears of it first.
        EXPECT_EQ(log, (std::vector<std::string>{"wall:hit:walker", "walker:hit:wall"}));

        // Pushing diagonally keeps it on the face while it slides along z.
        Walk(w, walker, {0.1f, 0, 0.1f}, 20);
        // The blocked x part of each step is lost but the z part is kept whole: 20 steps of 0.1
        // give z = 2.0 while x stays at 1.0.
        p = walker.transform().position();
        EXPECT_NEAR(p.x, 1.0f, 2e-3f);
        EXPECT_NEAR(p.z, 2.0f, 1e-3f);
        EXPECT_EQ(log.size(), 2u) << "the contact holds while sliding";

        // Three steps back open a gap of about 0.3, which ends the contact. The walker's message
        // is the last one, as the wall is again told first.
        Walk(w, walker, {-0.1f, 0, 0}, 3);
        EXPECT_EQ(log.back(), "walker:part:wall");
        EXPECT_EQ(CountOf(log, "wall:part:walker"), 1);
    }
}

TEST(Contacts, NoTunnellingThroughAThinWall) {
    // 50 units per second against a wall 5 cm thick.
    World w;
    // The near face is at 2.975, so the centre must rest at 2.475. From there a step of 1.0 aims
    // at 3.475, already beyond the far face at 3.025; a check of the end position alone could push
    // the walker out on the wrong side.
    MakeBox(w, "fence", {3, 0, 0}, {0.05f, 4, 4}, false);
    SceneObject& walker = MakeWalker(w, "sphere", {0, 0, 0});
    Walk(w, walker, {1.0f, 0, 0}, 10);
    EXPECT_NEAR(walker.transform().position().x, 3 - 0.025f - 0.5f, 2e-3f);
}

TEST(Contacts, AWalkerInACornerStaysOutOfBothWalls) {
    World w;
    // The faces are at x = 1.5 and z = 1.5, and the walk aims at both at once. Being pushed out of
    // one wall must not leave the walker inside the other, so both coordinates have to settle at
    // 1.0.
    MakeBox(w, "east", {2, 0, 0}, {1, 4, 20}, false);
    MakeBox(w, "north", {0, 0, 2}, {20, 4, 1}, false);
    SceneObject& walker = MakeWalker(w, "capsule", {0, 0, 0});
    Walk(w, walker, {0.1f, 0, 0.1f}, 40);
    Vector3 p = walker.transform().position();
    EXPECT_NEAR(p.x, 1.0f, 2e-3f);
    EXPECT_NEAR(p.z, 1.0f, 2e-3f);
}

TEST(Contacts, KinematicBodiesAreNeverPushed) {
    std::vector<std::string> log;
    World w;
    // A kinematic boat shoves a dynamic swimmer ahead of it and sails straight through a static rock.
    SceneObject& boat = MakeSphere(w, "boat", {0, 0, 0}, 1.0f, false, true, true, &log);
    SceneObject& swimmer = MakeWalker(w, "sphere", {2, 0, 0}, &log);
    MakeSphere(w, "rock", {0, 0, 5}, 0.5f, false, false, false, &log);
    auto* rb = boat.GetComponent<Rigidbody>();
    for (int i = 1; i <= 10; ++i) {
        // The targets are absolute, unlike in Walk, so any push on the boat would show up in the
        // exact comparison below at that very step.
        rb->MovePosition({0.2f * i, 0, 0});
        w.Step(kStep);
        EXPECT_FLOAT_EQ(boat.transform().position().x, 0.2f * i) << "step " << i;
    }
    // The boat ends at x = 2 and the radii add up to 1.0 + 0.5, so the swimmer is left at 3.5. It
    // started at 2 and was first touched when the boat reached 0.5.
    EXPECT_NEAR(swimmer.transform().position().x, 3.5f, 2e-3f);
    EXPECT_EQ(log, (std::vector<std::string>{"boat:hit:walker", "walker:hit:boat"}));
    log.clear();
    for (int i = 1; i <= 50; ++i) {
        // With x held at 2 the boat now moves across the line to the swimmer, so their distance
        // grows beyond 1.5 and the contact ends.
        rb->MovePosition({2, 0, 0.2f * i});
        w.Step(kStep);
    }
    EXPECT_FLOAT_EQ(boat.transform().position().z, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"boat:part:walker", "walker:part:boat"})) << "kinematic against static is no contact";
}

TEST(Contacts, TurningASolidIntoATriggerWhileTouchingSwapsTheContactKind) {
    // A fish taken onto a stack becomes a kinematic trigger while it still touches the boat.
    std::vector<std::string> log;
    World w;
    SceneObject& boat = MakeWalker(w, "box", {0, 0, 0}, &log);
    // Renaming after the log component was added still works, because the expected lines carry the
    // new name. It has to happen before the first frame, which logs the hit.
    boat.name = "boat";
    // The box ends at x = 0.5 and the fish begins at 0.45, so they overlap by 0.05 from the start.
    SceneObject& fish = MakeSphere(w, "fish", {0.95f, 0, 0}, 0.5f, false, true, true, &log);
    testsupport::Frames(w, 1, kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"boat:hit:fish", "fish:hit:boat"}));
    log.clear();
    fish.GetComponent<SphereCollider>()->isTrigger = true;
    testsupport::Frames(w, 1, kStep);
    // The solid contact is closed for both sides before the trigger contact opens, so a listener
    // never holds both kinds for one pair.
    EXPECT_EQ(log, (std::vector<std::string>{"boat:part:fish", "fish:part:boat", "boat:enter:fish", "fish:enter:boat"}));
}

TEST(Contacts, TriggersDoNotBlock) {
    std::vector<std::string> log;
    World w;
    MakeBox(w, "pad", {2, 0, 0}, {1, 4, 4}, true, &log);
    SceneObject& walker = MakeWalker(w, "capsule", {0, 0, 0}, &log);
    Walk(w, walker, {0.1f, 0, 0}, 40);
    // The pad covers x from 1.5 to 2.5, yet all 40 steps of 0.1 count in full. Ending at 4.0, the
    // walker has gone in and come out again, which gives one enter and one exit per side.
    EXPECT_NEAR(walker.transform().position().x, 4.0f, 1e-3f);
    EXPECT_EQ(log, (std::vector<std::string>{"pad:enter:walker", "walker:enter:pad", "pad:exit:walker",
                                             "walker:exit:pad"}));
}

TEST(Contacts, IgnoredLayersPassThroughEachOther) {
    std::vector<std::string> log;
    World w;
    SceneObject& wall = MakeBox(w, "wall", {2, 0, 0}, {1, 4, 4}, false, &log);
    SceneObject& walker = MakeWalker(w, "sphere", {0, 0, 0}, &log);
    wall.layer = 6;
    walker.layer = 3;
    w.physics().IgnoreLayerCollision(3, 6);
    Walk(w, walker, {0.1f, 0, 0}, 40);
    // The full 4.0 shows that the wall did not block, and the empty log that the ignored pair
    // sends no messages either.
    EXPECT_NEAR(walker.transform().position().x, 4.0f, 1e-3f);
    EXPECT_TRUE(log.empty());
}

TEST(Contacts, DynamicBodiesKeepTheirVelocityAndLoseOnlyWhatRunsIntoAWall) {
    World w;
    SceneObject& ball = MakeWalker(w, "sphere", {0, 0, 0});
    auto* rb = ball.GetComponent<Rigidbody>();
    rb->velocity = {1, 0, 0.5f};
    testsupport::Frames(w, 50, kStep);  // one second
    EXPECT_NEAR(ball.transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(ball.transform().position().z, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(rb->velocity.x, 1.0f);

    // The new wall's face is at 2.5, so the ball rests at x = 2.0. Two more seconds at speed 1
    // from x = 1 would have carried it to 3. Only the velocity into the face is removed; the 0.5
    // along z stays.
    MakeBox(w, "wall", {3, 0, 0}, {1, 4, 40}, false);
    testsupport::Frames(w, 100, kStep);
    EXPECT_NEAR(ball.transform().position().x, 2.0f, 2e-3f);
    EXPECT_NEAR(rb->velocity.x, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(rb->velocity.z, 0.5f);
}

TEST(Contacts, GravityIsOffUnlessTheBodyAsksAndThenItRestsOnTheGround) {
    World w;
    MakeBox(w, "ground", {0, -0.5f, 0}, {200, 1, 200}, false);  // large: kept out of the grid cells
    SceneObject& floating = MakeWalker(w, "sphere", {0, 2, 0});
    SceneObject& falling = MakeWalker(w, "sphere", {5, 2, 0});
    falling.GetComponent<Rigidbody>()->useGravity = true;
    // The ground's top is at y = 0, so the falling sphere rests with its centre at its radius,
    // 0.5. Its downward speed must be gone as well, not just held back by a fresh correction each
    // step.
    testsupport::Frames(w, 150, kStep);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 2.0f);
    EXPECT_NEAR(falling.transform().position().y, 0.5f, 2e-3f);
    EXPECT_NEAR(falling.GetComponent<Rigidbody>()->velocity.y, 0.0f, 1e-4f);
}

TEST(Contacts, FrozenAxesHoldAgainstPushes) {
    World w;
    // A slanted wall would push the walker up and sideways; with y frozen it only goes sideways.
    SceneObject& wall = MakeBox(w, "slope", {2, 0, 0}, {1, 4, 20}, false);
    wall.transform().SetRotation(Quaternion::Euler(0, 0, 30));
    SceneObject& walker = MakeWalker(w, "sphere", {0, 0, 0});
    walker.GetComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezePositionY;
    // Unblocked, the walk would reach x = 2.0. The check on x is loose and only asks that the
    // slope held the walker back; the one on y is strict, as a frozen axis must not drift at all.
    Walk(w, walker, {0.05f, 0, 0}, 40);
    EXPECT_FLOAT_EQ(walker.transform().position().y, 0.0f);
    EXPECT_LT(walker.transform().position().x, 1.5f);
}

TEST(Contacts, TwoDynamicBodiesShareThePushByMass) {
    World w;
    SceneObject& a = MakeWalker(w, "sphere", {0, 0, 0});
    SceneObject& b = MakeWalker(w, "sphere", {0.6f, 0, 0});
    b.GetComponent<Rigidbody>()->mass = 3;  // moves a third as far
    // The radii add up to 1.0 and the centres are 0.6 apart, so 0.4 has to be shared. With masses
    // 1 and 3 the lighter body takes three quarters, 0.3, and the heavier one 0.1.
    testsupport::Frames(w, 1, kStep);
    float gap = Vector3::Distance(a.transform().position(), b.transform().position());
    EXPECT_NEAR(gap, 1.0f, 1e-3f);
    EXPECT_NEAR(a.transform().position().x, -0.3f, 1e-3f);
    EXPECT_NEAR(b.transform().position().x, 0.7f, 1e-3f);
}

TEST(Contacts, ADynamicBodyPutIntoAWallComesOutThroughTheNearestFace) {
    World w;
    MakeBox(w, "block", {0, 0, 0}, {4, 4, 4}, false);
    // The centre itself is inside the block, 0.4 from the face at x = 2. The way out is 0.4 plus
    // the radius, ending at 2.5, and z must not change.
    SceneObject& walker = MakeWalker(w, "sphere", {1.6f, 0, 0.3f});
    testsupport::Frames(w, 1, kStep);
    EXPECT_NEAR(walker.transform().position().x, 2.5f, 1e-3f);
    EXPECT_NEAR(walker.transform().position().z, 0.3f, 1e-4f);
}

// Distances between shapes, against values worked out by hand.
TEST(Contacts, GapBetweenShapes) {
    auto capsule = WorldShape::Capsule;
    auto box = [](Vector3 c, Vector3 half, Quaternion q = Quaternion::identity()) { return WorldShape::Box(c, half, q); };
    // Serves two cases: the distance from (2, 2) to the box edge at (1, 1), and the half diagonal
    // of a box turned by 45 degrees.
    const float r2 = std::sqrt(2.0f);
    // A negative gap is the depth of overlap, and the normal points from `other` towards `self`,
    // the way `self` would move to get clear. With a sphere centre inside a box the depth includes
    // the radius: at x = 0.8 the face is 0.2 away, so the gap is -(0.2 + 0.5) = -0.7.
    struct Case {
        const char* name;
        WorldShape self, other;
        float gap;
        Vector3 normal;
    } cases[] = {
        {"spheres apart", WorldShape::Sphere({3, 0, 0}, 1), WorldShape::Sphere({0, 0, 0}, 1), 1, {1, 0, 0}},
        {"spheres overlapping", WorldShape::Sphere({0, 1.5f, 0}, 1), WorldShape::Sphere({0, 0, 0}, 1), -0.5f, {0, 1, 0}},
        {"sphere beside capsule", WorldShape::Sphere({2, 5, 0}, 0.5f), capsule({0, 0, 0}, {0, 10, 0}, 1), 0.5f, {1, 0, 0}},
        {"crossed capsules", capsule({-5, 1, 0}, {5, 1, 0}, 0.25f), capsule({0, 0, -5}, {0, 0, 5}, 0.25f), 0.5f, {0, 1, 0}},
        {"sphere off a face", WorldShape::Sphere({0, 0, 2}, 0.5f), box({0, 0, 0}, {1, 1, 1}), 0.5f, {0, 0, 1}},
        {"sphere off an edge", WorldShape::Sphere({2, 2, 0}, 0.5f), box({0, 0, 0}, {1, 1, 1}), r2 - 0.5f,
         {1 / r2, 1 / r2, 0}},
        {"sphere centre inside", WorldShape::Sphere({0.8f, 0, 0}, 0.5f), box({0, 0, 0}, {1, 1, 1}), -0.7f, {1, 0, 0}},
        {"capsule lying on a box", capsule({-3, 1.2f, 0}, {3, 1.2f, 0}, 0.5f), box({0, 0, 0}, {1, 1, 1}), -0.3f,
         {0, 1, 0}},
        {"capsule through a box", capsule({0, -3, 0.9f}, {0, 3, 0.9f}, 0.5f), box({0, 0, 0}, {1, 1, 1}), -0.6f,
         {0, 0, 1}},
        {"boxes face to face", box({3, 0, 0}, {1, 1, 1}), box({0, 0, 0}, {1, 1, 1}), 1, {1, 0, 0}},
        {"boxes overlapping", box({0, 1.75f, 0}, {1, 1, 1}), box({0, 0, 0}, {1, 1, 1}), -0.25f, {0, 1, 0}},
        {"turned box corner", box({1 + r2 + 0.5f, 0, 0}, {1, 1, 1}, Quaternion::Euler(0, 0, 45)), box({0, 0, 0}, {1, 1, 1}),
         0.5f, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 n;
        EXPECT_NEAR(Gap(c.self, c.other, &n), c.gap, 1e-4f);
        EXPECT_NEAR(n.x, c.normal.x, 1e-3f);
        EXPECT_NEAR(n.y, c.normal.y, 1e-3f);
        EXPECT_NEAR(n.z, c.normal.z, 1e-3f);
        // Seen from the other side: the same distance, the opposite direction.
        Vector3 back;
        EXPECT_NEAR(Gap(c.other, c.self, &back), c.gap, 1e-4f);
        // The expected normals have unit length, so a dot product of -1 means a unit vector
        // pointing exactly the other way; one check covers all three axes.
        EXPECT_NEAR(Vector3::Dot(back, c.normal), -1.0f, 1e-3f);
    }
}

}  // namespace
