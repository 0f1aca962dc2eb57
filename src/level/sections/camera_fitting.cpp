// Fitting the views to the screen: the level's cameras are authored for one screen shape, and on
// any other the installer keeps their horizontal view (see CameraInstaller). Without the section
// every view keeps the lens it was given, whatever the screen.
#include "framework/camera_installer.h"
#include "level/level_section.h"
#include "platform/scene/world.h"

namespace {
void Read(const LevelReader& value, LevelData& level) {
    Tolvar::CameraInstallerConfiguration& c = level.cameraFitting.emplace();
    c.scaleFOV = true;
    ReadObject(value, [&](LevelFields& f) {
        f.Required("targetResolution", c.targetResolution, kPositive);
        f.Optional("allCameras", c.allCameras);
        f.Optional("clampAspectRatio", c.clampAspectRatio);
        f.Optional("screenRatioClamp", c.screenRatioClamp, kNonNegative);
        f.Check([&](const LevelReader& o) {
            if (c.screenRatioClamp.x > c.screenRatioClamp.y) o.Member("screenRatioClamp").Fail("must be [lowest, highest]");
        });
        f.Optional("widenOnly", c.widenOnly);
        f.Optional("wideScreenHeight", c.wideScreenHeight, Bound{0.0, 1.0, true});
    });
}

void Build(LevelBuild& b) {
    if (!b.data.cameraFitting) return;
    b.world.CreateObject("CameraInstaller").AddComponentWith<Tolvar::CameraInstaller>([&](Tolvar::CameraInstaller& i) {
        i.configuration = *b.data.cameraFitting;
        // The live view hands the camera its lens every frame, so the views are what is fitted.
        i.cameras = {b.handles.camera};
        i.virtualCameras = {b.handles.walkCamera, b.handles.shipCamera};
        for (const ZoneHandles& zone : b.handles.zones)
            if (zone.camera) i.virtualCameras.push_back(zone.camera);
    });
}
}  // namespace

extern const LevelSection kCameraFittingSection{.key = "cameraFitting", .optional = true, .read = Read, .build = Build};
