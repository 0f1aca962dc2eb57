#pragma once
#include <vector>

#include "framework/game_system.h"
#include "player/camera_configuration.h"
#include "player/camera_type.h"

/// Chooses which of the player's virtual cameras is live: the cameras of the requested view get
/// priority 1, all others 0, and the camera brain blends over. Nothing switches at start, so the
/// priorities authored in the level decide the first view (the walk camera, since play begins
/// ashore). Boarding and landing reach it through Bootstrap::GetSystem.
class CameraChangeSystem final : public Tolvar::GameSystem {
    TOLVAR_GAME_SYSTEM(CameraChangeSystem)
public:
    /// The switchable cameras, set in the level.
    std::vector<CameraConfiguration> cameraConfigurations;

    void ChangeCamera(CameraType cameraType);
};
