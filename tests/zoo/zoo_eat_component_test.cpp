/*
 * Checks the eating display: how a fill becomes a whole percent, how a meal runs and ends, and how
 * the display is held flat. StartEat hands over the fish's bar, which then trails the animal's own
 * fill by a frame until the meal ends, the bar is let go and FinishEat fires.
 */
#include "animal_scene.h"

using namespace zootest;

TEST(ZooEatPercent, RoundsToTheNearestWholeWithTiesToEven) {
    struct Case {
        float fill;
        int percent;
    };
    // The eighths are exact in binary, so they make true ties: 12.5 goes down to 12 and 37.5 up to
    // 38, each to the even neighbour.
    const Case cases[] = {{0.0f, 0},    {0.125f, 12}, {0.375f, 38}, {0.5f, 50},  {0.625f, 62},
                          {0.875f, 88}, {0.994f, 99}, {0.996f, 100}, {1.0f, 100}, {0.013f, 1}};
    for (const Case& c : cases) EXPECT_EQ(ZooEatComponent::Percent(c.fill), c.percent) << c.fill;
}

TEST_F(AnimalScene, AMealFillsOverTheEatTimeThenPulsesAndReportsOnce) {
    EXPECT_FALSE(eating->canvas->activeSelf());
    FishComponent& fish = Fish({0, 0, 30});
    LetFishGrow();
    Image& bar = *fish.FishBar()->image;
    int finished = 0;
    eating->FinishEat.Add([&] { ++finished; });

    eating->StartEat(fish.FishBar());
    Frames(1);
    EXPECT_EQ(eatText->text, "0");
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.0f);

    Frames(39);  // 0.8 s in: the bar follows the fill a frame behind
    EXPECT_GT(bar.fillAmount(), 0.3f);
    EXPECT_LE(bar.fillAmount(), eatFill->fillAmount());
    EXPECT_GT(bar.fillAmount(), eatFill->fillAmount() - 0.05f);
    EXPECT_EQ(eatText->text, std::to_string(ZooEatComponent::Percent(bar.fillAmount())));

    // 73 frames so far and 77 after the next step, which places the end of the meal between 1.46
    // and 1.54 s.
    Frames(33);  // 1.46 s
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(haptics.requested(), 0);
    Frames(4);  // 1.54 s
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(haptics.played(), 1);
    EXPECT_FLOAT_EQ(eatFill->fillAmount(), 0.0f);
    EXPECT_EQ(eating->fishBar, nullptr);
    Frames(1);
    EXPECT_EQ(eatText->text, "0");

    // Between meals nothing reaches the fish's bar, and the text stays at 0.
    Seconds(0.5f);
    // A value set by hand would be overwritten if the display still held this bar.
    bar.SetFillAmount(0.5f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.5f);
    EXPECT_EQ(eatText->text, "0");
    EXPECT_EQ(finished, 1);
}

TEST_F(AnimalScene, TheEatingDisplayLiesFlatWhateverTheAnimalDoes) {
    body->transform().SetRotation(Quaternion::Euler(10, 70, -20));
    Frames(1);
    const Quaternion flat = Quaternion::Euler(90, 0, 0);
    EXPECT_LT(Quaternion::Angle(eating->transform().rotation(), flat), 0.01f);
}
