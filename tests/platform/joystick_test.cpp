#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/joystick.h"
#include "platform/scene/world.h"

namespace {
struct JoystickTest : ::testing::Test {
    World world;
    Input& input = world.input();
    Joystick& stick = world.CreateObject("joystick").AddComponent<Joystick>();
    void Frame() { world.Step(1.0f / 60.0f); }
    void SetUp() override { stick.radius = 100.0f; }
};

class TopIsUI final : public IPointerFilter {
public:
    bool IsPointerOverUI(Vector2 p) const override { return p.y > 1800.0f; }
};

// A component that reads the stick in its physics step, as the walking state does.
class FixedReader final : public Component {
public:
    Joystick* stick = nullptr;
    Vector2 seen{};
    void FixedUpdate() override { seen = stick->Direction(); }
};
}  // namespace

TEST_F(JoystickTest, DragDirectionIsClampedToTheRadius) {
    struct Case {
        Vector2 drag;
        Vector2 direction;
    };
    const Case cases[] = {
        {{50, 0}, {0.5f, 0}},       // half deflection
        {{0, -100}, {0, -1}},       // exactly at the rim
        {{300, 400}, {0.6f, 0.8f}}, // far outside: knob stops at the rim
        {{0, 0}, {0, 0}},           // pressed but not moved
    };
    for (const Case& c : cases) {
        input.QueueMouse({500, 800}, 0, true);
        input.QueueMouse(Vector2{500, 800} + c.drag);
        Frame();
        Vector2 d = stick.Direction();
        EXPECT_NEAR(d.x, c.direction.x, 1e-5f);
        EXPECT_NEAR(d.y, c.direction.y, 1e-5f);
        EXPECT_LE(d.magnitude(), 1.0f + 1e-6f);
        EXPECT_TRUE(stick.pressSteers());
        EXPECT_LE(stick.knob().magnitude(), stick.radius + 1e-3f);
        // Within the rim the stick stays where the press began; past it, it trails the pointer.
        EXPECT_EQ(stick.origin() + stick.knob(), Vector2(500, 800) + c.drag);
        if (c.drag.magnitude() <= stick.radius) {
            EXPECT_EQ(stick.origin(), Vector2(500, 800));
        }
        input.QueueMouse({0, 0}, 0, false);
        Frame();
    }
}

TEST_F(JoystickTest, ItsSizeFollowsTheScreensShorterSideUpToAThumbAtTheScreensDensity) {
    struct Case {
        int width, height;
        float dpi, radius;
    };
    const Case cases[] = {
        {540, 960, 0, 54},      // portrait, density unknown: a tenth of the width
        {960, 540, 0, 54},      // landscape: a tenth of the height
        {1080, 1920, 400, 108}, // a phone: the share is below the cap
        {1080, 1920, 96, 41.28f}, // a desktop monitor: capped at 0.43 inch
    };
    stick.radius = 0.0f;
    for (const Case& c : cases) {
        input.SetScreenSize(c.width, c.height);
        input.SetScreenDpi(c.dpi);
        EXPECT_NEAR(stick.currentRadius(), c.radius, 1e-3f) << c.width << "x" << c.height << " at " << c.dpi;
    }
    stick.radius = 75.0f;  // a radius of its own wins
    EXPECT_EQ(stick.currentRadius(), 75.0f);
}

TEST_F(JoystickTest, AFingerPastTheRimDragsTheStickSoTurningBackAnswersAtOnce) {
    input.QueueMouse({500, 500}, 0, true);
    input.QueueMouse({500, 900});  // 400 px up: the stick follows to 300 px up
    Frame();
    EXPECT_EQ(stick.origin(), Vector2(500, 800));
    EXPECT_EQ(stick.Direction(), Vector2(0, 1));
    input.QueueMouse({500, 750});  // back 150 px: already half way down, not still up
    Frame();
    EXPECT_EQ(stick.origin(), Vector2(500, 800));
    EXPECT_NEAR(stick.Direction().y, -0.5f, 1e-6f);
}

TEST_F(JoystickTest, ReleaseGivesZeroAndANewPressStartsFromItsOwnPoint) {
    input.QueueMouse({200, 200}, 0, true);
    input.QueueMouse({260, 200});
    Frame();
    EXPECT_TRUE(stick.isPressed());
    input.QueueMouse({260, 200}, 0, false);
    Frame();
    EXPECT_EQ(stick.Direction(), Vector2(0, 0));
    EXPECT_FALSE(stick.isPressed());
    // Released and pressed again within one frame: the new press is the new origin.
    input.QueueMouse({600, 600}, 0, true);
    Frame();
    input.QueueMouse({600, 600}, 0, false);
    input.QueueMouse({900, 900}, 0, true);
    input.QueueMouse({900, 950});
    Frame();
    EXPECT_EQ(stick.origin(), Vector2(900, 900));
    EXPECT_NEAR(stick.Direction().y, 0.5f, 1e-6f);
}

TEST_F(JoystickTest, KeyboardCombinesWasdAndArrowsAsAUnitVector) {
    input.QueueKey(KeyCode::W, true);
    input.QueueKey(KeyCode::RightArrow, true);
    Frame();
    EXPECT_NEAR(stick.Horizontal(), 0.70710677f, 1e-6f);
    EXPECT_NEAR(stick.Vertical(), 0.70710677f, 1e-6f);
    input.QueueKey(KeyCode::UpArrow, true);  // W and Up together are still one unit of up
    input.QueueKey(KeyCode::A, true);        // left cancels right
    Frame();
    EXPECT_NEAR(stick.Horizontal(), 0.0f, 1e-6f);
    EXPECT_NEAR(stick.Vertical(), 1.0f, 1e-6f);
    input.QueueReleaseAll();
    Frame();
    EXPECT_EQ(stick.Direction(), Vector2(0, 0));
}

TEST_F(JoystickTest, ScriptedDirectionOverridesAndIsClamped) {
    input.QueueMouse({0, 0}, 0, true);
    input.QueueMouse({0, 50});
    Frame();
    stick.SetScripted({3, 4});
    EXPECT_NEAR(stick.Horizontal(), 0.6f, 1e-6f);
    EXPECT_NEAR(stick.Vertical(), 0.8f, 1e-6f);
    stick.SetScripted({0.2f, 0});
    Frame();
    EXPECT_NEAR(stick.Horizontal(), 0.2f, 1e-6f);
    stick.ClearScripted();
    Frame();
    EXPECT_NEAR(stick.Vertical(), 0.5f, 1e-6f);
}

TEST_F(JoystickTest, AStickFedThroughInputSteersFromItsFrameOnAndOutranksTheFinger) {
    input.QueueStick({3, 4});
    EXPECT_EQ(stick.Direction(), Vector2(0, 0));  // queued, not yet current
    Frame();
    EXPECT_EQ(stick.Direction(), Vector2(0.6f, 0.8f));  // clamped to length 1, as a finger past the rim
    input.QueueMouse({0, 0}, 0, true);
    input.QueueMouse({0, 50});
    input.QueueKey(KeyCode::A, true);
    input.QueueStick({0.25f, -0.5f});
    Frame();
    EXPECT_EQ(stick.Direction(), Vector2(0.25f, -0.5f));  // a partial deflection is kept as it is
    EXPECT_TRUE(stick.isPressed());                        // the finger is down, but does not steer,
    EXPECT_FALSE(stick.pressSteers());                     // so no stick shows for it
    input.QueueReleaseAll();  // losing focus lets go of what a finger holds, not of the stick
    Frame();
    EXPECT_EQ(stick.Direction(), Vector2(0.25f, -0.5f));
    input.QueueStick({0, 0});
    Frame();
    EXPECT_EQ(stick.Direction(), Vector2(0, 0));
}

// A thumb that lands in a phone's unsafe band (or at a window's edge) steers from where it landed;
// the stick shown for it moves in until its ring is inside the safe area, where it can be reached.
TEST_F(JoystickTest, TheStickShowsInsideTheSafeAreaAndSteersFromThePress) {
    input.SetScreenSize(1000, 2000);
    input.SetSafeAreaInsets({.left = 0, .bottom = 100, .right = 0, .top = 150});
    struct Case {
        Vector2 press, shown;
    } cases[] = {
        {{500, 20}, {500, 215}},    // in the home indicator's band
        {{10, 1000}, {115, 1000}},  // at the edge of the screen
        {{990, 1900}, {885, 1735}}, // under the notch, in the corner
        {{500, 1000}, {500, 1000}}, // in the open: where it was pressed
    };
    for (const Case& c : cases) {
        input.QueueMouse(c.press, 0, true);
        input.QueueMouse(c.press + Vector2{0, 40});
        Frame();
        EXPECT_EQ(stick.origin(), c.press);
        EXPECT_NEAR(stick.Vertical(), 0.4f, 1e-6f);  // steering counts from the press
        const Vector2 shown = stick.ShownOrigin(115.0f);
        EXPECT_NEAR(shown.x, c.shown.x, 1e-3f);
        EXPECT_NEAR(shown.y, c.shown.y, 1e-3f);
        input.QueueMouse(c.press, 0, false);
        Frame();
    }
    // A ring too big for the safe area sits in its middle.
    input.QueueMouse({500, 20}, 0, true);
    Frame();
    EXPECT_EQ(stick.ShownOrigin(5000.0f), Vector2(500, 975));
}

// Cutting a direction to length 1 is not idempotent in single precision: this one came out of a
// cut, is a hair over 1 long, and a second cut moves it by a last bit. A recorded stick is taken as
// it is, so a replay steers exactly as the recorded game did.
TEST_F(JoystickTest, ARecordedStickSteersExactlyAsItWasRecorded) {
    const Vector2 cut{0x1.c2c51p-5f, -0x1.ff396ep-1f};
    ASSERT_GT(cut.sqrMagnitude(), 1.0f);
    input.QueueStick(cut);
    Frame();
    EXPECT_NE(stick.Direction(), cut) << "cut again, it moves: the reason recorded sticks are not";
    input.QueueRecordedStick(cut);
    Frame();
    EXPECT_TRUE(input.stickRecorded());
    EXPECT_EQ(stick.Direction(), cut);
    input.QueueStick({3, 4});  // fed as a script's again: cut as before
    Frame();
    EXPECT_FALSE(input.stickRecorded());
    EXPECT_EQ(stick.Direction(), Vector2(0.6f, 0.8f));
}

TEST_F(JoystickTest, PressOnTheUIDoesNotSteerUntilReleased) {
    TopIsUI ui;
    input.SetPointerFilter(&ui);
    input.QueueMouse({500, 1850}, 0, true);
    input.QueueMouse({500, 1500});  // dragging off the button keeps the press the UI's
    Frame();
    EXPECT_FALSE(stick.isPressed());
    EXPECT_EQ(stick.Direction(), Vector2(0, 0));
    input.QueueMouse({500, 1500}, 0, false);
    input.QueueMouse({500, 500}, 0, true);
    input.QueueMouse({400, 500});
    Frame();
    EXPECT_NEAR(stick.Horizontal(), -1.0f, 1e-6f);
    input.SetPointerFilter(nullptr);
}

TEST_F(JoystickTest, PhysicsStepsSeeTheSameFramesInput) {
    auto& reader = world.CreateObject("reader").AddComponent<FixedReader>();
    reader.stick = &stick;
    Frame();  // start
    input.QueueMouse({100, 100}, 0, true);
    input.QueueMouse({100, 150});
    world.Step(0.02f);  // the fixed step runs before any Update of this frame
    EXPECT_NEAR(reader.seen.y, 0.5f, 1e-6f);
}

TEST_F(JoystickTest, DisabledStickReadsZero) {
    input.QueueMouse({100, 100}, 0, true);
    input.QueueMouse({200, 100});
    Frame();
    stick.SetEnabled(false);
    EXPECT_EQ(stick.Direction(), Vector2(0, 0));
    stick.SetEnabled(true);
    Frame();
    EXPECT_NEAR(stick.Horizontal(), 1.0f, 1e-6f);  // the press still held is picked up again
}
