#include <gtest/gtest.h>

#include "fishing/fish_bar.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "support/frames.h"

namespace {
struct FishBarTest : ::testing::Test, testsupport::Stepping {
    FishBarTest() : Stepping(world, 0.05f) {}
    void SetUp() override {
        world.Batch([&] {
            SceneObject& root = world.CreateObject("bar");
            back = &world.CreateObject("back", &root.transform()).AddComponent<Image>();
            fill = &world.CreateObject("fill", &root.transform()).AddComponent<Image>();
            fill->SetFillAmount(0.7f);
            bar = &root.AddComponentWith<FishBar>([&](FishBar& b) {
                b.image = fill;
                b.objects = {back, fill};
            });
        });
    }
    World world;
    Image* back = nullptr;
    Image* fill = nullptr;
    FishBar* bar = nullptr;
};
}  // namespace

TEST_F(FishBarTest, StartsHiddenAndEmpty) {
    Seconds(0.45f);
    EXPECT_EQ(back->alpha(), 0.0f);
    EXPECT_EQ(fill->alpha(), 0.0f);
    EXPECT_EQ(fill->fillAmount(), 0.0f);
}

TEST_F(FishBarTest, ShowsProgressAndEmptiesOnlyOnceTheFadeOutHasEnded) {
    Seconds(0.45f);
    bar->Show();
    Seconds(0.45f);
    EXPECT_EQ(back->alpha(), 1.0f);
    bar->SetValue(0.6f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.6f);

    bar->Disable();
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.6f);
    EXPECT_GT(back->alpha(), 0.0f);
    Seconds(0.25f);
    EXPECT_EQ(fill->fillAmount(), 0.0f);
    EXPECT_EQ(back->alpha(), 0.0f);
}

namespace {
/// Destroys the fill image's object in its Update, before the frame's tweens advance, and reads
/// the fill in its LateUpdate, after they did (the memory of a destroyed object lasts to the end
/// of the frame, so what the fades' endings did to it can still be seen).
struct DestroyInTheFadesLastFrame : Component {
    Image* fill = nullptr;
    float fillAfterTheFades = -1.0f;
    void Update() override { DestroyImmediate(fill->gameObject()); }
    void LateUpdate() override { fillAfterTheFades = fill->fillAmount(); }
};
}  // namespace

TEST_F(FishBarTest, AFadeThatEndsAfterTheFillImageWasDestroyedLeavesItAlone) {
    Seconds(0.45f);
    bar->SetValue(0.6f);
    bar->Disable();
    Seconds(0.3f);
    auto& probe = world.CreateObject("probe").AddComponent<DestroyInTheFadesLastFrame>();
    probe.fill = fill;
    world.Step(0.2f);  // the probe starts and updates in the frame in which the fades end
    EXPECT_FLOAT_EQ(probe.fillAfterTheFades, 0.6f);
    EXPECT_EQ(back->alpha(), 0.0f);
    EXPECT_FALSE(Tween::IsTweening(static_cast<const Component*>(back)));
}
