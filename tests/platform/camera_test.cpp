/*
 * Checks how a camera maps world points to pixels, viewport fractions, rays and clip space, and
 * which camera counts as the main one. The tests start from one camera at the origin, looking
 * along +z at a 1000 by 500 screen. Screen size reaches the camera through the world's input, so a
 * test can resize the view without touching the camera. Expected values are worked out by hand, or
 * come from a second route through the same camera: a point is projected and unprojected, or
 * compared with the matrix result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "near_equal.h"

namespace {
// The members depend on their order: the object comes from the world and the camera from the
// object, so the world must be declared first.
struct CameraTest : ::testing::Test {
    World world;
    SceneObject& obj = world.CreateObject("Main Camera");
    Camera& cam = obj.AddComponent<Camera>();
    void SetUp() override {
        world.input().SetScreenSize(1000, 500);
        // At 90 degrees half the view's height equals the depth, which keeps the expected numbers
        // simple; the screen's shape then makes half the width twice the depth.
        cam.SetFieldOfView(90.0f);
    }
};
}  // namespace

TEST_F(CameraTest, PointsAheadLandOnTheScreenAsExpected) {
    // 90 degrees vertically at depth 10: the view is 20 units high and 40 wide.
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // Pixel (0, 0) is the lower left corner and z carries the depth in world units. In the last
    // case the depth is 20, so half the width is 40; x = 10 is a quarter of that, giving 500 +
    // 0.25 * 500 = 625.
    const Case cases[] = {
        {{0, 0, 10}, {500, 250, 10}},
        {{20, 10, 10}, {1000, 500, 10}},
        {{-20, -10, 10}, {0, 0, 10}},
        {{10, 0, 20}, {625, 250, 20}},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(cam.WorldToScreenPoint(c.world), c.screen, 1e-3f));
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripForEveryLens) {
    obj.transform().SetPosition({3, 4, -5});
    obj.transform().SetRotation(Quaternion::Euler(20, 35, 5));
    const Vector3 points[] = {{0, 0, 0}, {10, -2, 7}, {-4, 8, 30}};
    for (bool ortho : {false, true}) {
        cam.SetOrthographic(ortho);
        cam.SetOrthographicSize(7.0f);
        for (Vector3 p : points) {
            // The z of the projected point must be passed back unchanged, since it tells the
            // inverse how far along the pixel's line the point lies.
            Vector3 s = cam.WorldToScreenPoint(p);
            EXPECT_TRUE(Near(cam.ScreenToWorldPoint(s), p, 2e-3f));
            Vector3 v = cam.WorldToViewportPoint(p);
            EXPECT_TRUE(Near(cam.ViewportToWorldPoint(v), p, 2e-3f));
        }
    }
}

TEST_F(CameraTest, LeftHandedAxes) {
    // Looking along +x, the world's +z lies to the camera's left.
    obj.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    Vector3 s = cam.WorldToScreenPoint({10, 0, 3});
    EXPECT_LT(s.x, 500.0f);
    // The depth is the distance along the view direction, here world x = 10, and not the straight
    // distance to the point, which would be about 10.44.
    EXPECT_NEAR(s.z, 10.0f, 1e-4f);
    EXPECT_LT(cam.WorldToScreenPoint({-10, 0, 0}).z, 0.0f);  // behind: negative depth
    Vector3 inPlane = cam.WorldToScreenPoint({0, 1, 0});  // in the camera plane: far out, but finite
    EXPECT_TRUE(std::isfinite(inPlane.x) && std::isfinite(inPlane.y));
}

TEST_F(CameraTest, OrthographicIgnoresDepth) {
    cam.SetOrthographic(true);
    // The size is half the view's height: 5 up and, at aspect 2, 10 to the side. The point (10, 5)
    // is therefore the upper right corner at depth 2 and at depth 200 alike.
    cam.SetOrthographicSize(5.0f);
    EXPECT_TRUE(Near(cam.WorldToScreenPoint({10, 5, 2}), {1000, 500, 2}, 1e-3f));
    EXPECT_TRUE(Near(cam.WorldToScreenPoint({10, 5, 200}), {1000, 500, 200}, 1e-3f));
    // Without perspective the rays are parallel, so the corner pixel shifts the origin to (-10,
    // -5) and leaves the direction along +z. The origin's z of 0.3 is the near plane's distance,
    // which this test leaves unset.
    Ray r = cam.ScreenPointToRay({0, 0, 0});
    EXPECT_TRUE(Near(r.origin, {-10, -5, 0.3f}, 1e-3f));
    EXPECT_TRUE(Near(r.direction, {0, 0, 1}, 1e-3f));
}

TEST_F(CameraTest, RayGoesFromTheNearPlaneThroughThePixel) {
    obj.transform().SetPosition({1, 2, 3});
    obj.transform().SetRotation(Quaternion::Euler(30, -40, 0));
    Vector3 target{4, -1, 12};
    Ray r = cam.ScreenPointToRay(cam.WorldToScreenPoint(target));
    EXPECT_NEAR(cam.WorldToScreenPoint(r.origin).z, cam.nearClipPlane(), 1e-4f);
    // The direction is measured from the ray's own origin on the near plane; if the ray missed the
    // target's line, the two unit vectors would differ.
    Vector3 toTarget = (target - r.origin).normalized();
    EXPECT_TRUE(Near(r.direction, toTarget, 1e-4f));
}

TEST_F(CameraTest, MatricesAgreeWithViewportPoints) {
    obj.transform().SetPosition({2, 3, -4});
    obj.transform().SetRotation(Quaternion::Euler(15, 60, 10));
    cam.SetClipPlanes(0.5f, 200.0f);
    for (bool ortho : {false, true}) {
        cam.SetOrthographic(ortho);
        Matrix4x4 m = cam.viewProjectionMatrix();
        auto clip = [&](Vector3 p) {
            float c[4];
            // The matrix is stored column by column: m[r], m[4 + r], m[8 + r] and m[12 + r] form
            // row r, with the translation in the last column. Dividing by c[3] afterwards applies
            // the perspective.
            for (int r = 0; r < 4; ++r) c[r] = m[r] * p.x + m[4 + r] * p.y + m[8 + r] * p.z + m[12 + r];
            return Vector3{c[0] / c[3], c[1] / c[3], c[2] / c[3]};
        };
        for (Vector3 p : {Vector3{5, 1, 9}, Vector3{-3, 7, 20}}) {
            Vector3 v = cam.WorldToViewportPoint(p);
            Vector3 ndc = clip(p);
            // Viewport coordinates run from 0 to 1 and clip coordinates from -1 to 1, so a
            // viewport x of 0.25 must match -0.5.
            EXPECT_NEAR(ndc.x, v.x * 2 - 1, 1e-4f);
            EXPECT_NEAR(ndc.y, v.y * 2 - 1, 1e-4f);
        }
        const Vector3 fwd = obj.transform().forward();
        // Depth runs from -1 at the near plane to 1 at the far plane, in both projections.
        EXPECT_NEAR(clip(obj.transform().position() + fwd * 0.5f).z, -1.0f, 1e-4f);
        EXPECT_NEAR(clip(obj.transform().position() + fwd * 200.0f).z, 1.0f, 1e-3f);
    }
}

TEST_F(CameraTest, TargetSizeAndAspectFollowTheScreenUnlessSet) {
    EXPECT_EQ(cam.pixelWidth(), 1000);
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
    world.input().SetScreenSize(1080, 1920);
    // 1080 / 1920 = 0.5625: the aspect is read from the current screen size and not kept from the
    // first call.
    EXPECT_FLOAT_EQ(cam.aspect(), 0.5625f);
    cam.SetTargetSize(256, 256);
    EXPECT_FLOAT_EQ(cam.aspect(), 1.0f);
    // An aspect set by hand outranks the one that follows from the target size, which is still 256
    // by 256 here.
    cam.SetAspect(1.5f);
    EXPECT_FLOAT_EQ(cam.aspect(), 1.5f);
    cam.ResetAspect();
    cam.ResetTargetSize();
    EXPECT_EQ(cam.pixelHeight(), 1920);
}

TEST_F(CameraTest, LensValuesStaySane) {
    cam.SetFieldOfView(500.0f);
    EXPECT_FLOAT_EQ(cam.fieldOfView(), 179.0f);
    // NaN compares false with everything, so a plain range check could let it through; the angle
    // has to stay at the earlier 179.
    cam.SetFieldOfView(NAN);
    EXPECT_FLOAT_EQ(cam.fieldOfView(), 179.0f);
    cam.SetOrthographicSize(-1.0f);
    EXPECT_GT(cam.orthographicSize(), 0.0f);
    cam.SetClipPlanes(0.0f, -5.0f);
    EXPECT_GT(cam.nearClipPlane(), 0.0f);
    EXPECT_GT(cam.farClipPlane(), cam.nearClipPlane());
}

TEST_F(CameraTest, MainIsTheTaggedOneElseTheFirstLive) {
    EXPECT_EQ(Camera::main(), &cam);
    SceneObject& ui = world.CreateObject("UI Camera");
    ui.AddComponent<Camera>();
    SceneObject& tagged = world.CreateObject("Game Camera");
    tagged.tag = "MainCamera";
    Camera& gameCam = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &gameCam);
    // An inactive object's camera no longer counts, even with the tag, so the choice falls back to
    // the first live one.
    tagged.SetActive(false);
    EXPECT_EQ(Camera::main(), &cam);
    cam.SetEnabled(false);
    EXPECT_NE(Camera::main(), &cam);
    {
        World other;  // another world's cameras are not this one's
        EXPECT_EQ(Camera::main(), nullptr);
    }
}
