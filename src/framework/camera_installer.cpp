/*
 * Fits fields of view to the current screen's aspect ratio. Process records each camera's starting
 * value in fovDictionary, and Resize computes every new value from those records and writes it to
 * the camera or view, never back to the record. Cameras that arrive later join the same list
 * through AddCamera.
 */
#include "framework/camera_installer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/camera/camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/input/screen.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/serialization/float_text.h"

namespace Tolvar {

namespace {
const std::string& NameOf(const Component& camera) { return camera.gameObject().name; }
}  // namespace

// Visible extent grows with the tangent of the half angle, so the aspect ratios are applied to
// tangents, not to angles. 60 degrees authored at 16:9 becomes about 75.2 on a 4:3 screen.
float CameraInstaller::FitFieldOfView(float authored, float targetAspect, float screenAspect) {
    const float halfHorizontal = Mathf::Atan(targetAspect * Mathf::Tan(authored * Mathf::Deg2Rad * 0.5f));
    const float halfVertical = Mathf::Atan(Mathf::Tan(halfHorizontal) / screenAspect);
    return 2.0f * halfVertical * Mathf::Rad2Deg;
}

// Scales the tangent for the same reason: 60 degrees with heightKept 0.5 gives about 32.2, not 30.
// From 1 upwards the authored value is returned untouched, free of rounding.
float CameraInstaller::WideScreenFloor(float authored, float heightKept) {
    if (heightKept >= 1.0f) return authored;
    return 2.0f * Mathf::Atan(heightKept * Mathf::Tan(authored * Mathf::Deg2Rad * 0.5f)) * Mathf::Rad2Deg;
}

void CameraInstaller::Process() {
    if (!configuration.scaleFOV) return;
    // The values read next count as authored. After a fit they would be the fitted ones, so a
    // changed screen calls for Resize, not for another Process.
    fovDictionary.clear();
    auto rememberAll = [this](const auto& found) {
        for (auto* camera : found) {
            if (!camera) throw std::invalid_argument("CameraInstaller on " + gameObject().name + " lists a camera that is missing");
            if (Has(*camera))
                throw std::invalid_argument("CameraInstaller on " + gameObject().name + " lists the camera " + NameOf(*camera) + " twice");
            Remember(*camera);
        }
    };
    rememberAll(configuration.allCameras ? FindAll<Camera>() : cameras);
    rememberAll(configuration.allCameras ? FindAll<VirtualCamera>() : virtualCameras);
    Resize();
}

void CameraInstaller::Resize() {
    if (!configuration.scaleFOV) {
        Log::Info("Resize is disabled in Installer's settings");
        return;
    }
    const Vector2 target = configuration.targetResolution;
    // The negated test also rejects NaN, which a plain "<= 0" check would let through.
    if (!(target.x > 0.0f && target.y > 0.0f)) {
        Log::Error("CameraInstaller on " + gameObject().name + " has no target resolution to fit the cameras to");
        return;
    }
    const int width = Screen::width();
    const int height = Screen::height();
    // Without the casts, integer division would turn 1080x1920 into an aspect of 0.
    const float screenAspect = static_cast<float>(width) / static_cast<float>(height);
    float targetAspect = target.x / target.y;
    // The clamp bounds the authored aspect, not the screen's: with bounds 0 to 1, a 1920x1080
    // target counts as 1.
    if (configuration.clampAspectRatio)
        targetAspect = Mathf::Clamp(targetAspect, configuration.screenRatioClamp.x, configuration.screenRatioClamp.y);

    Log::Info("Current screen size is " + std::to_string(width) + "x" + std::to_string(height) + ". Aspect ratio is " +
              ShortestFloatText(screenAspect));

    for (const FittedCamera& fitted : fovDictionary) {
        float value = FitFieldOfView(fitted.authored, targetAspect, screenAspect);
        // 60 degrees authored at 16:9 fits to about 47.5 on a 21:9 screen. A wideScreenHeight of 1
        // keeps 60, 0.9 gives about 54.9, and 0.7 has a floor of about 44, so the plain fit
        // stands.
        if (configuration.widenOnly) value = std::max(value, WideScreenFloor(fitted.authored, configuration.wideScreenHeight));
        // Either may have been destroyed since it was added.
        if (Camera* camera = fitted.camera.get()) {
            if (camera->orthographic())
                camera->SetOrthographicSize(value);
            else
                camera->SetFieldOfView(value);
        } else if (VirtualCamera* view = fitted.view.get()) {
            view->fieldOfView = value;
        }
    }
}

void CameraInstaller::AddCamera(Camera& camera, bool autoResize) { Add(camera, autoResize); }

void CameraInstaller::AddCamera(VirtualCamera& view, bool autoResize) { Add(view, autoResize); }

template <class C>
void CameraInstaller::Add(C& camera, bool autoResize) {
    if (!configuration.scaleFOV) return;
    if (Has(camera)) {
        Log::Info("Camera was already added");
        return;
    }
    Remember(camera);
    // This refits every remembered camera, so a batch can pass autoResize only with its last one.
    if (autoResize) Resize();
}

bool CameraInstaller::Has(const Component& camera) const {
    // The unset reference of an entry, or one whose camera is gone, yields null and so never
    // matches a live camera's address.
    for (const FittedCamera& fitted : fovDictionary)
        if (fitted.camera.get() == &camera || fitted.view.get() == &camera) return true;
    return false;
}

void CameraInstaller::Remember(Camera& camera) {
    fovDictionary.push_back({&camera, nullptr, camera.orthographic() ? camera.orthographicSize() : camera.fieldOfView()});
}

// A view's lens is a perspective one: its field of view is what it hands the camera.
void CameraInstaller::Remember(VirtualCamera& view) { fovDictionary.push_back({nullptr, &view, view.fieldOfView}); }

}  // namespace Tolvar
