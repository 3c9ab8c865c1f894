/*
 * Runs queued input events through engine frames and checks what game code reads back. A test adds
 * events through InputQueue, calls the fixture's Step to run one or more frames, then reads the
 * result through the static Input getters, so each check describes the frame just stepped. Down
 * and up states, typed text and scroll last for a single frame, while held keys and touches
 * persist until released. Bad names or indices do not throw; they yield a neutral value and a log
 * entry, which tests look up with log().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class InputTest : public testsupport::EngineTest {};

TEST_F(InputTest, KeyDownAndUpLastExactlyOneFrame) {
    InputQueue::PressKey(KeyCode::Space);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));  // nothing changes before the frame starts
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    // No new event is queued here, so this frame shows the difference between the two getters: the
    // down edge is gone while the key still counts as held.
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
    InputQueue::ReleaseKey(KeyCode::Space);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, PressAndReleaseQueuedTogetherAreSeenOnSeparateFrames) {
    // A tap is a press plus a release, and one key changes state at most once per frame. Escape
    // therefore goes down, up and down again on frames 1, 2 and 3, while Return goes down and up
    // on frames 1 and 2.
    InputQueue::TapKey(KeyCode::Escape);
    InputQueue::PressKey(KeyCode::Escape);  // waits behind the release
    InputQueue::TapKey(KeyCode::Return);    // another key is not held up
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // Escape has the longest sequence, three changes, so three frames are enough to drain the
    // queue.
    EXPECT_EQ(InputQueue::pendingCount(), 0u);
}

TEST_F(InputTest, TouchPhasesOverFrames) {
    struct Expect {
        int count;
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    };
    InputQueue::BeginTouch(3, {100, 200});
    Step();
    std::vector<Expect> seen;
    // ASSERT_EQ returns only from the lambda, not from the test. A frame with the wrong touch
    // count adds no entry to seen, which the size check further down then reports.
    auto look = [&] {
        ASSERT_EQ(Input::touchCount(), 1);
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 3);
        seen.push_back({Input::touchCount(), t.phase, t.position, t.deltaPosition});
    };
    look();
    Step();
    look();
    // Two moves in one frame merge into a single Moved phase. The delta is measured from the
    // previous frame's position, not from the first move: 130 - 100 = 30 and 180 - 200 = -20.
    InputQueue::MoveTouch(3, {110, 190});
    InputQueue::MoveTouch(3, {130, 180});
    Step();
    look();
    // The ended touch is still listed for one frame, at its last position with a zero delta, and
    // is dropped on the frame after.
    InputQueue::EndTouch(3);
    Step();
    look();
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    const std::vector<Expect> want = {
        {1, TouchPhase::Began, {100, 200}, {0, 0}},
        {1, TouchPhase::Stationary, {100, 200}, {0, 0}},
        {1, TouchPhase::Moved, {130, 180}, {30, -20}},
        {1, TouchPhase::Ended, {130, 180}, {0, 0}},
    };
    // Must stop the test on a mismatch, because the loop indexes seen by the size of want.
    ASSERT_EQ(seen.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(seen[i].phase, want[i].phase) << "frame " << i;
        EXPECT_EQ(seen[i].position, want[i].position) << "frame " << i;
        EXPECT_EQ(seen[i].delta, want[i].delta) << "frame " << i;
    }
}

TEST_F(InputTest, TapBeginsAndEndsOnConsecutiveFramesAndDrivesTheMouse) {
    InputQueue::Tap(0, {540, 960});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The touch also acts as mouse button 0, going down and up on the same frames as the touch
    // phases.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(540, 960, 0));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    // With simulation off, a new touch no longer presses mouse button 0, unlike the tap above.
    Input::SetSimulateMouseWithTouches(false);
    InputQueue::BeginTouch(1, {10, 10});
    Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, SecondFingerAndBadIndices) {
    InputQueue::BeginTouch(0, {1, 1});
    InputQueue::BeginTouch(1, {2, 2});
    Step();
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // Only indices 0 and 1 exist here; an index past them logs an error instead of ending the
    // test.
    Input::GetTouch(5);
    EXPECT_TRUE(log().Contains(LogType::Error, "out of bounds"));
    // Finger 1 was at (2, 2), so a second begin counts as a move to (5, 5) and leaves a warning in
    // the log.
    InputQueue::BeginTouch(1, {5, 5});  // already down: moves
    Step();
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_TRUE(log().Contains(LogType::Warning, "already down"));
}

TEST_F(InputTest, MouseButtonsPositionAndScroll) {
    InputQueue::ClickMouse(1, {30, 40});
    InputQueue::ScrollMouse({0, 2});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // Mouse buttons can be read as keys too: button 1 is KeyCode::Mouse1.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(30, 40, 0));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2));
    // The axis is not in pixels: the jump to x = 30 reads as 3, and the next frame, without
    // movement, reads 0.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    // An invalid button reads as not pressed and logs an error that names the number.
    EXPECT_FALSE(Input::GetMouseButton(9));
    EXPECT_TRUE(log().Contains(LogType::Error, "mouse button 9"));
}

TEST_F(InputTest, KeyboardAxesAreSmoothedAndRawAxesJump) {
    InputQueue::PressKey(KeyCode::RightArrow);
    // One frame of 0.1 s moves the smoothed axis by 0.3, a rate of 3 per second, while the raw
    // axis is at 1 at once.
    Step(1, 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
    // Five more frames would reach 0.3 + 5 * 0.3 = 1.8, so this also checks the limit at 1.
    Step(5, 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // Both events concern different keys and land in the same frame. The smoothed value restarts
    // from 0 when the direction flips, giving -0.3; easing down from 1 would give 0.7.
    InputQueue::ReleaseKey(KeyCode::RightArrow);
    InputQueue::PressKey(KeyCode::A);
    Step(1, 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);  // snaps through 0
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, SetAxisValuesWinAndUnknownAxesAreReported) {
    // Values set this way are returned as they are, without smoothing, even for an axis that keys
    // can drive.
    InputQueue::SetAxis("LookHorizontal", 0.5f);
    InputQueue::SetAxis("Vertical", -0.25f);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("LookHorizontal"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -0.25f);
    // A cleared axis falls back to 0 and still counts as known, so no error is logged.
    InputQueue::ClearAxis("LookHorizontal");
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("LookHorizontal"), 0.0f);
    EXPECT_FALSE(log().Contains(LogType::Error, "LookHorizontal"));

    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_TRUE(log().Contains(LogType::Error, "Input Axis Throttle is not setup."));
    // Setting the axis also makes the unknown name usable as a button, with a down edge on the
    // first frame.
    InputQueue::SetAxis("Throttle", 1.0f);
    Step();
    EXPECT_TRUE(Input::GetButtonDown("Throttle"));
    EXPECT_TRUE(Input::GetButton("Throttle"));
}

TEST_F(InputTest, ButtonsKeyNamesAndTypedText) {
    InputQueue::PressKey(KeyCode::Space);
    InputQueue::TypeText("ok");
    Step();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetKey("space"));
    EXPECT_EQ(Input::inputString(), "ok");
    Step();
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_FALSE(Input::GetKey("warp"));
    EXPECT_TRUE(log().Contains(LogType::Error, "warp"));

    struct Case {
        const char* name;
        KeyCode key;
    };
    // Names are matched to codes by exact entries such as "[3]" for the keypad; a name with no
    // key, such as "f13", gives KeyCode::None.
    const Case cases[] = {{"a", KeyCode::A},
                          {"7", KeyCode::Alpha7},
                          {"escape", KeyCode::Escape},
                          {"up", KeyCode::UpArrow},
                          {"left shift", KeyCode::LeftShift},
                          {"f12", KeyCode::F12},
                          {"[3]", KeyCode::Keypad3},
                          {"mouse 2", KeyCode::Mouse2},
                          {"f13", KeyCode::None},
                          {"", KeyCode::None}};
    for (const Case& c : cases) EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
}

TEST_F(InputTest, ANewEngineStartsWithNothingPressed) {
    InputQueue::PressKey(KeyCode::W);
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    {
        // While this engine exists, the static getters read its state, where W is up. Leaving the
        // block destroys it and the first engine's held W is visible again.
        Engine other;
        EXPECT_FALSE(Input::GetKey(KeyCode::W));
        other.Step(0.1f);
        EXPECT_FALSE(Input::GetKey(KeyCode::W));
    }
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
}

}  // namespace
