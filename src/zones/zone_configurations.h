#pragma once

class VirtualCamera;

/// One entry of the zone intro: the camera that frames the zone opened at `level`. Its priority
/// stays 0 except while the intro shows it. Set in the level.
class ZoneConfigurations {
public:
    int level = 0;
    ::VirtualCamera* virtualCamera = nullptr;

    int Level() const { return level; }
    ::VirtualCamera* VirtualCamera() const { return virtualCamera; }
};
