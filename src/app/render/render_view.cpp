/*
 * Builds the matrices a frame is drawn with, either from a scene camera or from a fixed viewpoint
 * around a target, and projects world points to pixels with them. Both builders raise a width or
 * height below 1 to 1, which keeps the aspect ratio finite.
 */
#include "app/render/render_view.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>

#include "platform/camera/camera.h"
#include "platform/math/quaternion.h"
#include "platform/scene/transform.h"

bool RenderView::WorldToScreen(Vector3 p, float& x, float& y) const {
    glm::vec4 c = viewProjection() * glm::vec4(p.x, p.y, p.z, 1.0f);
    // Points at or behind the eye have no usable w to divide by; `x` and `y` are then left
    // unchanged.
    if (c.w <= 1e-5f) return false;
    x = (c.x / c.w * 0.5f + 0.5f) * static_cast<float>(width);
    // Clip y runs up and pixels run down: 1 becomes row 0 and -1 becomes `height`.
    y = (0.5f - c.y / c.w * 0.5f) * static_cast<float>(height);
    return true;
}

RenderView FallbackCamera::MakeView(int width, int height) const {
    RenderView v;
    v.width = width > 0 ? width : 1;
    v.height = height > 0 ? height : 1;
    Quaternion rot = Quaternion::Euler(pitchDeg, yawDeg, 0.0f);
    Vector3 back = rot * Vector3::back();
    v.eye = target + back * distance;
    v.view = glm::lookAtLH(glm::vec3(v.eye.x, v.eye.y, v.eye.z), glm::vec3(target.x, target.y, target.z), glm::vec3(0, 1, 0));
    float aspect = static_cast<float>(v.width) / static_cast<float>(v.height);
    // This variant maps depth to -1..1, as GL clip space expects.
    v.projection = glm::perspectiveLH_NO(glm::radians(fieldOfViewDeg), aspect, nearClip, farClip);
    return v;
}

RenderView ViewFromCamera(const Camera& camera, int width, int height) {
    RenderView v;
    v.width = width > 0 ? width : 1;
    v.height = height > 0 ? height : 1;
    // Copies sixteen consecutive values, read column by column.
    v.view = glm::make_mat4(camera.viewMatrix().data());
    v.projection = glm::make_mat4(camera.projectionMatrix().data());
    v.eye = camera.transform().position();
    return v;
}
