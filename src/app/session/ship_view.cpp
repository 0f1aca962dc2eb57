#include "app/session/ship_view.h"

#include "platform/camera/virtual_camera.h"
#include "platform/scene/world.h"
#include "player/camera_change_system.h"

namespace {
// About 4 units ahead at the boat's sailing speed, less than the portrait view's half width, so the
// boat never leaves the middle half of the screen; half a second of easing keeps turns calm.
constexpr float kLeadSeconds = 0.6f;
constexpr float kMostLead = 3.5f;
constexpr float kLeadDamping = 0.5f;
}  // namespace

void LeadTheShipViews(World& world) {
    for (const CameraChangeSystem* cameras : world.FindAll<CameraChangeSystem>())
        for (const CameraConfiguration& c : cameras->cameraConfigurations) {
            VirtualCamera* view = c.VirtualCamera();
            // A lead the level gives its view is the level's to choose.
            if (c.CameraType() != CameraType::Ship || !view || view->lookAheadTime > 0.0f) continue;
            view->lookAheadTime = kLeadSeconds;
            view->lookAheadDistance = kMostLead;
            view->lookAheadDamping = kLeadDamping;
        }
}
