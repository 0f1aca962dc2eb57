/*
 * Checks how queued key, mouse and touch events become the state that game code reads. Events go
 * in through the world's input object and take effect when the world steps; the static getters
 * then report held buttons, and edges that last for that one frame. Touches share the state of
 * mouse button 0, with one finger at a time as its owner. The last tests cover the screen size and
 * the lookup of key names.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/scene/world.h"

namespace {
struct InputTest : ::testing::Test {
    World world;
    Input& input = world.input();
    // Queued events become current here, so a test queues first, calls this, and then reads.
    void Frame() { world.Step(1.0f / 60.0f); }
};

// Stands in for the UI: whatever lies above y = 1000 counts as covered by it.
class HalfScreenFilter final : public IPointerFilter {
public:
    bool IsPointerOverUI(Vector2 p) const override { return p.y > 1000.0f; }
};
}  // namespace

TEST_F(InputTest, KeyEdgesLastExactlyOneFrame) {
    input.QueueKey(KeyCode::Space, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));  // queued state waits for the next frame
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // The release is queued in the frame after the press was seen, so down, held and up can be
    // told apart one frame at a time.
    input.QueueKey(KeyCode::Space, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, TapWithinOneFrameGivesBothEdgesAndNoHold) {
    // Both edges survive although the button ends the frame up. Each edge keeps its own position,
    // while the pointer ends at the last one queued.
    input.QueueMouse({10, 20}, 0, true);
    input.QueueMouse({30, 40}, 0, false);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(input.pressPosition(0), Vector2(10, 20));
    EXPECT_EQ(input.releasePosition(0), Vector2(30, 40));
    EXPECT_EQ(Input::mousePosition(), Vector2(30, 40));
}

TEST_F(InputTest, RepeatedDownAndStrayUpAreNotEdges) {
    input.QueueMouse({0, 0}, 1, false);  // never pressed
    input.QueueKey(KeyCode::W, true);
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonUp(1));
    // The key is already down, so a second down changes nothing: still held, but no new edge.
    input.QueueKey(KeyCode::W, true);  // key repeat from the window system
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
}

TEST_F(InputTest, OutOfRangeButtonsAndKeysReadAsIdle) {
    // Indexes on both sides of the valid range must be dropped when queued and read as false when
    // asked for. The anyKeyDown check at the end shows that none of them left a mark elsewhere.
    input.QueueMouse({1, 1}, 7, true);
    input.QueueMouse({1, 1}, -1, true);
    input.QueueKey(KeyCode::None, true);
    input.QueueKey(static_cast<KeyCode>(250), true);
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(250)));
    EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(InputTest, TouchIsThePrimaryButton) {
    input.QueueTouch({100, 200}, TouchPhase::Began);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    input.QueueTouch({150, 260}, TouchPhase::Moved);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(150, 260));
    // A cancelled touch counts as a release, or the button would stay held with no finger on the
    // screen.
    input.QueueTouch({150, 260}, TouchPhase::Canceled);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

// Two thumbs on a phone: the one that came down first is the pointer (and so the stick) until it
// lifts; the other neither moves it nor lets it go, and is not the pointer after it either.
TEST_F(InputTest, TheFirstFingerDownOwnsThePointer) {
    // The first argument identifies the finger. Finger 7 comes down first and owns the pointer, so
    // the press position stays at its (100, 200) although finger 3 is queued later in the same
    // frame.
    input.QueueTouch(7, {100, 200}, TouchPhase::Began);
    input.QueueTouch(3, {900, 900}, TouchPhase::Began);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(input.pressPosition(0), Vector2(100, 200));

    input.QueueTouch(3, {950, 950}, TouchPhase::Moved);
    input.QueueTouch(7, {130, 260}, TouchPhase::Moved);
    input.QueueTouch(3, {950, 950}, TouchPhase::Ended);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(130, 260));

    input.QueueTouch(7, {140, 270}, TouchPhase::Ended);
    // Unlike the getters, touchHeld answers at once: it is already false before the frame that
    // reports the release.
    EXPECT_FALSE(input.touchHeld());
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(input.releasePosition(0), Vector2(140, 270));

    // A finger still down from before is nobody's; the next one to come down takes over.
    input.QueueTouch(3, {10, 10}, TouchPhase::Moved);
    input.QueueTouch(5, {400, 500}, TouchPhase::Began);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(input.pressPosition(0), Vector2(400, 500));

    // Losing focus lets go of the owner too: its later lift is a stray.
    input.QueueReleaseAll();
    // Finger 5 lost the pointer in the release above. If its cancel still counted, it could end
    // the press that finger 8 starts next.
    input.QueueTouch(5, {400, 500}, TouchPhase::Canceled);
    input.QueueTouch(8, {600, 700}, TouchPhase::Began);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(input.pressPosition(0), Vector2(600, 700));
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverythingHeld) {
    input.QueueKey(KeyCode::LeftArrow, true);
    input.QueueMouse({5, 5}, 1, true);
    Frame();
    // The key and the button go up through the normal queue, so code waiting for an up edge still
    // sees one in the next frame.
    input.QueueReleaseAll();
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, PressesRememberWhetherTheyLandedOnTheUI) {
    HalfScreenFilter filter;
    input.SetPointerFilter(&filter);
    input.QueueMouse({10, 1500}, 0, true);
    Frame();
    EXPECT_TRUE(input.pressStartedOverUI(0));
    // Release and new press share a frame. The flag must follow the second press, at y = 100 and
    // off the UI, and not keep the answer from the first.
    input.QueueMouse({10, 100}, 0, false);
    input.QueueMouse({10, 100}, 0, true);
    Frame();
    EXPECT_FALSE(input.pressStartedOverUI(0));
    // The filter is a local that ends before the fixture's world does, so the input must drop its
    // pointer first.
    input.SetPointerFilter(nullptr);
}

TEST_F(InputTest, ScreenSizeComesFromTheWorldInput) {
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    input.SetScreenSize(1080, 2340);
    // A size that is not positive leaves the last good one in place, which also keeps the aspect's
    // divisor above zero.
    input.SetScreenSize(0, -5);  // ignored
    EXPECT_EQ(Screen::height(), 2340);
    EXPECT_NEAR(Screen::aspect(), 1080.0f / 2340.0f, 1e-6f);
}

TEST(KeyCodeNames, RoundTripAndUnknown) {
    for (int i = 1; i < kKeyCodeCount; ++i) {
        // Reset for each code, so a lookup that leaves the output untouched cannot pass with the
        // previous key.
        KeyCode k = KeyCode::None;
        ASSERT_TRUE(KeyCodeFromName(KeyCodeName(static_cast<KeyCode>(i)), k)) << i;
        EXPECT_EQ(static_cast<int>(k), i);
    }
    KeyCode k = KeyCode::Q;
    // Lower case is accepted, but the whole name must match: "Spacebar" fails although it begins
    // with a valid name.
    EXPECT_TRUE(KeyCodeFromName("space", k));
    EXPECT_EQ(k, KeyCode::Space);
    EXPECT_FALSE(KeyCodeFromName("Spacebar", k));
    EXPECT_FALSE(KeyCodeFromName("", k));
    EXPECT_TRUE(KeyCodeFromName("f", k));  // a whole name, not the prefix of F1
    EXPECT_EQ(k, KeyCode::F);
    // A code without a name gives the text "None" and not a null pointer, so the result can be
    // printed directly.
    EXPECT_STREQ(KeyCodeName(static_cast<KeyCode>(200)), "None");
}
