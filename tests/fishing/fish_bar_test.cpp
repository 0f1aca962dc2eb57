#include <gtest/gtest.h>

#include "fishing/fish_bar.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"

namespace {
struct FishBarTest : ::testing::Test {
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
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / 0.05f + 0.5f); ++i) world.Step(0.05f);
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

TEST_F(FishBarTest, AFadeThatEndsAfterTheFillImageWasDestroyedLeavesItAlone) {
    bar->Disable();
    world.Destroy(fill->gameObject());  // the other image's fade still ends and would empty it
    Seconds(0.5f);
    EXPECT_EQ(back->alpha(), 0.0f);
}
