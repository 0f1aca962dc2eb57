#pragma once
#include "player/camera_type.h"

class VirtualCamera;

/// One entry of the camera switcher: a virtual camera of the scene and the view it stands for.
/// Set up in the level; several entries may share a view and are switched together.
class CameraConfiguration {
public:
    ::CameraType cameraType = ::CameraType::Walk;
    ::VirtualCamera* virtualCamera = nullptr;

    ::CameraType CameraType() const { return cameraType; }
    ::VirtualCamera* VirtualCamera() const { return virtualCamera; }
};
