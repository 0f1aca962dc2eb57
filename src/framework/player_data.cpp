/*
 * Reports each tutorial step id once: a repeated id returns early, and a new one is recorded, sent
 * to analytics and followed by a save request.
 */
#include "framework/player_data.h"

#include <algorithm>

#include "framework/bootstrap.h"
#include "platform/services/analytics.h"

namespace Tolvar {

void PlayerData::TryToSaveTutorSteps(int id, const std::string& path) {
    if (std::find(savedTutorSteps.begin(), savedTutorSteps.end(), id) != savedTutorSteps.end()) return;
    // Recorded before SaveGame is called, so a save made there already includes this id.
    savedTutorSteps.push_back(id);
    Analytics::TrackDesignEvent("tutorial_step" + std::to_string(id) + "_" + path, 0.0f);
    if (Bootstrap* bootstrap = Bootstrap::Instance()) bootstrap->SaveGame();
}

}  // namespace Tolvar
