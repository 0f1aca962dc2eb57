#include <gtest/gtest.h>

#include "platform/render/directional_light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_batches.h"
#include "platform/render/render_settings.h"
#include "platform/render/water_surface.h"
#include "platform/scene/world.h"
#include "near_equal.h"

namespace {
MeshRenderer& AddShape(World& world, MeshShape shape, Vector3 at, Transform* parent = nullptr) {
    SceneObject& o = world.CreateObject("shape", parent);
    o.transform().SetLocalPosition(at);
    auto& r = o.AddComponent<MeshRenderer>();
    r.shape = shape;
    return r;
}

// Where an instance's matrix puts a local point.
Vector3 Apply(const ShapeInstance& inst, Vector3 p) {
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
    EXPECT_EQ(batches.opaque(MeshShape::Box).size(), 1u);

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
    child.transform().SetLocalScale({1, 3, 0.5f});

    RenderBatches batches;
    batches.Collect(world);
    ASSERT_EQ(batches.opaque(MeshShape::Box).size(), 1u);
    const ShapeInstance& inst = batches.opaque(MeshShape::Box)[0];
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
    world.CreateObject("other sun").AddComponent<DirectionalLight>();
    SceneObject& look = world.CreateObject("look");
    look.AddComponent<RenderSettings>().environment.fogEnd = 42.0f;

    RenderBatches batches;
    batches.Collect(world);
    ASSERT_EQ(batches.water().size(), 1u);
    const float* m = batches.water()[0].model;
    EXPECT_FLOAT_EQ(m[0], 30.0f);
    EXPECT_FLOAT_EQ(m[10], 20.0f);
    EXPECT_FLOAT_EQ(m[13], -0.5f);
    EXPECT_EQ(batches.batchCount(), 1);
    EXPECT_TRUE(Near(batches.lightDirection(), {0, -1, 0}));
    EXPECT_FLOAT_EQ(batches.lightColor().g, 0.97f * 0.5f);
    EXPECT_FLOAT_EQ(batches.environment().fogEnd, 42.0f);

    // Without them, the defaults come back.
    look.SetActive(false);
    sun.SetActive(false);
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
    const ShapeInstance* data = batches.opaque(MeshShape::Crate).data();
    for (int frame = 0; frame < 5; ++frame) {
        world.Step(1.0f / 60.0f);
        batches.Collect(world);
        EXPECT_EQ(batches.opaque(MeshShape::Crate).data(), data);
        EXPECT_EQ(batches.opaque(MeshShape::Crate).size(), 200u);
    }
}
