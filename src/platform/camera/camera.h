#pragma once
// A camera: where the scene is seen from (its transform) and how (the lens). The renderer draws
// through Camera::main(); game code converts between world and screen points with it.
//
// Conventions: the world is left-handed with +z forward; screen points are pixels with the origin
// at the bottom-left, viewport points run 0..1 over the screen, and the z of a screen or viewport
// point is its depth in world units along the camera's forward axis. The matrices handed to the
// renderer follow OpenGL: the view matrix maps to an eye space looking down -z, the projection maps
// the near..far range to clip z -1..1, and both are stored column-major (element at row r, column c
// is m[c * 4 + r]). The transform's scale is ignored.
#include <array>

#include "platform/camera/ray.h"
#include "platform/math/math.h"
#include "platform/scene/component.h"

using Matrix4x4 = std::array<float, 16>;

class Camera : public Component {
public:
    ~Camera() override;

    // ---- Lens
    /// Vertical field of view in degrees, kept within [0.01, 179].
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool value) { orthographic_ = value; }
    /// Half the height of the view in world units, for an orthographic camera; at least 1e-4.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    /// The near plane stays above zero and the far plane beyond the near one.
    void SetClipPlanes(float nearPlane, float farPlane);

    // ---- What it draws to
    /// The pixel size of its target: the screen (Input::SetScreenSize) unless set here.
    int pixelWidth() const;
    int pixelHeight() const;
    void SetTargetSize(int width, int height);
    void ResetTargetSize() { targetWidth_ = targetHeight_ = 0; }
    /// Width over height: the target's unless set here.
    float aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { aspect_ = 0.0f; }

    // ---- Points
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
    Vector3 ViewportToScreenPoint(Vector3 v) const;
    Vector3 ScreenToViewportPoint(Vector3 s) const;
    /// From the near plane through the screen point (x, y; z is ignored).
    Ray ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }
    Ray ViewportPointToRay(Vector3 viewport) const;

    // ---- For the renderer
    Matrix4x4 viewMatrix() const;
    Matrix4x4 projectionMatrix() const;
    /// projection × view.
    Matrix4x4 viewProjectionMatrix() const;

    /// The current world's main camera: the first live camera tagged "MainCamera" (in the order
    /// they were enabled), else the first live camera; nullptr when there is none.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView_ = 60.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float aspect_ = 0.0f;  // 0: follow the target size
    int targetWidth_ = 0, targetHeight_ = 0;
};

/// Column-major 4x4 product a × b.
Matrix4x4 Multiply(const Matrix4x4& a, const Matrix4x4& b);
