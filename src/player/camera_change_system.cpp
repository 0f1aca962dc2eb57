#include "player/camera_change_system.h"

#include "platform/camera/virtual_camera.h"

void CameraChangeSystem::ChangeCamera(CameraType cameraType) {
    for (const CameraConfiguration& entry : cameraConfigurations) {
        // An entry left without a camera in the level has nothing to switch; the others still do.
        if (!entry.VirtualCamera()) continue;
        entry.VirtualCamera()->Priority = entry.CameraType() == cameraType ? 1 : 0;
    }
}
