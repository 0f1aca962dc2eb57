/*
 * Checks that a level label grows and shrinks on request and can keep its rotation while its
 * parent turns. Make builds a parent, a label below it and a scaled child that carries the text,
 * and leaves pointers to the newest parent, child and text in the fixture for the tests to read
 * after stepping time.
 */
#include <gtest/gtest.h>

#include "fishing/level_zoo_controller.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "near_equal.h"
#include "support/frames.h"

namespace {
struct LevelLabelTest : ::testing::Test, testsupport::Stepping {
    LevelLabelTest() : Stepping(world, 0.05f) {}
    LevelZooController& Make(bool isScale, bool isRotated = false) {
        parent = &world.CreateObject("fish");
        SceneObject& root = world.CreateObject("label", &parent->transform());
        pop = &world.CreateObject("pop", &root.transform());
        // Starting from zero means that a size of one seen later must come from Show, not from the
        // default scale.
        pop->transform().SetLocalScale(Vector3::zero());
        text = &pop->AddComponent<Text>();
        return root.AddComponentWith<LevelZooController>([&](LevelZooController& l) {
            l.isScale = isScale;
            l.isRotated = isRotated;
            l.text = text;
            l.objectList = pop;
        });
    }
    World world;
    SceneObject* parent = nullptr;
    SceneObject* pop = nullptr;
    Text* text = nullptr;
};
}  // namespace

TEST_F(LevelLabelTest, PopsInWithItsTextToScaleOneOrTwoAndOutToNothing) {
    for (bool isScale : {false, true}) {
        LevelZooController& label = Make(isScale);
        label.Show("Lvl 3");
        EXPECT_TRUE(label.isShow);
        EXPECT_FALSE(label.isHide);
        EXPECT_EQ(text->text, "Lvl 3");
        Seconds(0.45f);
        const float expected = isScale ? 2.0f : 1.0f;
        EXPECT_EQ(pop->transform().localScale(), Vector3(expected, expected, expected)) << "isScale " << isScale;

        label.Hide();
        EXPECT_FALSE(label.isShow);
        EXPECT_TRUE(label.isHide);
        Seconds(0.45f);
        EXPECT_EQ(pop->transform().localScale(), Vector3::zero());
    }
}

TEST_F(LevelLabelTest, ARotatedLabelStaysLevelWhileItsParentTurns) {
    LevelZooController& label = Make(false, true);
    Tween::Rotate(parent->transform(), Vector3{0, 170, 20}, 1.0f);
    for (int i = 0; i < 15; ++i) {
        // The label is checked after every frame, so it may not lag a frame behind its parent.
        // Fifteen frames cover 0.75 s of the one-second turn.
        world.Step(0.05f);
        EXPECT_TRUE(SameRotation(label.transform().rotation(), Quaternion::identity())) << "frame " << i;
    }
    // Proves that the parent really turned, since a label under a still parent would be level
    // anyway.
    EXPECT_GT(Quaternion::Angle(parent->transform().rotation(), Quaternion::identity()), 10.0f);
}
