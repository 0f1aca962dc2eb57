#include "framework/camera_installer.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/camera/camera.h"
#include "platform/input/screen.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/serialization/float_text.h"

namespace Tolvar {

float CameraInstaller::FitFieldOfView(float authored, float targetAspect, float screenAspect) {
    const float halfHorizontal = std::atan(targetAspect * std::tan(authored * Mathf::Deg2Rad * 0.5f));
    const float halfVertical = std::atan(std::tan(halfHorizontal) / screenAspect);
    return 2.0f * halfVertical * Mathf::Rad2Deg;
}

void CameraInstaller::Process() {
    if (!configuration.scaleFOV) return;
    fovDictionary.clear();
    const std::vector<Camera*> found = configuration.allCameras ? FindAll<Camera>() : cameras;
    for (Camera* camera : found) {
        if (!camera) throw std::invalid_argument("CameraInstaller on " + gameObject().name + " lists a camera that is missing");
        if (Has(*camera))
            throw std::invalid_argument("CameraInstaller on " + gameObject().name + " lists the camera " + camera->gameObject().name +
                                        " twice");
        Remember(*camera);
    }
    Resize();
}

void CameraInstaller::Resize() {
    if (!configuration.scaleFOV) {
        Log::Info("Resize is disabled in Installer's settings");
        return;
    }
    const Vector2 target = configuration.targetResolution;
    if (!(target.x > 0.0f && target.y > 0.0f)) {
        Log::Error("CameraInstaller on " + gameObject().name + " has no target resolution to fit the cameras to");
        return;
    }
    const int width = Screen::width();
    const int height = Screen::height();
    const float screenAspect = static_cast<float>(width) / static_cast<float>(height);
    float targetAspect = target.x / target.y;
    if (configuration.clampAspectRatio)
        targetAspect = Mathf::Clamp(targetAspect, configuration.screenRatioClamp.x, configuration.screenRatioClamp.y);

    Log::Info("Current screen size is " + std::to_string(width) + "x" + std::to_string(height) + ". Aspect ratio is " +
              ShortestFloatText(screenAspect));

    for (const FittedCamera& fitted : fovDictionary) {
        Camera* camera = fitted.camera.get();
        if (!camera) continue;  // destroyed since it was added
        const float value = FitFieldOfView(fitted.authored, targetAspect, screenAspect);
        if (camera->orthographic())
            camera->SetOrthographicSize(value);
        else
            camera->SetFieldOfView(value);
    }
}

void CameraInstaller::AddCamera(Camera& camera, bool autoResize) {
    if (!configuration.scaleFOV) return;
    if (Has(camera)) {
        Log::Info("Camera was already added");
        return;
    }
    Remember(camera);
    if (autoResize) Resize();
}

bool CameraInstaller::Has(const Camera& camera) const {
    for (const FittedCamera& fitted : fovDictionary)
        if (fitted.camera.get() == &camera) return true;
    return false;
}

void CameraInstaller::Remember(Camera& camera) {
    fovDictionary.push_back({&camera, camera.orthographic() ? camera.orthographicSize() : camera.fieldOfView()});
}

}  // namespace Tolvar
