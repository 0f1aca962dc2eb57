// The real camera and the two views it takes: following the character ashore and the boat at sea.
#include "level/level_section.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/scene/world.h"
#include "player/camera_change_system.h"

// Turns the level's camera settings into a main camera and two views, one following the player and
// one the boat. ReadValue fills one view and serves both the walk and ship keys of Read, which
// also checks the clip planes and the priorities. Build needs the player and boat handles set
// beforehand. It leaves the camera and both views in the handles, and gives the change system a
// table from camera type to view.
static void ReadValue(const LevelReader& value, VirtualCameraData& view) {
    ReadObject(value, [&](LevelFields& f) {
        f.Required("followOffset", view.settings.followOffset);
        // The optional gets a value when the key is present, so a missing key stays distinct from
        // an offset of zero.
        f.Optional("wideScreenFollowOffset", [&](const LevelReader& wide) { ReadValue(wide, view.settings.wideScreenFollowOffset.emplace()); });
        f.Required("euler", view.euler);
        f.Optional("fieldOfView", view.settings.fieldOfView, InRange(1, 179));
        f.Optional("followDamping", view.settings.followDamping, kNonNegative);
        f.Optional("lookAheadTime", view.settings.lookAheadTime, kNonNegative);
        f.Optional("lookAheadDistance", view.settings.lookAheadDistance, kNonNegative);
        f.Optional("lookAheadDamping", view.settings.lookAheadDamping, kNonNegative);
        f.Required("priority", view.settings.Priority);
    });
}

namespace {
void Read(const LevelReader& value, LevelData& level) {
    CamerasData& c = level.cameras;
    ReadObject(value, [&](LevelFields& f) {
        f.Optional("fieldOfView", c.fieldOfView, InRange(1, 179));
        f.Optional("nearClip", c.nearClip, kPositive);
        f.Optional("farClip", c.farClip, kPositive);
        // Either plane may come from its default, so the error goes to farClip if the file has it
        // and otherwise to nearClip. Equal planes fail too: 5 and 5 is refused.
        f.Check([&](const LevelReader& o) {
            if (c.farClip <= c.nearClip) o.Member(o.Has("farClip") ? "farClip" : "nearClip").Fail("farClip must be greater than nearClip");
        });
        f.Optional("blendSeconds", c.blend.time, kNonNegative);
        f.Required("walk", c.walk);
        f.Required("ship", c.ship);
        // The game starts ashore, and nothing switches the view before the first boarding.
        f.Check([&](const LevelReader& o) {
            // A tie is refused as well: walk 10 with ship 10 fails, walk 11 passes.
            if (c.walk.settings.Priority <= c.ship.settings.Priority)
                o.Object("walk").Member("priority").Fail("must be higher than /cameras/ship/priority, so that play starts in the walk view");
        });
    });
}

// The offset is added along world axes, without the target's rotation, so the view starts where it
// will follow from. It keeps the target's address, so that transform must outlive the following.
VirtualCamera& View(LevelBuild& b, const char* name, const VirtualCameraData& d, Transform& target) {
    SceneObject& o = b.Object(name, nullptr, target.position() + d.settings.followOffset, d.euler);
    return o.AddComponentWith<VirtualCamera>([&](VirtualCamera& v) {
        Configure(v, d.settings);
        v.Follow = &target;
    });
}

void Build(LevelBuild& b) {
    const CamerasData& c = b.data.cameras;
    // Start where the walk view is, so the very first frame already shows the character.
    SceneObject& cam = b.Object("Main Camera", nullptr, b.handles.player->position() + c.walk.settings.followOffset, c.walk.euler);
    cam.tag = "MainCamera";
    Camera& camera = cam.AddComponent<Camera>();
    camera.SetFieldOfView(c.fieldOfView);
    camera.SetClipPlanes(c.nearClip, c.farClip);
    cam.AddComponentWith<CameraBrain>([&](CameraBrain& brain) { brain.defaultBlend = c.blend; });
    b.handles.camera = &camera;

    // Both views must exist before the change system, whose table holds their addresses.
    VirtualCamera& walk = View(b, "WalkCamera", c.walk, *b.handles.player);
    VirtualCamera& ship = View(b, "ShipCamera", c.ship, *b.handles.boat);
    b.handles.walkCamera = &walk;
    b.handles.shipCamera = &ship;

    b.SystemObject("CameraChange").AddComponentWith<CameraChangeSystem>([&](CameraChangeSystem& s) {
        s.cameraConfigurations = {{CameraType::Walk, &walk}, {CameraType::Ship, &ship}};
    });
}
}  // namespace

extern const LevelSection kCamerasSection{.key = "cameras", .read = Read, .build = Build};
