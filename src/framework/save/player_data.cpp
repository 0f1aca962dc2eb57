/*
 * Guards the progress record at two points: a loaded record is checked for values the game cannot
 * produce, and tutorial steps are recorded once per id while playing. The load check relies on the
 * second rule, because a repeated step id counts as damage.
 */
#include "framework/save/player_data.h"

#include <algorithm>

#include "framework/bootstrap.h"
#include "framework/save/saved_bounds.h"
#include "platform/services/analytics.h"

namespace Tolvar {

void PlayerData::CheckLoadedValues() const {
    auto refuse = [](const std::string& why) { throw SerializationError(why); };
    // Both ends are allowed: money of 0 or 1000000000 passes, while -1 or 1000000001 is refused.
    auto within = [&](const char* what, int value, int bound) {
        if (value < 0 || value > bound)
            refuse(std::string(what) + " of " + std::to_string(value) + ", outside 0 to " + std::to_string(bound));
    };
    within("a fish level", CurrentFishLevel, SavedBounds::kMaxLevel);
    within("a zone level", CurrentZoneLevel, SavedBounds::kMaxLevel);
    within("money", Money, SavedBounds::kMaxMoney);
    for (int step : savedTutorSteps)
        if (step < 1 || step > SavedBounds::kMaxTutorialStepId)
            refuse("tutorial step id " + std::to_string(step) + ", outside 1 to " + std::to_string(SavedBounds::kMaxTutorialStepId));
    // Sorted copies find repeats without a quadratic walk, however long a damaged list claims to be.
    if (ZooConfigurations) {
        std::vector<ZooType> kinds;
        for (const ZooConfigurationSave& z : *ZooConfigurations) kinds.push_back(z.zooType);
        std::sort(kinds.begin(), kinds.end());
        // Sorting puts equal kinds side by side: 1, 0, 1 becomes 0, 1, 1, and the search stops at
        // the first of the two 1s.
        if (auto twice = std::adjacent_find(kinds.begin(), kinds.end()); twice != kinds.end())
            refuse("two records of animal kind " + std::to_string(static_cast<std::int32_t>(*twice)));
    }
    // A copy is sorted because the member keeps the order in which steps were reported.
    std::vector<int> steps = savedTutorSteps;
    std::sort(steps.begin(), steps.end());
    if (auto twice = std::adjacent_find(steps.begin(), steps.end()); twice != steps.end())
        refuse("tutorial step " + std::to_string(*twice) + " reported twice");
}

void PlayerData::TryToSaveTutorSteps(int id, const std::string& path) {
    if (std::find(savedTutorSteps.begin(), savedTutorSteps.end(), id) != savedTutorSteps.end()) return;
    // Added before the save request so that the saved record holds it.
    savedTutorSteps.push_back(id);
    Analytics::TrackDesignEvent("tutorial_step" + std::to_string(id) + "_" + path, 0.0f);
    // A record of no game (one made alone) has nobody to save it.
    if (Bootstrap* game = Bootstrap::Started()) game->SaveGame();
}

}  // namespace Tolvar
