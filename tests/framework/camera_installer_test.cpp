/*
 * Checks how the installer adapts cameras authored for one screen shape to another, keeping the
 * horizontal view by changing the vertical field of view. Process remembers each camera's authored
 * value and makes the first fit; Resize fits again from that remembered value for the current
 * screen, and AddCamera brings in late arrivals. The fixture sets the scene up and leaves the
 * calls to the test, while the last test lets the framework's start-up make the fit.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/camera_installer.h"
#include "framework/framework_fixture.h"
#include "platform/camera/camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"

using Tolvar::CameraInstaller;

namespace {

struct CameraFittingTest : ::testing::Test {
    /// A perspective camera authored at `fov` and an installer fitting it for a 1080 x 1920 phone.
    void Build(float fov = 60.0f, bool allCameras = false) {
        // Nothing is fitted in here, so a test can still change the configuration before it calls
        // Process.
        world.Batch([&] {
            SceneObject& o = world.CreateObject("Camera");
            camera = &o.AddComponent<Camera>();
            camera->SetFieldOfView(fov);
            installer = &world.CreateObject("Installers").AddComponentWith<CameraInstaller>([&](CameraInstaller& c) {
                c.configuration.scaleFOV = true;
                c.configuration.allCameras = allCameras;
                c.configuration.targetResolution = {1080, 1920};
                if (!allCameras) c.cameras = {camera};
            });
        });
    }
    // Has no effect on a camera by itself; the new size counts from the next Process or Resize.
    void Screen(int width, int height) { world.input().SetScreenSize(width, height); }

    ScopedLogCapture log;
    World world;
    Camera* camera = nullptr;
    CameraInstaller* installer = nullptr;
};

}  // namespace

TEST_F(CameraFittingTest, KeepsTheAuthoredHorizontalViewOnEveryScreenShape) {
    struct Case {
        int width, height;
        float fov;
    };
    // The target aspect is 1080 / 1920 = 0.5625. On 1080 x 2340 the aspect is 0.4615, so the
    // tangent of half the angle grows from 0.577 by 0.5625 / 0.4615 = 1.219 to 0.704, which is an
    // angle of 70.26 degrees.
    const Case cases[] = {
        {1080, 1920, 60.0f},    // the authored shape
        {720, 1280, 60.0f},     // the same shape, fewer pixels
        {1080, 2340, 70.26f},   // a taller phone sees more above and below
        {1920, 1080, 20.70f},   // turned on its side
    };
    Build();
    Screen(1080, 1920);
    installer->Process();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen(c.width, c.height);
        installer->Resize();
        EXPECT_NEAR(camera->fieldOfView(), c.fov, 0.01f);
    }
    EXPECT_FLOAT_EQ(installer->fovDictionary.at(0).authored, 60.0f);  // every fit starts from it
    EXPECT_TRUE(log.sink.Contains("Current screen size is 1080x2340. Aspect ratio is 0.4615", LogLevel::Info));
}

TEST_F(CameraFittingTest, TheClampHoldsALandscapeTargetToItsBounds) {
    Build();
    installer->configuration.targetResolution = {1920, 1080};
    installer->configuration.clampAspectRatio = true;
    Screen(1080, 1920);
    installer->Process();
    // The target aspect 1920 / 1080 = 1.78 is held to 1.0 before the fit. Unclamped, the same
    // screen would ask for about 122.6 degrees.
    EXPECT_FLOAT_EQ(camera->fieldOfView(), CameraInstaller::FitFieldOfView(60.0f, 1.0f, 0.5625f));
    EXPECT_NEAR(camera->fieldOfView(), 91.5f, 0.1f);
}

TEST_F(CameraFittingTest, SwitchedOffItTouchesNothing) {
    Build(50.0f);
    installer->configuration.scaleFOV = false;
    Screen(1080, 2340);
    installer->Process();
    installer->AddCamera(*camera, true);
    EXPECT_EQ(camera->fieldOfView(), 50.0f);
    EXPECT_TRUE(log.sink.lines.empty());
    // Resize reports that it is switched off, while Process and AddCamera stay silent, so it is
    // called after the check for an empty log.
    installer->Resize();
    EXPECT_TRUE(log.sink.Contains("Resize is disabled in Installer's settings", LogLevel::Info));
    EXPECT_EQ(camera->fieldOfView(), 50.0f);
}

TEST_F(CameraFittingTest, ACameraIsRememberedOnce) {
    Build();
    Screen(1080, 2340);
    installer->Process();
    const float fitted = camera->fieldOfView();
    // The camera already stands at 70.26. Taking that as a new authored value would widen it once
    // more, to about 81.2.
    installer->AddCamera(*camera, true);
    EXPECT_TRUE(log.sink.Contains("Camera was already added", LogLevel::Info));
    ASSERT_EQ(installer->fovDictionary.size(), 1u);
    EXPECT_EQ(camera->fieldOfView(), fitted);  // not re-authored from the fitted value

    // A duplicate in the configured list is an error, unlike a repeated AddCamera, which is logged
    // and ignored.
    installer->cameras = {camera, camera};
    EXPECT_THROW(installer->Process(), std::invalid_argument);
}

TEST_F(CameraFittingTest, AddedAndOrthographicCamerasAreFittedFromTheirOwnValues) {
    Build();
    Screen(1080, 2340);
    installer->Process();
    Camera& map = world.CreateObject("Map").AddComponent<Camera>();
    map.SetOrthographic(true);
    map.SetOrthographicSize(20.0f);
    // With false the camera is remembered at its present size and left alone until the next
    // Resize; true asks for a fit at once.
    installer->AddCamera(map, false);
    EXPECT_EQ(map.orthographicSize(), 20.0f);
    installer->Resize();
    EXPECT_FLOAT_EQ(map.orthographicSize(), CameraInstaller::FitFieldOfView(20.0f, 0.5625f, 1080.0f / 2340.0f));
    // For an orthographic camera the fit goes into the size and leaves the field of view as it
    // was.
    EXPECT_EQ(map.fieldOfView(), 60.0f);

    world.DestroyImmediate(map.gameObject());
    installer->Resize();  // a camera gone since must not be written to
    EXPECT_NEAR(camera->fieldOfView(), 70.26f, 0.01f);
}

TEST_F(CameraFittingTest, AllCamerasTakesEveryActiveCameraOfTheScene) {
    Build(60.0f, true);
    Camera& off = world.CreateObject("Off").AddComponent<Camera>();
    // Must happen before Process, which collects the cameras that are active at that moment.
    off.gameObject().SetActive(false);
    Screen(1080, 2340);
    installer->Process();
    ASSERT_EQ(installer->fovDictionary.size(), 1u);
    EXPECT_NEAR(camera->fieldOfView(), 70.26f, 0.01f);
    EXPECT_EQ(off.fieldOfView(), 60.0f);
}

TEST_F(CameraFittingTest, ViewsAreFittedLikeCamerasAndWidenOnlyKeepsWiderScreensAuthored) {
    Build();
    VirtualCamera& view = world.CreateObject("View").AddComponent<VirtualCamera>();
    view.fieldOfView = 50.0f;
    installer->virtualCameras = {&view};
    installer->configuration.widenOnly = true;
    Screen(1080, 2340);
    installer->Process();
    // Cameras and views are remembered in the same dictionary, so one of each makes two entries.
    ASSERT_EQ(installer->fovDictionary.size(), 2u);
    EXPECT_FLOAT_EQ(view.fieldOfView, CameraInstaller::FitFieldOfView(50.0f, 0.5625f, 1080.0f / 2340.0f));
    EXPECT_NEAR(camera->fieldOfView(), 70.26f, 0.01f);  // taller: widened as ever

    Screen(1920, 1080);
    installer->Resize();
    // The plain fit would narrow both on this wide screen, and widenOnly holds them at their
    // authored values instead. Switching it off below brings the narrow 20.70 back without a new
    // Process, because Resize reads the configuration afresh.
    EXPECT_FLOAT_EQ(view.fieldOfView, 50.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f);
    installer->configuration.widenOnly = false;
    installer->Resize();
    EXPECT_NEAR(camera->fieldOfView(), 20.70f, 0.01f);
    installer->configuration.widenOnly = true;

    // Keeping three quarters of the height lets a wider screen close in that far and no further:
    // every landscape screen gets the same height, a 3:4 tablet is where the plain fit meets it, a
    // screen between that and the target gets the plain fit, taller phones are widened as before.
    installer->configuration.wideScreenHeight = 0.75f;
    struct Case {
        int width, height;
        float camera, view;
    };
    // The kept height scales the tangent of half the angle: 0.75 * 0.577 = 0.433 gives 46.83
    // degrees. A 1536 x 2048 screen has aspect 0.75, and 0.5625 / 0.75 is exactly that limit. At
    // 1200 x 1920 the factor is 0.5625 / 0.625 = 0.9, still above the limit, so the plain fit of
    // 54.91 stands.
    const Case cases[] = {
        {1920, 1080, 46.83f, 38.55f},
        {2520, 1080, 46.83f, 38.55f},
        {1536, 2048, 46.83f, 38.55f},
        {1200, 1920, 54.91f, 45.53f},
        {1080, 2340, 70.26f, 59.22f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen(c.width, c.height);
        installer->Resize();
        EXPECT_NEAR(camera->fieldOfView(), c.camera, 0.01f);
        EXPECT_NEAR(view.fieldOfView, c.view, 0.01f);
    }

    // Views follow the same rules for duplicates as cameras do.
    installer->AddCamera(view, true);
    EXPECT_TRUE(log.sink.Contains("Camera was already added", LogLevel::Info));
    installer->virtualCameras = {&view, &view};
    EXPECT_THROW(installer->Process(), std::invalid_argument);
}

namespace {
struct CameraInstallerStartUpTest : fwtest::FrameworkTest {};
}  // namespace

TEST_F(CameraInstallerStartUpTest, FitsTheCamerasAsTheLastStepOfStartUp) {
    Camera* camera = nullptr;
    CameraInstaller* installer = nullptr;
    // Set before Build, since the fit happens during start-up and no Resize follows.
    world.input().SetScreenSize(1080, 2340);
    Build([&] {
        SceneObject& root = AddFramework();
        installer = &root.AddComponentWith<CameraInstaller>([](CameraInstaller& c) {
            c.configuration.scaleFOV = true;
            c.configuration.allCameras = true;
            c.configuration.targetResolution = {1080, 1920};
        });
        Declare(Tolvar::GameStateID::Game, "Game");
        // Created after the installer and listed nowhere; it is found because allCameras searches
        // the scene when the fit runs.
        camera = &world.CreateObject("Camera").AddComponent<Camera>();
    });
    EXPECT_EQ(installer->Order(), 1000);
    EXPECT_NEAR(camera->fieldOfView(), 70.26f, 0.01f);
}
