#pragma once
#include "platform/event/event.h"
#include "platform/scene/component.h"

class FishBar;
class Image;
class SceneObject;
class Text;

/// What a level sets for an animal's meal: its length. A base of ZooEatComponent.
struct ZooEatConfiguration {
    /// Seconds of one meal. Shorter than the 1.73 s catch, so that the fish reaches the stack at the
    /// end of its meal, and longer than the 0.7 s the lunge takes to bring it to the mouth.
    float eatTime = 1.5f;
};

/// Times and shows one animal's meal: a fill image from empty to full over eatTime, the same
/// progress as a whole percentage, and the eaten fish's own bar following the fill. At the end it
/// plays the haptic pulse and raises FinishEat, on which the catching state hands the fish on.
///
/// A meal runs on its own clock, apart from the animal's state. A second StartEat while one runs
/// starts a second fill: both complete and FinishEat is raised twice.
class ZooEatComponent : public Component, public ZooEatConfiguration {
public:
    /// Its fill amount (0 to 1) is the meal's progress.
    Image* image = nullptr;
    /// Shows the progress as a whole percentage, without a percent sign.
    Text* text = nullptr;
    /// Deactivated at creation and never shown again.
    SceneObject* canvas = nullptr;

    /// Raised when a meal is complete.
    Event<> FinishEat;
    /// The bar of the fish being eaten; none between meals.
    ::FishBar* fishBar = nullptr;

    void Awake() override;
    /// Mirrors the progress into the fish's bar and the text, and keeps the display lying flat.
    void Update() override;

    /// Begins a meal for the fish whose bar this is.
    void StartEat(::FishBar* bar);

    /// The percentage shown for a fill amount: rounded to the nearest integer, ties to even.
    static int Percent(float fillAmount);

private:
    void MealDone(::FishBar* bar);
};
