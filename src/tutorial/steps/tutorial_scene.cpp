/*
 * Gives the tutorial steps their scene lookups, progress reports and arrival test. The lookups
 * search the current world on each call and return references, so a missing object throws here
 * instead of reaching a step as null.
 */
#include "tutorial/steps/tutorial_scene.h"

#include <stdexcept>
#include <string>

#include "framework/bootstrap.h"
#include "framework/save/player_data.h"
#include "platform/scene/world.h"
#include "tutorial/steps/buy_animal_state_configuration.h"
#include "zones/window_quest_pointer.h"

namespace {
constexpr float kArrivedDistance = 2.0f;

template <class T>
T& FindFirst(const char* what) {
    T* found = World::Current().FindFirst<T>();
    if (!found) throw std::logic_error(std::string("The tutorial needs a ") + what + " in the scene");
    return *found;
}
}  // namespace

WindowQuestPointer& FindQuestPointer() { return FindFirst<WindowQuestPointer>("WindowQuestPointer"); }

BuyAnimalStateConfiguration& FindBuyAnimalStateConfiguration() {
    return FindFirst<BuyAnimalStateConfiguration>("BuyAnimalStateConfiguration");
}

void ReportTutorialStep(int id, const char* path) {
    Tolvar::Bootstrap::Require("The tutorial's step report").PlayerData()->TryToSaveTutorSteps(id, path);
}

bool IsPlayerAt(const Transform& player, const Transform& place) {
    // Comparing squares spares a square root: 1.5 units apart gives 2.25 < 4, true; exactly 2
    // gives 4 < 4, false.
    return (player.position() - place.position()).sqrMagnitude() < kArrivedDistance * kArrivedDistance;
}
