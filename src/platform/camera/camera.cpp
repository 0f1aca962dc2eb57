/*
 * Tracks which cameras are live in each world and does the lens arithmetic behind point
 * conversion, picking rays and render matrices. Enabling and disabling edit a list held in the
 * world's context, and the main-camera lookup walks that list. Conversions between screen and
 * world pass through viewport space, and rays start from a viewport point placed on the near
 * plane. The lens setters ignore non-finite input and clamp the rest, because the conversions and
 * matrices divide by values derived from it.
 */
#include "platform/camera/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace {
// A world's live cameras, in the order they were enabled. Reserved so that enabling and
// disabling cameras does not allocate once the scene is built.
struct LiveCameras {
    LiveCameras() { list.reserve(16); }
    std::vector<Camera*> list;
};

// Does nothing when the world has no list or the camera is not in it, so it can be called at any
// time.
void Forget(Camera& c) {
    if (LiveCameras* live = c.world().FindContext<LiveCameras>()) std::erase(live->list, &c);
}

// Keeps a depth away from zero so that a point in the camera plane projects far out, not to NaN.
float SafeDepth(float z) {
    constexpr float kMin = 1e-6f;
    if (std::fabs(z) >= kMin) return z;
    // The sign is kept so that a point just behind the camera stays behind; exactly zero counts as
    // in front.
    return z < 0.0f ? -kMin : kMin;
}
}  // namespace

// A camera leaves the list in OnDisable, which comes before it is destroyed; this is for one that
// is destroyed still live all the same.
Camera::~Camera() {
    // Left in the list, the pointer would dangle and main() would read a destroyed camera.
    if (isActiveAndEnabled()) Forget(*this);
}

void Camera::OnEnable() {
    // Removing first keeps one entry per camera and moves a re-enabled one to the end of the
    // order.
    Forget(*this);
    world().Context<LiveCameras>().list.push_back(this);
}
void Camera::OnDisable() { Forget(*this); }

Camera* Camera::main() {
    const World* w = World::CurrentOrNull();
    const LiveCameras* live = w ? w->FindContext<LiveCameras>() : nullptr;
    if (!live) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : live->list) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::SetFieldOfView(float degrees) {
    // NaN would pass through the clamp unchanged, so the old value is kept instead.
    if (!std::isfinite(degrees)) return;
    fieldOfView_ = std::clamp(degrees, 0.01f, 179.0f);
}

void Camera::SetOrthographicSize(float size) {
    if (!std::isfinite(size)) return;
    orthographicSize_ = std::max(size, 1e-4f);
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    if (!std::isfinite(nearPlane) || !std::isfinite(farPlane)) return;
    near_ = std::max(nearPlane, 1e-4f);
    // Compares with the near plane already clamped above: (5, 2) gives near 5 and far 5.001.
    far_ = std::max(farPlane, near_ + 1e-3f);
}

int Camera::pixelWidth() const { return targetWidth_ > 0 ? targetWidth_ : world().input().screenWidth(); }
int Camera::pixelHeight() const { return targetHeight_ > 0 ? targetHeight_ : world().input().screenHeight(); }

void Camera::SetTargetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    targetWidth_ = width;
    targetHeight_ = height;
}

float Camera::aspect() const {
    if (aspect_ > 0.0f) return aspect_;
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

void Camera::SetAspect(float a) {
    if (std::isfinite(a) && a > 0.0f) aspect_ = a;
}

Vector3 Camera::WorldToViewportPoint(Vector3 p) const {
    const Transform& t = transform();
    Vector3 local = Quaternion::Inverse(t.rotation()) * (p - t.position());
    float halfH, halfW;
    if (orthographic_) {
        halfH = orthographicSize_;
    } else {
        // Half the view's height at the point's depth: at 60 degrees and depth 10 it is about
        // 5.77, so local y 5.77 maps to viewport y 1. Behind the camera it is negative, which
        // mirrors x and y, so callers must check the sign of the returned z.
        halfH = SafeDepth(local.z) * Mathf::Tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    }
    halfW = halfH * aspect();
    return {(local.x / halfW + 1.0f) * 0.5f, (local.y / halfH + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Transform& t = transform();
    // Nothing is divided by depth here, so zero needs no guard: in perspective it yields the
    // camera's own position.
    float halfH = orthographic_ ? orthographicSize_ : v.z * Mathf::Tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    float halfW = halfH * aspect();
    Vector3 local{(v.x * 2.0f - 1.0f) * halfW, (v.y * 2.0f - 1.0f) * halfH, v.z};
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Ray Camera::ViewportPointToRay(Vector3 v) const {
    Vector3 onNear = ViewportToWorldPoint({v.x, v.y, near_});
    if (orthographic_) return Ray(onNear, transform().forward());
    return Ray(onNear, onNear - transform().position());
}

Matrix4x4 Camera::viewMatrix() const {
    const Transform& t = transform();
    Quaternion q = t.rotation();
    Vector3 p = t.position();
    Vector3 r = q * Vector3::right(), u = q * Vector3::up(), f = q * Vector3::forward();
    Matrix4x4 m{};
    // Rows: right, up, -forward (OpenGL eye space looks down -z).
    m[0] = r.x;  m[4] = r.y;  m[8] = r.z;   m[12] = -Vector3::Dot(r, p);
    m[1] = u.x;  m[5] = u.y;  m[9] = u.z;   m[13] = -Vector3::Dot(u, p);
    // The forward row is negated, so its translation is positive. An unrotated camera at z -10
    // gets m[14] = -10, placing the world origin at eye z -10, in front.
    m[2] = -f.x; m[6] = -f.y; m[10] = -f.z; m[14] = Vector3::Dot(f, p);
    m[15] = 1.0f;
    return m;
}

Matrix4x4 Camera::projectionMatrix() const {
    Matrix4x4 m{};
    const float a = aspect();
    if (orthographic_) {
        m[0] = 1.0f / (orthographicSize_ * a);
        m[5] = 1.0f / orthographicSize_;
        m[10] = -2.0f / (far_ - near_);
        m[14] = -(far_ + near_) / (far_ - near_);
        m[15] = 1.0f;
    } else {
        const float f = 1.0f / Mathf::Tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
        m[0] = f / a;
        m[5] = f;
        m[10] = (far_ + near_) / (near_ - far_);
        // Makes clip w the depth in front of the camera, so the divide by w shrinks distant
        // things; m[15] must stay zero.
        m[11] = -1.0f;
        m[14] = 2.0f * far_ * near_ / (near_ - far_);
    }
    return m;
}

Matrix4x4 Camera::viewProjectionMatrix() const { return Multiply(projectionMatrix(), viewMatrix()); }

Matrix4x4 Multiply(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 out{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0.0f;
            // Row r of a times column c of b.
            for (int k = 0; k < 4; ++k) s += a[static_cast<size_t>(k * 4 + r)] * b[static_cast<size_t>(c * 4 + k)];
            out[static_cast<size_t>(c * 4 + r)] = s;
        }
    return out;
}
