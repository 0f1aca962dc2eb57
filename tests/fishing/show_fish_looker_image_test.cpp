/*
 * Steps a looker image through showing and hiding and compares its local scale with the configured
 * one.
 */
#include <gtest/gtest.h>

#include "fishing/show_fish_looker_image.h"
#include "platform/scene/world.h"
#include "support/frames.h"

TEST(ShowFishLookerImageTest, StartsShrunkAndPopsToItsScaleAndBack) {
    World world;
    ShowFishLookerImage& looker = world.CreateObject("looker").AddComponentWith<ShowFishLookerImage>(
        [](ShowFishLookerImage& l) { l.scale = {0.5f, 0.5f, 0.5f}; });
    auto run = [&](float s) { testsupport::Seconds(world, s, 0.05f); };
    EXPECT_EQ(looker.transform().localScale(), Vector3::zero());

    looker.Show();
    run(0.3f);
    // Sampled at 0.3 s, partway through, to show that the image grows gradually. An immediate jump
    // to 0.5 would pass the later check but fail here.
    const float halfway = looker.transform().localScale().x;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 0.5f);
    run(0.35f);
    EXPECT_EQ(looker.transform().localScale(), Vector3(0.5f, 0.5f, 0.5f));

    looker.Hide();
    run(0.65f);
    EXPECT_EQ(looker.transform().localScale(), Vector3::zero());
}
