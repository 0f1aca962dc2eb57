/*
 * Checks the built-in meshes as plain data: names convert both ways, bounds match a table, the
 * water grid has the expected vertex count, and rig values appear on the walking shapes alone. The
 * loops cast an index to a MeshShape, so the enum has to run from 0 to kMeshShapeCount - 1 without
 * gaps.
 */
#include <gtest/gtest.h>

#include "platform/render/mesh_shape.h"
#include "platform/render/shape_meshes.h"

TEST(RenderShapes, NamesRoundTripAndUnknownNamesAreRefused) {
    for (int i = 0; i < kMeshShapeCount; ++i) {
        MeshShape s = static_cast<MeshShape>(i);
        MeshShape back = MeshShape::Box;
        // The result starts as Box, so for Box itself only the returned true proves the lookup;
        // for other shapes the comparison proves it too.
        ASSERT_TRUE(MeshShapeFromName(MeshShapeName(s), back)) << MeshShapeName(s);
        EXPECT_EQ(back, s);
    }
    MeshShape out = MeshShape::Cone;
    EXPECT_FALSE(MeshShapeFromName("box", out));
    EXPECT_FALSE(MeshShapeFromName("", out));
    // A refused lookup leaves the caller's value as it was.
    EXPECT_EQ(out, MeshShape::Cone);
}

// The sizes documented beside MeshShape are what levels scale against.
TEST(RenderShapes, BuiltinMeshesHaveTheirDocumentedExtent) {
    struct Case {
        MeshShape shape;
        float min[3], max[3], tolerance;
    };
    // The tolerance is loose for modelled shapes: the Character's top is listed as 0.9 and may lie
    // from 0.8 to 1.0. Animal and Rock have no row and get only the ground check below.
    const Case cases[] = {
        {MeshShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1e-5f},
        {MeshShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1e-5f},
        {MeshShape::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 1e-5f},
        {MeshShape::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 1e-5f},
        {MeshShape::Cone, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, 1e-5f},
        {MeshShape::Plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, 1e-5f},
        {MeshShape::Crate, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, 1e-3f},
        {MeshShape::Fish, {-0.2f, -0.25f, -0.5f}, {0.2f, 0.35f, 0.5f}, 0.06f},
        {MeshShape::BoatHull, {-0.25f, 0, -0.5f}, {0.25f, 0.36f, 0.5f}, 0.02f},
        {MeshShape::Character, {-0.26f, 0, -0.12f}, {0.26f, 0.9f, 0.25f}, 0.1f},
        {MeshShape::Tree, {-0.36f, 0, -0.36f}, {0.36f, 1, 0.36f}, 0.02f},
    };
    for (const Case& c : cases) {
        const ShapeMesh& m = BuiltinShapeMesh(c.shape);
        ASSERT_FALSE(m.vertices.empty()) << MeshShapeName(c.shape);
        // Three vertices in a row make a triangle, so a remainder would mean an incomplete one.
        EXPECT_EQ(m.vertices.size() % 3, 0u);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(m.minBounds[k], c.min[k], c.tolerance) << MeshShapeName(c.shape) << " axis " << k;
            EXPECT_NEAR(m.maxBounds[k], c.max[k], c.tolerance) << MeshShapeName(c.shape) << " axis " << k;
        }
    }
    // Models stand on the ground: nothing of theirs is below their feet.
    for (MeshShape s : {MeshShape::Character, MeshShape::Animal, MeshShape::Tree, MeshShape::Rock, MeshShape::BoatHull})
        EXPECT_GE(BuiltinShapeMesh(s).minBounds[1], -1e-3f) << MeshShapeName(s);
}

TEST(RenderShapes, WaterGridCoversTheUnitSquare) {
    ShapeMesh grid = BuildWaterGrid(8);
    // A cell is two triangles of three vertices, so 8 x 8 cells give 384.
    EXPECT_EQ(grid.vertices.size(), 8u * 8u * 6u);
    EXPECT_FLOAT_EQ(grid.minBounds[0], -0.5f);
    EXPECT_FLOAT_EQ(grid.maxBounds[2], 0.5f);
    EXPECT_EQ(BuildWaterGrid(0).vertices.size(), 6u);  // at least one cell
}

// The walk cycle moves rigged vertices only: legs of a stride swing opposite ways, a biped's arms
// against its legs, the body breathes; every other shape keeps still.
TEST(RenderShapes, OnlyCharactersAndAnimalsAreRiggedForTheWalk) {
    for (int i = 0; i < kMeshShapeCount; ++i) {
        const MeshShape shape = static_cast<MeshShape>(i);
        bool forward = false, back = false, breathes = false;
        for (const ShapeVertex& v : BuiltinShapeMesh(shape).vertices) {
            forward |= v.rig[2] > 0.5f;
            back |= v.rig[2] < -0.5f;
            breathes |= v.rig[3] > 0.0f;
            // A swinging vertex may lie less than 0.3 above the joint height in rig[0]: with a
            // joint at 0.5, y has to stay below 0.8.
            if (v.rig[2] != 0.0f) {
                EXPECT_GT(v.rig[0], v.y - 0.3f) << MeshShapeName(shape) << ": a limb hangs from its joint";
            }
        }
        const bool rigged = shape == MeshShape::Character || shape == MeshShape::Animal;
        EXPECT_EQ(forward && back && breathes, rigged) << MeshShapeName(shape);
        // The comparison above also passes an unrigged shape that has one or two of the three
        // signs, so here each of them must be absent.
        if (!rigged) {
            EXPECT_FALSE(forward || back || breathes) << MeshShapeName(shape);
        }
    }
}
