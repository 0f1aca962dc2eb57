/*
 * Runs a meal as a tween on the image's fill, which is the one source of progress: Update copies
 * it to the fish's bar and the percentage text. When the tween completes, MealDone closes the bar,
 * raises FinishEat and empties the image.
 */
#include "zoo/zoo_eat_component.h"

#include <cmath>

#include "feedback/vibration_system.h"
#include "fishing/fish_bar.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

void ZooEatComponent::Awake() {
    if (canvas) canvas->SetActive(false);
}

int ZooEatComponent::Percent(float fillAmount) {
    const float x = fillAmount * 100.0f;
    const float down = std::floor(x);
    const float rest = x - down;
    int whole = static_cast<int>(down);
    // A fill of 0.125 gives 12.5 and stays 12; 0.375 gives 37.5 and becomes 38.
    if (rest > 0.5f || (rest == 0.5f && whole % 2 != 0)) ++whole;
    return whole;
}

void ZooEatComponent::StartEat(::FishBar* bar) {
    fishBar = bar;
    if (bar) bar->Show();
    image->SetFillAmount(0.0f);
    Image* fill = image;
    WeakRef<ZooEatComponent> self(this);
    WeakRef<::FishBar> eaten(bar);
    Tween::To([fill] { return fill->fillAmount(); }, [fill](float v) { fill->SetFillAmount(v); }, 1.0f, eatTime)
        .SetTarget(static_cast<const Component*>(image))
        .OnComplete([self, eaten] {
            if (ZooEatComponent* meal = self.get()) meal->MealDone(eaten.get());
        });
}

void ZooEatComponent::MealDone(::FishBar* bar) {
    if (bar) bar->Disable();
    // Cleared before FinishEat is raised, so a listener that starts the next meal at once keeps
    // its new bar.
    fishBar = nullptr;
    VibrationSystem::PlayVibration();
    FinishEat();
    image->SetFillAmount(0.0f);
}

void ZooEatComponent::Update() {
    const float fill = image->fillAmount();
    if (fishBar) fishBar->SetValue(fill);
    static const Quaternion kFlat = Quaternion::Euler(90.0f, 0.0f, 0.0f);
    transform().SetRotation(kFlat);
    if (text) text->SetText(Percent(fill));
}
