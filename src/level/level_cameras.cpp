// The real camera and the two views it takes: following the character ashore and the boat at sea.
#include "level/level_build.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/scene/world.h"
#include "player/camera_change_system.h"

namespace {
VirtualCamera& View(LevelBuild& b, const char* name, const VirtualCameraData& d, Transform& target) {
    SceneObject& o = b.Object(name, nullptr, target.position() + d.followOffset, d.euler);
    return o.AddComponentWith<VirtualCamera>([&](VirtualCamera& v) {
        v.Follow = &target;
        v.followOffset = d.followOffset;
        v.followDamping = d.followDamping;
        v.overrideLens = true;
        v.fieldOfView = d.fieldOfView;
        v.Priority = d.priority;
    });
}
}  // namespace

void BuildCameras(LevelBuild& b) {
    const CamerasData& c = b.data.cameras;
    // Start where the walk view is, so the very first frame already shows the character.
    SceneObject& cam = b.Object("Main Camera", nullptr, b.handles.player->position() + c.walk.followOffset, c.walk.euler);
    cam.tag = "MainCamera";
    Camera& camera = cam.AddComponent<Camera>();
    camera.SetFieldOfView(c.fieldOfView);
    camera.SetClipPlanes(c.nearClip, c.farClip);
    cam.AddComponentWith<CameraBrain>([&](CameraBrain& brain) { brain.defaultBlend = {CameraBlendStyle::EaseInOut, c.blendSeconds}; });
    b.handles.camera = &camera;

    VirtualCamera& walk = View(b, "WalkCamera", c.walk, *b.handles.player);
    VirtualCamera& ship = View(b, "ShipCamera", c.ship, *b.handles.boat);
    b.handles.walkCamera = &walk;
    b.handles.shipCamera = &ship;

    b.SystemObject("CameraChange").AddComponentWith<CameraChangeSystem>([&](CameraChangeSystem& s) {
        s.cameraConfigurations = {{CameraType::Walk, &walk}, {CameraType::Ship, &ship}};
    });
}
