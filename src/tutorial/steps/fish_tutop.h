#pragma once
#include "tutorial/engine/tutorial_step.h"

class BuyAnimalStateConfiguration;

/// Catch a fish. Beginning and finishing both raise the fish hint (IFishTutorial): the fish
/// toggle their tutorial marker on and back off, and each time the fish shop arms its fixed
/// payout for the next sale. Finishes on the first frame the fish stack holds an item, and
/// reports step 3, "fishing".
class FishTutop final : public Snippets::Tutorial::TutorialStep {  // the fishing tutorial step
public:
    void OnUpdate() override;

protected:
    void OnBegin() override;
    void OnComplete() override;

    BuyAnimalStateConfiguration* buyAnimalStateConfiguration = nullptr;
};
