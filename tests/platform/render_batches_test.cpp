/*
 * Checks how a world is turned into draw batches, and the effects that come with movement. The
 * first tests fill a world, call Collect and read the instances, water, light and settings it
 * gathered. The later ones use LifeTest, which steps the world and collects once per frame,
 * because shadows, strides, breathing, wakes and splashes depend on what happened in earlier
 * frames. Those tests move objects by hand before each frame and then read the decals or the pose
 * values of the instances.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/rigidbody.h"
#include "platform/render/directional_light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_batches.h"
#include "platform/render/render_settings.h"
#include "platform/render/shadow_caster.h"
#include "platform/render/water_surface.h"
#include "platform/scene/world.h"
#include "near_equal.h"

namespace {
// The position is local, so with a parent it is an offset from that parent.
MeshRenderer& AddShape(World& world, MeshShape shape, Vector3 at, Transform* parent = nullptr) {
    SceneObject& o = world.CreateObject("shape", parent);
    o.transform().SetLocalPosition(at);
    auto& r = o.AddComponent<MeshRenderer>();
    r.shape = shape;
    return r;
}

// Where an instance's matrix puts a local point.
Vector3 Apply(const ShapeInstance& inst, Vector3 p) {
    // The matrix is stored column by column: elements 0 to 2, 4 to 6 and 8 to 10 are the images of
    // the x, y and z axes, and 12 to 14 the translation. The local origin therefore lands at
    // elements 12, 13 and 14.
    const float* m = inst.model;
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

}  // namespace

TEST(RenderBatches, ManyObjectsMakeOneBatchPerShapeKind) {
    World world;
    const MeshShape kinds[] = {MeshShape::Box, MeshShape::Fish, MeshShape::Sphere};
    for (int i = 0; i < 3000; ++i) AddShape(world, kinds[i % 3], {float(i), 0, 0});
    RenderBatches batches;
    batches.Collect(world);
    EXPECT_EQ(batches.batchCount(), 3);
    EXPECT_EQ(batches.instanceCount(), 3000);
    // The kinds take turns, so 3000 objects give 1000 of each, and neighbours in creation order
    // never share a kind. Batches must be formed by kind and not by runs of equal shapes.
    for (MeshShape k : kinds) EXPECT_EQ(batches.opaque(k).size(), 1000u);
    EXPECT_TRUE(batches.opaque(MeshShape::Cone).empty());
}

TEST(RenderBatches, SkipsWhatIsNotVisible) {
    World world;
    AddShape(world, MeshShape::Box, {});
    AddShape(world, MeshShape::Box, {}).SetEnabled(false);
    AddShape(world, MeshShape::Box, {}).gameObject().SetActive(false);
    SceneObject& parent = world.CreateObject("parent");
    AddShape(world, MeshShape::Box, {}, &parent.transform());
    parent.SetActive(false);
    AddShape(world, MeshShape::Box, {}).material().color.a = 0.0f;  // faded out completely

    RenderBatches batches;
    batches.Collect(world);
    // Five boxes were added and just the first counts. The others fail for one reason each:
    // component disabled, object inactive, parent inactive, alpha zero.
    EXPECT_EQ(batches.opaque(MeshShape::Box).size(), 1u);

    // The child was never switched off itself, so waking the parent is enough to bring it back.
    // The count of 2 also shows that Collect starts afresh instead of adding to the last result.
    parent.SetActive(true);
    batches.Collect(world);
    EXPECT_EQ(batches.opaque(MeshShape::Box).size(), 2u);
}

TEST(RenderBatches, SeeThroughColoursGoToTheirOwnBatch) {
    World world;
    AddShape(world, MeshShape::Sphere, {});
    AddShape(world, MeshShape::Sphere, {}).material().color = {1, 0, 0, 0.5f};
    RenderBatches batches;
    batches.Collect(world);
    ASSERT_EQ(batches.transparent(MeshShape::Sphere).size(), 1u);
    EXPECT_EQ(batches.transparent(MeshShape::Sphere)[0].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(batches.opaque(MeshShape::Sphere).size(), 1u);
    // One shape kind makes two batches here, since opaque and transparent instances are kept
    // apart.
    EXPECT_EQ(batches.batchCount(), 2);
}

TEST(RenderBatches, MatricesFollowTheHierarchy) {
    World world;
    SceneObject& parent = world.CreateObject("parent");
    parent.transform().SetLocalPosition({5, 1, -2});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    MeshRenderer& child = AddShape(world, MeshShape::Box, {1, 0, 0}, &parent.transform());
    child.transform().SetLocalEulerAngles({30, 0, 10});
    // Uneven child scale and rotation below a turned, scaled parent make the order of the matrix
    // products matter; a wrong order would move the points tested below.
    child.transform().SetLocalScale({1, 3, 0.5f});

    RenderBatches batches;
    batches.Collect(world);
    ASSERT_EQ(batches.opaque(MeshShape::Box).size(), 1u);
    const ShapeInstance& inst = batches.opaque(MeshShape::Box)[0];
    // The origin tests only the translation; the two other points also bring in rotation and scale
    // on all three axes.
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{0.5f, 0.5f, 0.5f}, Vector3{-0.5f, 0.2f, 0.1f}})
        EXPECT_TRUE(Near(Apply(inst, p), child.transform().TransformPoint(p)));
}

TEST(RenderBatches, WaterLightAndSettingsComeFromTheFirstLiveOnes) {
    World world;
    SceneObject& sea = world.CreateObject("sea");
    sea.transform().SetLocalPosition({0, -0.5f, 0});
    sea.AddComponent<WaterSurface>().size = {30, 20};
    SceneObject& sun = world.CreateObject("sun");
    sun.transform().SetLocalEulerAngles({90, 0, 0});  // straight down
    sun.AddComponent<DirectionalLight>().intensity = 0.5f;
    // Created after the first sun and left at its defaults, so picking it by mistake would show in
    // both the direction and the brightness.
    world.CreateObject("other sun").AddComponent<DirectionalLight>();
    SceneObject& look = world.CreateObject("look");
    look.AddComponent<RenderSettings>().environment.fogEnd = 42.0f;

    RenderBatches batches;
    batches.Collect(world);
    ASSERT_EQ(batches.water().size(), 1u);
    const float* m = batches.water()[0].model;
    // The water's size goes into the scale of x and z, giving 30 and 20, and its height into the
    // translation.
    EXPECT_FLOAT_EQ(m[0], 30.0f);
    EXPECT_FLOAT_EQ(m[10], 20.0f);
    EXPECT_FLOAT_EQ(m[13], -0.5f);
    // No shapes exist in this world, so the single batch is the water.
    EXPECT_EQ(batches.batchCount(), 1);
    EXPECT_TRUE(Near(batches.lightDirection(), {0, -1, 0}));
    // Only the intensity was set, so 0.97 is the light's default green, halved by the intensity of
    // 0.5.
    EXPECT_FLOAT_EQ(batches.lightColor().g, 0.97f * 0.5f);
    EXPECT_FLOAT_EQ(batches.environment().fogEnd, 42.0f);

    // Without them, the defaults come back.
    look.SetActive(false);
    sun.SetActive(false);
    // Both suns have to go, or the second would take over and the default light would not be seen.
    world.FindObject("other sun")->SetActive(false);
    batches.Collect(world);
    EXPECT_FLOAT_EQ(batches.environment().fogEnd, RenderEnvironment{}.fogEnd);
    EXPECT_LT(batches.lightDirection().y, 0.0f);
}

TEST(RenderBatches, RefillingKeepsItsBuffers) {
    World world;
    for (int i = 0; i < 200; ++i) AddShape(world, MeshShape::Crate, {});
    RenderBatches batches;
    batches.Collect(world);
    // Kept only for comparing addresses. The number of crates stays at 200, so a changed address
    // would mean that a refill had allocated a new buffer.
    const ShapeInstance* data = batches.opaque(MeshShape::Crate).data();
    for (int frame = 0; frame < 5; ++frame) {
        world.Step(1.0f / 60.0f);
        batches.Collect(world);
        EXPECT_EQ(batches.opaque(MeshShape::Crate).data(), data);
        EXPECT_EQ(batches.opaque(MeshShape::Crate).size(), 200u);
    }
}

namespace {
// A body as the game makes them: a kinematic Rigidbody with a shape below it.
struct Body {
    // Both references point at objects the world owns, so a Body must not be used after its world
    // is gone. Tests move the root and scale the shape, which keeps the scale away from other
    // children of the root.
    SceneObject& root;
    MeshRenderer& shape;
};
Body AddBody(World& world, MeshShape shape, Vector3 at, Transform* parent = nullptr) {
    SceneObject& root = world.CreateObject("body", parent);
    root.transform().SetLocalPosition(at);
    root.AddComponent<Rigidbody>().isKinematic = true;
    return {root, AddShape(world, shape, {}, &root.transform())};
}

// Tells decals apart by colour alone: dark red channel means shadow, anything else counts as foam
// or a splash ring. A dark foam colour would break the counts in these tests.
bool IsShadow(const DecalInstance& d) { return d.color.r < 0.5f; }
int Count(const RenderBatches& b, bool shadows) {
    int n = 0;
    for (const DecalInstance& d : b.decals()) n += IsShadow(d) == shadows;
    return n;
}
// The result points into the batches' own list, so fetch it again after each Frame. Null means
// that no shadow was drawn.
const DecalInstance* FirstShadow(const RenderBatches& b) {
    for (const DecalInstance& d : b.decals())
        if (IsShadow(d)) return &d;
    return nullptr;
}

struct LifeTest : ::testing::Test {
    static constexpr float kDt = 1.0f / 60.0f;
    World world;
    RenderBatches batches;
    // The step comes first so that Collect sees the world after its time has moved on. Calling
    // Collect twice for one step would not match how these tests count time, at 60 frames a
    // second.
    void Frame() {
        world.Step(kDt);
        batches.Collect(world);
    }
    // The sea lies at height 0 with waves of 0.1, which the foam height expected later builds on.
    void AddSea() {
        SceneObject& sea = world.CreateObject("sea");
        WaterSurface& w = sea.AddComponent<WaterSurface>();
        w.size = {100, 100};
        w.waveHeight = 0.1f;
    }
};
}  // namespace

TEST_F(LifeTest, BodiesAndMarkedObjectsCastOneShadowOnTheirGround) {
    Body player = AddBody(world, MeshShape::Character, {2, 0.5f, 3});
    player.shape.transform().SetLocalScale({1.6f, 1.6f, 1.6f});
    AddShape(world, MeshShape::Crate, {8, 0, 0});  // scenery: no shadow
    SceneObject& marked = world.CreateObject("marked");
    marked.AddComponent<ShadowCaster>().strength = 0.5f;
    AddShape(world, MeshShape::Box, {}, &marked.transform());
    // A body riding on another casts its own; it does not widen the one it rides on.
    Body boat = AddBody(world, MeshShape::BoatHull, {20, 0, 0});
    boat.shape.transform().SetLocalScale({3.2f, 3.2f, 4.2f});  // the harbour's
    AddBody(world, MeshShape::Fish, {0, 1, 0}, &boat.root.transform());
    Frame();
    // The four are the player, the marked object, the boat and the fish on it; the crate has
    // neither a body nor a mark.
    ASSERT_EQ(Count(batches, true), 4);
    const DecalInstance& under = *FirstShadow(batches);
    EXPECT_NEAR(under.model[12], 2.0f, 0.05f);
    // The body stands at 0.5 and the shadow is drawn 0.02 above that, clear of the surface.
    EXPECT_NEAR(under.model[13], 0.52f, 1e-4f);
    EXPECT_NEAR(under.model[14], 3.0f, 0.05f);
    EXPECT_NEAR(under.color.a, RenderBatches::kShadowAlpha, 1e-5f);
    // Indexing relies on decals following the order in which their objects were created: player,
    // marked object, boat.
    EXPECT_LT(batches.decals()[1].color.a, under.color.a);  // the marked one is lighter
    const DecalInstance& hull = batches.decals()[2];
    // 4.2 times 1.3 is 5.46. Had the fish riding on the boat been counted into its extent, the
    // length could come out different.
    EXPECT_NEAR(hull.model[10], 4.2f * 1.3f, 0.1f) << "the boat's shadow is its own length, a little more";
    // A boat's hull would hide a blob that is soft all through: its shadow is dark out to near its edge.
    EXPECT_NEAR(under.shape[1], 0.7f, 1e-6f);
    EXPECT_LT(hull.shape[1], 0.5f);
    EXPECT_EQ(batches.batchCount(), 6);  // character, crate, box, hull and fish, then the decals
}

TEST_F(LifeTest, AShadowStaysOnTheGroundUnderAJumpAndFadesWithHeight) {
    Body player = AddBody(world, MeshShape::Character, {0, 0.5f, 0});
    for (int i = 0; i < 20; ++i) Frame();  // at rest: that is the ground
    float lastAlpha = 1.0f;
    for (int i = 1; i <= 30; ++i) {
        // Rises 0.1 a frame from 0.5 to 3.5 without a pause, so no height on the way should be
        // taken for new ground.
        player.root.transform().SetLocalPosition({0, 0.5f + 0.1f * float(i), 0});
        Frame();
        const DecalInstance* s = FirstShadow(batches);
        if (0.1f * float(i) >= RenderBatches::kShadowHeight) {
            EXPECT_EQ(s, nullptr) << "too high for a shadow at " << i;
            continue;
        }
        ASSERT_NE(s, nullptr) << i;
        EXPECT_NEAR(s->model[13], 0.52f, 1e-4f) << "the shadow rose with the jump at " << i;
        // Equal values are allowed, so the fade may hold for a frame but must not reverse on the
        // way up.
        EXPECT_LE(s->color.a, lastAlpha);
        lastAlpha = s->color.a;
    }
    // Landed on something higher and resting there: that is the ground now.
    for (int i = 0; i < 20; ++i) Frame();
    ASSERT_NE(FirstShadow(batches), nullptr);
    // The last jump height was 3.5, so after 20 still frames the shadow lies at 3.5 plus the same
    // 0.02.
    EXPECT_NEAR(FirstShadow(batches)->model[13], 3.52f, 1e-4f);
}

TEST_F(LifeTest, CharactersStrideAsTheyWalkAndBreatheStandingButNotWhileCarried) {
    Body walker = AddBody(world, MeshShape::Character, {});
    SceneObject& boat = world.CreateObject("boat");
    Body sitter = AddBody(world, MeshShape::Character, {0, 1, 0}, &boat.transform());
    // Finds the drawn instance of a renderer by its x and z, leaving height out of the match. It
    // returns a copy, so the pose stays valid after the next Collect refills the lists. The walker
    // keeps to z = 0 and the sitter to z above 10, so the two cannot be mixed up.
    auto pose = [&](const MeshRenderer& r) {
        for (const ShapeInstance& s : batches.opaque(MeshShape::Character))
            if (std::abs(s.model[12] - r.transform().position().x) < 1e-3f && std::abs(s.model[14] - r.transform().position().z) < 1e-3f)
                return s;
        ADD_FAILURE() << "no instance for the shape";
        return ShapeInstance{};
    };
    float phase = 0;
    for (int i = 1; i <= 60; ++i) {
        walker.root.transform().SetLocalPosition({0.05f * float(i), 0, 0});  // 3 units a second
        boat.transform().SetLocalPosition({0, 0, 10.0f + 0.1f * float(i)}); // the sitter sails by
        Frame();
        // Sampled halfway, to compare with the phase after the last frame.
        if (i == 30) phase = pose(walker.shape).pose[0];
    }
    const ShapeInstance walking = pose(walker.shape), carried = pose(sitter.shape);
    EXPECT_GT(walking.pose[1], 0.3f) << "the legs swing";
    EXPECT_NE(walking.pose[0], phase) << "the stride goes on";
    // The boat covers 0.1 a frame, twice the walker's pace, so a stride driven by world movement
    // would show clearly here. Only movement relative to the parent may count.
    EXPECT_NEAR(carried.pose[1], 0.0f, 1e-6f) << "sitting in a moving boat is not walking";

    for (int i = 0; i < 90; ++i) Frame();  // the walker stops
    // 90 frames are one and a half seconds, enough for the swing to die away instead of stopping
    // in mid-stride.
    EXPECT_NEAR(pose(walker.shape).pose[1], 0.0f, 1e-3f);
    float breath = 0;
    for (int i = 0; i < 120; ++i) {
        Frame();
        // Breathing swings around zero and a single frame could catch it there, so the largest
        // value over two seconds is kept.
        breath = std::max(breath, std::abs(pose(walker.shape).pose[2]));
    }
    EXPECT_GT(breath, 0.01f) << "standing, it breathes";
    for (const ShapeInstance& s : batches.opaque(MeshShape::Character)) EXPECT_EQ(s.pose[3], 0.0f);
    EXPECT_TRUE(batches.opaque(MeshShape::Box).empty());
}

TEST_F(LifeTest, AFastBoatLeavesAWakeAndAFishLeavingTheWaterSplashesOnce) {
    AddSea();
    Body boat = AddBody(world, MeshShape::BoatHull, {0, -0.25f, 0});
    boat.shape.transform().SetLocalScale({3, 3, 4});
    Body slow = AddBody(world, MeshShape::BoatHull, {20, -0.25f, 0});
    for (int i = 1; i <= 30; ++i) {
        boat.root.transform().SetLocalPosition({0, -0.25f, 0.1f * float(i)});  // 6 units a second
        // 0.02 a frame is 1.2 units a second, too slow for a wake. Its distance of 20 along x lets
        // the check below tell whose foam it is.
        slow.root.transform().SetLocalPosition({20, -0.25f, 0.02f * float(i)});
        Frame();
    }
    int foam = 0;
    for (const DecalInstance& d : batches.decals()) {
        if (IsShadow(d)) continue;
        ++foam;
        EXPECT_LT(d.model[14], boat.root.transform().position().z) << "foam trails behind";
        EXPECT_LT(std::abs(d.model[12]), 5.0f) << "only the fast boat leaves foam";
        // 0.12 is the wave height of 0.1 plus 0.02.
        EXPECT_NEAR(d.model[13], 0.12f, 1e-4f) << "on the water, over the crests";
    }
    EXPECT_GT(foam, 10);

    // A fish jumps out of the water onto the boat: one splash (two rings) where it left.
    Body fish = AddBody(world, MeshShape::Fish, {-20, 0.05f, 0});
    // The fish first spends ten frames at the surface, so that the jump is a change from in the
    // water to out of it.
    for (int i = 0; i < 10; ++i) Frame();
    const int before = Count(batches, false);
    for (int i = 1; i <= 20; ++i) {
        fish.root.transform().SetLocalPosition({-20, 0.05f + 0.15f * float(i), 0});
        Frame();
    }
    int rings = 0;
    // Only ring decals near x = -20 count. The boats are at x = 0 and 20, so their foam cannot get
    // in, and a second splash during the climb would make four.
    for (const DecalInstance& d : batches.decals()) rings += !IsShadow(d) && d.shape[0] > 0.0f && std::abs(d.model[12] + 20) < 0.5f;
    EXPECT_EQ(rings, 2);
    EXPECT_GE(Count(batches, false), before);
}
