/*
 * Checks where a mesh renderer gets its colour: a material shared by pointer, a private copy made
 * on demand, or a white default. Each test builds renderers in the fixture's fresh world, edits a
 * material and reads color() back, so sharing and copying show only through which colours change.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"

namespace {
struct RenderMaterialTest : ::testing::Test {
    MeshRenderer& Make() { return world.CreateObject("r").AddComponent<MeshRenderer>(); }
    World world;
    std::shared_ptr<Material> shared = std::make_shared<Material>(Material{"Fish", {0.2f, 0.4f, 0.9f, 1}});
};
}  // namespace

TEST_F(RenderMaterialTest, SharedMaterialChangesEveryRendererThatUsesIt) {
    MeshRenderer& a = Make();
    MeshRenderer& b = Make();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    shared->color = {1, 0, 0, 1};
    EXPECT_EQ(a.color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(b.color(), (Color{1, 0, 0, 1}));
    EXPECT_FALSE(a.hasOwnMaterial());
}

TEST_F(RenderMaterialTest, OwnInstanceIsCopiedOnceAndChangesOnlyThisRenderer) {
    MeshRenderer& a = Make();
    MeshRenderer& b = Make();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    // The first material() call makes the private copy. The next call must return that same copy,
    // since a second copy of the shared material would bring the blue back.
    a.material().color = {0, 1, 0, 1};
    EXPECT_EQ(a.material().name, "Fish");  // the copy started from the shared one
    EXPECT_EQ(a.color(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(b.color(), (Color{0.2f, 0.4f, 0.9f, 1}));
    EXPECT_EQ(shared->color, (Color{0.2f, 0.4f, 0.9f, 1}));

    // Later changes to the shared material no longer reach the instance ...
    shared->color = {1, 1, 0, 1};
    EXPECT_EQ(a.color(), (Color{0, 1, 0, 1}));
    // ... until a shared material is assigned again.
    a.SetSharedMaterial(shared);
    EXPECT_EQ(a.color(), (Color{1, 1, 0, 1}));
}

TEST_F(RenderMaterialTest, SetMaterialCopiesItsArgument) {
    MeshRenderer& a = Make();
    Material active{"Active", {0.9f, 0.5f, 0.1f, 1}};
    a.SetMaterial(active);
    active.color = {0, 0, 0, 1};
    EXPECT_EQ(a.color(), (Color{0.9f, 0.5f, 0.1f, 1}));
}

TEST_F(RenderMaterialTest, WithoutAnyMaterialTheDefaultIsWhite) {
    MeshRenderer& a = Make();
    EXPECT_EQ(a.color(), Color::white());
    a.material().color.r = 0.5f;
    // A new renderer still reads white after the first one's red went to 0.5, so material() must
    // not hand out one common default for editing.
    EXPECT_EQ(Make().color(), Color::white());
}
