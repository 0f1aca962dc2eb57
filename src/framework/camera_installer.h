#pragma once
#include <utility>
#include <vector>

#include "framework/installer.h"
#include "platform/math/vector.h"

class Camera;
class VirtualCamera;

namespace Tolvar {

/// The switches and the authored screen of camera fitting.
struct CameraInstallerConfiguration {
    /// Master switch: when off nothing is fitted.
    bool scaleFOV = false;
    /// Fit every active camera of the scene instead of the listed ones.
    bool allCameras = false;
    bool clampAspectRatio = false;
    /// The resolution the views were authored for (x width, y height).
    Vector2 targetResolution{0, 0};
    /// Bounds (x lowest, y highest) of the authored aspect ratio when clampAspectRatio is on.
    Vector2 screenRatioClamp{0, 1};
    /// Only ever widen a view: on a screen wider than the target (a phone turned on its side) the
    /// authored value stays, so that more shows at the sides instead of the view closing in.
    bool widenOnly = false;
    /// With widenOnly, the share (0 to 1] of the authored view's height, top to bottom at any
    /// distance, that a wider screen keeps: below 1 a landscape screen closes in that far, so that
    /// what it shows is not tiny, but never past the plain fit.
    float wideScreenHeight = 1.0f;
};

/// Keeps the horizontal view the cameras were authored with on any screen shape: a narrower
/// screen gets a taller field of view, a wider one a shorter. Each camera's authored value is
/// remembered once, and every fitting starts from it, so Resize may run as often as the screen
/// changes (window resizes, phone rotation) and always gives the same view for the same screen.
///
/// A live virtual camera hands the real camera its own lens every frame (see CameraBrain), so a
/// scene whose views set the lens fits those views: their fields of view are fitted like a
/// camera's.
class CameraInstaller final : public Installer {
public:
    struct FittedCamera {
        /// One of the two is set.
        WeakRef<Camera> camera;
        WeakRef<VirtualCamera> view;
        /// Field of view in degrees, or the orthographic size of an orthographic camera.
        float authored = 0.0f;
    };

    CameraInstallerConfiguration configuration;
    /// Scene references: the cameras and virtual cameras to fit when allCameras is off.
    std::vector<Camera*> cameras;
    std::vector<VirtualCamera*> virtualCameras;
    /// Every fitted camera with its authored value, in the order they were added.
    std::vector<FittedCamera> fovDictionary;

    int Order() const override { return 1000; }
    /// Remembers the cameras' authored values and fits them. Throws std::invalid_argument for a
    /// camera listed twice or a missing one.
    void Process() override;
    /// Fits every remembered camera to the current screen.
    void Resize();
    /// Remembers one more camera (its current value as authored) and fits all when autoResize.
    void AddCamera(Camera& camera, bool autoResize);
    void AddCamera(VirtualCamera& view, bool autoResize);

    /// The field of view that shows, on a screen of aspect `screenAspect`, what `authored` showed
    /// across at aspect `targetAspect`. All in single precision, so that every machine fits alike.
    static float FitFieldOfView(float authored, float targetAspect, float screenAspect);
    /// The narrowest field of view widenOnly lets a wider screen close in to: the one that shows
    /// `heightKept` of what `authored` shows from top to bottom.
    static float WideScreenFloor(float authored, float heightKept);

private:
    bool Has(const Component& camera) const;
    void Remember(Camera& camera);
    void Remember(VirtualCamera& view);
    template <class C>
    void Add(C& camera, bool autoResize);
};

}  // namespace Tolvar
