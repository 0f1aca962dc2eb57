/*
 * Builds the table from which the tutorial's steps are created by class name.
 */
#include "tutorial/steps/game_tutorial_steps.h"

#include "tutorial/steps/animal_purchase_tutor.h"
#include "tutorial/steps/fish_tutop.h"
#include "tutorial/steps/move_tutors.h"
#include "tutorial/steps/test_steps.h"

const Snippets::Tutorial::TutorialStepRegistry& GameTutorialSteps() {
    // The lambda fills the registry on the first call, and later calls return the same object. C++
    // runs this initialisation once even when several threads call at the same time.
    static const Snippets::Tutorial::TutorialStepRegistry registry = [] {
        Snippets::Tutorial::TutorialStepRegistry r;
        r.Register<BuyAnimalState>();
        r.Register<MoveToWaterTutor>();
        r.Register<FishTutop>();
        r.Register<MoveToWalkTutor>();
        r.Register<MoveToShopTutor>();
        r.Register<UpgradeAnimalState>();
        r.Register<TestStep1>();
        r.Register<TestStep2>();
        r.Register<TestStep3>();
        return r;
    }();
    return registry;
}
