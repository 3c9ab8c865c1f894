/*
 * Drives the viewport controller frame by frame with queued touches and checks what it does to the
 * finger state, bullet time, the fighter's or runner's target and the camera. A touch goes into
 * the static input queue, Step() reads it, and UpdateState() then acts on it with the frame's
 * delta time; this order matters, since an update before the step would not see the touch. The
 * host's flags decide what the controller may do. Tests of the time scale and the camera mostly
 * skip the input and call the single update methods directly. The runner tests add a recording
 * actor on the same fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "FighterTestSupport.h"
#include "ViewportTestSupport.h"
#include "battle/actors/ActorObject.h"
#include "battle/actors/UltimateSkillData.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::InputQueue;
using engine::Vector2;
using engine::Vector3;
using namespace viewport_test;

// A runner that records the targets it is steered to.
class RecordingActor : public ActorObject {
    ENGINE_COMPONENT(RecordingActor)
public:
    // Notes the target and moves nothing, so the runner stays where a test puts it as far as
    // steering is concerned.
    void UpdateRunning(const Vector3& target, float) override { targets.push_back(target); }
    std::vector<Vector3> targets;
    BOOST_DESCRIBE_CLASS(RecordingActor, (ActorObject), (), (), ())
};

// Screen points of the 540 x 1080 screen and where the rig's camera sees them on the battle plane.
const Vector2 kCentre{270.0f, 540.0f};     // (0, 0, 0)
// 54 pixels right of the middle is 54 / 270 = 0.2 of the half-width, and 0.2 x 4.082483 =
// 0.816497.
const Vector2 kRightBit{324.0f, 540.0f};   // (0.816497, 0, 0)
const Vector2 kRightEdge{540.0f, 540.0f};  // (4.082483, 0, 0)
const Vector2 kBottom{270.0f, 0.0f};       // (0, 0, -7.320508)
// Screen y counts up from the bottom, so 100 falls in the middle of the bar, which covers 0 to
// 200.
const Vector2 kOverUI{270.0f, 100.0f};     // a button bar along the bottom of the screen

// Starts each test in flight, with the viewport initialised without a stage setting and steering
// the fighter from the base fixture. There is no UI until a test calls AddUI().
class BattleViewportSteeringTest : public actors_test::FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        rig = MakeRig();
        Init(rig, &vhost);
        vp().SetPlayer(fighter);
    }
    BattleViewportController& vp() { return *rig.viewport; }

    // A bar of buttons over the bottom 200 pixels of the screen.
    void AddUI() {
        // Needed for a touch to count as over the UI at all; without an event system the same
        // screen point steers.
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject* bar = engine::GameObject::Create("Bar");
        auto* rt = bar->AddComponent<engine::RectTransform>();
        rt->SetParent(canvas->transform(), false);
        rt->SetSizeDelta({540.0f, 200.0f});
        // Measured from the middle of the 1080 high screen: 540 - 440 = 100 is the bar's centre,
        // and its height of 200 makes it cover 0 to 200.
        rt->SetAnchoredPosition({0.0f, -440.0f});
        bar->AddComponent<engine::Image>();
    }
    // One frame: the queued input is read, then the stage hands the frame to the viewport.
    void Frame() {
        // The step also sets the delta time that the next line passes on, already scaled by the
        // current time scale.
        Step();
        vp().UpdateState(engine::Time::deltaTime());
    }
    // The fighter is handed a pointer to the fixture's own data, which therefore outlives the
    // call. The long duration keeps the ultimate running through the remaining beats of a
    // sequence.
    void ReleaseUltimate() {
        ultimate.def.id = static_cast<UltimateSkillId>(3);  // no pattern of its own to check
        ultimate.duration = 100.0f;
        // A failed assertion leaves this helper only; the calling test carries on.
        ASSERT_TRUE(fighter->ReleaseUltimateSkill(&ultimate));
    }

    ViewportHost vhost{kBattleId};
    ViewportRig rig;
    UltimateSkillData ultimate;
};

// -- the finger and bullet time ----------------------------------------------------------------------

enum class Act { None, Begin, BeginOverUI, Move, Hold, End, Cancel, EnterFlag, Ultimate, NoSwitch };
// One action, then the state expected after the frame that follows it: a finger steering, a touch
// begun over the UI, and bullet time.
struct Beat {
    Act act;
    bool down, onUI, slow;
};
struct Sequence {
    const char* name;
    bool battling;
    std::vector<Beat> beats;
};

// Bullet time follows changes of the finger: a lift switches it on and a press switches it off. It
// needs a fight, a host that allows switching and no ultimate in progress. A touch begun over the
// UI is not a press, so inputDown stays false and bullet time stays as it was until that touch
// ends and a new one begins elsewhere.
TEST_F(BattleViewportSteeringTest, TouchSequencesDecideTheFingerAndBulletTime) {
    const std::vector<Sequence> sequences = {
        {"a lift after the first press brings bullet time, a press ends it",
         true,
         {{Act::Begin, true, false, false},
          {Act::Hold, true, false, false},
          {Act::Move, true, false, false},
          {Act::End, false, false, true},
          {Act::None, false, false, true},
          {Act::Begin, true, false, false}}},
        {"before the first press nothing switches",
         true,
         {{Act::None, false, false, false}, {Act::None, false, false, false}}},
        {"a touch begun over the UI never steers nor ends bullet time",
         true,
         {{Act::Begin, true, false, false},
          {Act::End, false, false, true},
          {Act::BeginOverUI, false, true, true},
          {Act::Move, false, true, true},
          {Act::Hold, false, true, true},
          {Act::End, false, false, true},
          {Act::Begin, true, false, false}}},
        {"a cancelled touch counts as lifted",
         true,
         {{Act::Begin, true, false, false}, {Act::Cancel, false, false, true}}},
        // The stage sets the flag and ends bullet time as the fighter enters.
        {"after entering, a lifted finger waits for the next press",
         true,
         {{Act::Begin, true, false, false},
          {Act::End, false, false, true},
          {Act::EnterFlag, false, false, false},
          {Act::None, false, false, false},
          {Act::Begin, true, false, false},
          {Act::End, false, false, true}}},
        {"the ultimate keeps bullet time off whatever the finger does",
         true,
         {{Act::Begin, true, false, false},
          {Act::End, false, false, true},
          {Act::Ultimate, false, false, false},
          {Act::Begin, true, false, false},
          {Act::End, false, false, false}}},
        {"a stage that forbids switching keeps what it had",
         true,
         {{Act::Begin, true, false, false},
          {Act::End, false, false, true},
          {Act::NoSwitch, false, false, true},
          {Act::Begin, true, false, true},
          {Act::End, false, false, true}}},
        {"outside a fight the finger is followed but never switches",
         false,
         {{Act::Begin, true, false, false}, {Act::End, false, false, false}}},
    };
    AddUI();
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.name);
        // A fresh controller for each sequence: the first-change rule counts from creation.
        rig.viewport = engine::GameObject::Create("Stage")->AddComponent<BattleViewportController>();
        // The new controller knows neither host nor fighter, so both are given again before its
        // first frame.
        Init(rig, &vhost);
        vp().SetPlayer(fighter);
        vhost.battling = s.battling;
        // A sequence may have left this false, and the next would then never switch.
        vhost.canSwitch = true;
        int beat = 0;
        for (const Beat& b : s.beats) {
            SCOPED_TRACE(beat++);
            switch (b.act) {
                case Act::Begin:
                    InputQueue::BeginTouch(0, kCentre);
                    break;
                case Act::BeginOverUI:
                    InputQueue::BeginTouch(0, kOverUI);
                    break;
                case Act::Move:
                    InputQueue::MoveTouch(0, kRightBit);
                    break;
                case Act::End:
                    InputQueue::EndTouch(0);
                    break;
                case Act::Cancel:
                    InputQueue::CancelTouch(0);
                    break;
                case Act::EnterFlag:
                    // Both calls are made together, as on entering. With the flag set, the finger
                    // being up does not bring bullet time back on the next frame; the next press
                    // and lift do.
                    vp().initEnterBattleFlag = true;
                    vp().SetIsSlow(false);
                    break;
                case Act::Ultimate:
                    ReleaseUltimate();
                    break;
                case Act::NoSwitch:
                    vhost.canSwitch = false;
                    break;
                case Act::None:
                // Nothing is queued for either: a finger that is down stays down and a lifted one
                // stays lifted. The two names only make the sequences readable.
                case Act::Hold:
                    break;
            }
            Frame();
            EXPECT_EQ(vp().inputDown, b.down);
            EXPECT_EQ(vp().touchBeganOnUI, b.onUI);
            EXPECT_EQ(vp().isSlow, b.slow);
        }
        // The input queue is shared by all sequences, and some end with the finger still down. It
        // is lifted and two frames are run, so that no old touch reaches the next controller.
        InputQueue::EndTouch(0);
        Frame();
        Frame();
        // The fighter is shared too. An ultimate still running would hold bullet time off in the
        // next sequence, which expects it after the lift.
        fighter->Clear();
    }
}

TEST_F(BattleViewportSteeringTest, WithoutAnEventSystemNoTouchIsOverTheUI) {
    InputQueue::BeginTouch(0, kOverUI);
    Frame();
    EXPECT_FALSE(vp().IsTouchOverUI());
    EXPECT_TRUE(vp().inputDown);
}

// Four calls give two announcements: the first false matches the starting state and the second
// true repeats the first.
TEST_F(BattleViewportSteeringTest, BulletTimeIsAnnouncedOnlyWhenItSwitches) {
    std::vector<bool> heard;
    vp().onTimescaleStateChanged.AddListener(
        engine::Delegate<void(bool)>([&heard](bool v) { heard.push_back(v); }));
    vp().SetIsSlow(false);
    vp().SetIsSlow(true);
    vp().SetIsSlow(true);
    vp().SetIsSlow(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

// -- steering the fighter ----------------------------------------------------------------------------

TEST_F(BattleViewportSteeringTest, TheFighterIsSteeredFingerRelativelyInsideTheArea) {
    struct Case {
        const char* name;
        Vector3 fighterAt;
        std::optional<Vector2> moveTo;
        Vector3 target;
    };
    // The target is the fighter's position at the press plus the finger's travel on the battle
    // plane, then clamped to the area. The finger going from the centre to the right bit travels
    // 0.816497, so 1 becomes 1.816497. On the bottom row, -7 - 7.32 = -14.32 is brought back to
    // the edge at -7.3205.
    const Case cases[] = {
        {"held still: the target is where the fighter was at the press",
         {1.0f, 0.0f, 2.0f},
         std::nullopt,
         {1.0f, 0.0f, 2.0f}},
        {"moved: the target moves with the finger", {1.0f, 0.0f, 2.0f}, kRightBit, {1.816497f, 0.0f, 2.0f}},
        // 3 + 4.082 lies beyond the right edge, 5.052 + 0.204 x 2 at that depth.
        {"past the side: onto the edge at that depth",
         {3.0f, 0.0f, 2.0f},
         kRightEdge,
         {5.460731f, 0.0f, 2.0f}},
        {"past the bottom: onto the bottom edge", {0.0f, 0.0f, -7.0f}, kBottom, {0.0f, 0.0f, -7.320508f}},
    };
    vhost.canMoveCamera = false;  // the camera stays, so screen points keep their battle-plane points
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Placed before the press, because the offset between finger and fighter is taken when the
        // touch begins.
        fighter->transform()->SetPosition(c.fighterAt);
        InputQueue::BeginTouch(0, kCentre);
        Frame();
        ExpectNear(vp().playerTargetPos, c.fighterAt);
        if (c.moveTo) {
            InputQueue::MoveTouch(0, *c.moveTo);
            Frame();
        }
        Frame();  // the finger stays: the target stays
        ExpectNear(vp().playerTargetPos, c.target);

        // Lifted, the fighter is sent to where it is and keeps flying there.
        InputQueue::EndTouch(0);
        // A frame taken apart: the step may move the fighter, so its position is read between the
        // step and the update that uses it as the new target.
        Step();
        const Vector3 atRelease = fighter->transform()->position();
        vp().UpdateState(engine::Time::deltaTime());
        EXPECT_FALSE(vp().inputDown);
        ExpectNear(vp().playerTargetPos, atRelease);
        // With the offset cleared, the next press measures afresh and the fighter does not jump to
        // the finger.
        EXPECT_EQ(vp().playerOffset, Vector3::zero());
        // A further frame without a touch keeps the target of the release and does not take the
        // fighter's position again.
        Frame();
        ExpectNear(vp().playerTargetPos, atRelease);
    }
}

TEST_F(BattleViewportSteeringTest, ATouchCountsAsMovedOnceItLeavesItsStartingPoint) {
    InputQueue::BeginTouch(0, kCentre);
    Frame();
    EXPECT_FALSE(vp().isStartMove());
    InputQueue::MoveTouch(0, kCentre + Vector2(0.1f, 0.1f));
    Frame();
    EXPECT_FALSE(vp().isStartMove());
    InputQueue::MoveTouch(0, kCentre + Vector2(0.2f, 0.0f));
    Frame();
    EXPECT_TRUE(vp().isStartMove());
    InputQueue::MoveTouch(0, kCentre);
    Frame();
    EXPECT_TRUE(vp().isStartMove());  // latched until the release
    InputQueue::EndTouch(0);
    Frame();
    EXPECT_FALSE(vp().isStartMove());
}

// -- the time scale ----------------------------------------------------------------------------------

TEST_F(BattleViewportSteeringTest, BulletTimeRampsDownAndUpOnScaledTime) {
    // Down: each step takes twice the step's scaled time off, to 0.1 and no further.
    vp().SetIsSlow(true);
    float realTime = 0.0f;
    float expected = 1.0f;
    while (vp().currTimeScale > BattleViewportController::kSlowTimeScale) {
        // The step is shortened by the scale that the last update set, as the engine's own delta
        // time would be, so the ramp slows itself down as it falls.
        const float dt = kFrame * engine::Time::timeScale();
        vp().UpdateTimeScale(dt);
        expected = std::max(0.1f, expected - 2.0f * dt);
        ASSERT_FLOAT_EQ(vp().currTimeScale, expected);
        ASSERT_FLOAT_EQ(engine::Time::timeScale(), expected);
        realTime += kFrame;
        // Ends the loop with a failure if the ramp stalls, which would otherwise hang the test.
        ASSERT_LT(realTime, 2.0f);
    }
    // Taking off twice the scaled time makes the scale fall as exp(-2t) in real time. It reaches
    // 0.1 at ln 10 / 2 = 1.151 seconds, and the tolerance covers the coarse frames.
    EXPECT_NEAR(realTime, std::log(10.0f) / 2.0f, 0.05f);
    vp().UpdateTimeScale(kFrame * 0.1f);
    EXPECT_FLOAT_EQ(vp().currTimeScale, 0.1f);

    // Up again to the working scale.
    vp().SetIsSlow(false);
    realTime = 0.0f;
    while (vp().currTimeScale < vp().workTimeScale) {
        vp().UpdateTimeScale(kFrame * engine::Time::timeScale());
        realTime += kFrame;
        ASSERT_LT(realTime, 2.0f);
    }
    // Rising from 0.1 at the same rate also takes ln 10 / 2, since growth too is in proportion to
    // the scale.
    EXPECT_NEAR(realTime, std::log(10.0f) / 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    // Outside the fight's state the working scale holds at once, bullet time or not; back in it the ramp
    // starts again from the working scale.
    vp().SetIsSlow(true);
    // From 1, a step of 0.2 takes off twice that and leaves 0.6.
    vp().UpdateTimeScale(0.2f);
    EXPECT_FLOAT_EQ(vp().currTimeScale, 0.6f);
    vhost.state = StageState::WaveClearing;
    vp().UpdateTimeScale(0.2f);
    EXPECT_FLOAT_EQ(vp().currTimeScale, 1.0f);
    // The working scale overrides the ramp without ending bullet time, so the flag is still set
    // when the fight resumes.
    EXPECT_TRUE(vp().isSlow);
    vhost.state = StageState::Normal;
    // 1 - 2 x 0.1 = 0.8. Resuming from the earlier 0.6 would have given 0.4.
    vp().UpdateTimeScale(0.1f);
    EXPECT_FLOAT_EQ(vp().currTimeScale, 0.8f);

    // A scale above the working one (the console lowered it) snaps down; below 0.1 snaps up.
    vp().workTimeScale = 0.5f;
    vp().SetIsSlow(false);
    vp().UpdateTimeScale(0.01f);
    EXPECT_FLOAT_EQ(vp().currTimeScale, 0.5f);
    vp().currTimeScale = 0.05f;
    vp().SetIsSlow(true);
    vp().UpdateTimeScale(0.01f);
    EXPECT_FLOAT_EQ(vp().currTimeScale, 0.1f);

    // The reset goes to the working scale, 0.5 here, and not to full speed.
    vp().ResetTimeScale();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}

// -- the camera --------------------------------------------------------------------------------------

TEST_F(BattleViewportSteeringTest, TheFlightCameraSlidesWithTheFighterWithinItsTravel) {
    BattleViewportSetting jump;
    // Without smoothing, one call puts the camera on its target, so exact positions can be
    // compared.
    jump.useSmooth = false;
    vp().SetWorkSetting(&jump);
    struct Case {
        float fighterX, cameraX;
    };
    // At depth 0 the fighter may use -5.052 .. 5.052; the camera travels 0.97 each way.
    const Case cases[] = {{0.0f, 0.0f}, {5.052483f, 0.97f}, {-9.0f, -0.97f}, {2.526241f, 0.485f}};
    for (const Case& c : cases) {
        fighter->transform()->SetPosition({c.fighterX, 0.0f, 0.0f});
        // The camera's x is the fighter's share of its own range times the travel: 2.526 / 5.052 x
        // 0.97 = 0.485. At -9 the fighter is outside its range, so the share is held at -1 and the
        // camera stops at -0.97.
        vp().UpdateBattlingStateCameraPos();
        ExpectNear(rig.camera->transform()->position(), {c.cameraX, 10.0f, -10.0f});
    }

    // Smoothed, the camera moves towards its target without passing it.
    BattleViewportSetting smooth;
    vp().SetWorkSetting(&smooth);
    rig.camera->transform()->SetPosition(kCameraPos);
    fighter->transform()->SetPosition({5.052483f, 0.0f, 0.0f});
    // The camera update is given no time step of its own, so a frame is run first.
    Step();
    vp().UpdateBattlingStateCameraPos();
    const float x = rig.camera->transform()->position().x;
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 0.97f);

    // A battle that holds the camera still leaves it alone, shake included.
    const Vector3 before = rig.camera->transform()->position();
    vhost.canMoveCamera = false;
    // A shake is started so that it would show: neither it nor the fighter, still off to the
    // right, may move the camera.
    rig.shake->Play(1.0f, CameraShakeLevel::Light);
    Frame();
    EXPECT_EQ(rig.camera->transform()->position(), before);
    EXPECT_FALSE(rig.shake->IsDone());
}

// -- the runner --------------------------------------------------------------------------------------

class BattleViewportRunnerTest : public BattleViewportSteeringTest {
protected:
    // The runner's initial x of 0 and its present x of 0.2 differ on purpose, so a test can tell
    // which one was used. The position is set before SetActor(), which captures it as the first
    // target.
    void SetUp() override {
        BattleViewportSteeringTest::SetUp();
        vhost.ToParkour();
        runner = battle_test::UnitWithOnePart<RecordingActor>("Runner");
        runner->SetInitPos({0.0f, -9.9f, 2.4f});
        runner->transform()->SetPosition({0.2f, -9.9f, 2.4f});
        vp().SetActor(runner);
    }
    RecordingActor* runner = nullptr;
};

TEST_F(BattleViewportRunnerTest, TheRunnerIsSteeredSidewaysWithinItsTrack) {
    EXPECT_EQ(vp().actorTargetPos, Vector3(0.2f, -9.9f, 2.4f));
    EXPECT_EQ(vp().capturedActorPos, Vector3(0.2f, -9.9f, 2.4f));
    struct Case {
        float touchX, targetX;
    };
    // The touch's column on the screen's bottom row, met on the runner's own plane.
    const Case cases[] = {{270.0f, 0.0f}, {280.0f, 0.190798f}, {540.0f, 0.5f}, {0.0f, -0.5f}};
    InputQueue::BeginTouch(0, {270.0f, 700.0f});
    Frame();
    // The bottom row meets the runner's plane with a half-width of about 5.15, so 10 pixels off
    // the middle are 10 / 270 x 5.15 = 0.19. The screen's sides would lie far off the track and
    // are cut to its half-width of 0.5. Depth and height stay the runner's own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.touchX);
        InputQueue::MoveTouch(0, {c.touchX, 300.0f + c.touchX});  // the touch's height plays no part
        Frame();
        ExpectNear(vp().actorTargetPos, {c.targetX, -9.9f, 2.4f});
        ASSERT_FALSE(runner->targets.empty());
        ExpectNear(runner->targets.back(), vp().actorTargetPos);
    }
    // A plane facing up satisfies y + distance = 0, so the runner's height of -9.9 gives a
    // distance of 9.9.
    EXPECT_EQ(vp().parkourPlane.distance, 9.9f);
    // Lifted, the runner is sent to where it is.
    runner->transform()->SetPosition({-0.3f, -9.9f, 2.4f});
    InputQueue::EndTouch(0);
    Frame();
    // The runner was set at -0.3 while the last steered target was -0.5, so this shows that the
    // release takes the runner's place and not the finger's.
    EXPECT_EQ(vp().actorTargetPos, Vector3(-0.3f, -9.9f, 2.4f));
}

TEST_F(BattleViewportRunnerTest, TheParkourCameraFollowsByTheRunnerState) {
    fighter->SetFlyingState(FlyingState::Parkour);
    BattleViewportSetting jump;
    jump.useSmooth = false;
    vp().SetWorkSetting(&jump);
    engine::Transform* cam = rig.camera->transform();
    using State = ActorObject::ActorState;

    // Following: the parkour pose moved with the runner, sideways in proportion within the camera's travel.
    struct Follow {
        State state;
        float runnerX;
        std::optional<float> cameraX;  // none: the camera stays
    };
    // The runner's track reaches 0.5 and the parkour camera travels 0.4, so -0.25 gives -0.2. The
    // runner stands at z = 3.4, 1 ahead of its initial 2.4, which moves the pose's z from -5 to
    // -4; its height stays 2.
    const Follow follows[] = {{State::Normal, 0.5f, 0.4f},
                              {State::EnterTerminal, -0.25f, -0.2f},
                              {State::Upstairs, 0.0f, 0.0f},
                              {State::Fall, 0.5f, std::nullopt},
                              {State::EnterPortal, 0.5f, std::nullopt}};
    for (const Follow& f : follows) {
        SCOPED_TRACE(static_cast<int>(f.state));
        // Parked far from any follow position, so a camera that stays can be told from one that
        // follows.
        cam->SetPosition({9.0f, 9.0f, 9.0f});
        runner->SetActorState(f.state);
        runner->transform()->SetPosition({f.runnerX, -9.9f, 3.4f});
        vp().UpdateParkouringStateCameraTrans(kFrame);
        if (f.cameraX)
            ExpectNear(cam->position(), {*f.cameraX, 2.0f, -4.0f});
        else
            EXPECT_EQ(cam->position(), Vector3(9.0f, 9.0f, 9.0f));
    }

    // Rebirth keeps the pose's offset from the runner, unlimited.
    runner->SetActorState(State::Rebirth);
    // At x = 3 the runner is well off its track; following in proportion would have stopped the
    // camera at 0.4.
    runner->transform()->SetPosition({3.0f, -9.9f, 3.4f});
    vp().UpdateParkouringStateCameraTrans(kFrame);
    ExpectNear(cam->position(), {3.0f, 2.0f, -4.0f});

    // Smoothed, only x eases; its speed is bounded by the runner's own.
    BattleViewportSetting smooth;
    vp().SetWorkSetting(&smooth);
    runner->SetActorState(State::Normal);
    runner->transform()->SetPosition({0.5f, -9.9f, 3.4f});
    cam->SetPosition({0.0f, 0.0f, 0.0f});
    Step();
    vp().UpdateParkouringStateCameraTrans(kFrame);
    EXPECT_GT(cam->position().x, 0.0f);
    // In one frame the camera may go no further sideways than the runner could run; the small
    // extra allows for rounding.
    EXPECT_LE(cam->position().x, runner->MoveSpeed() * kFrame + 1e-5f);
    // Height and depth reach their targets at once, though the camera started at 0 in both.
    EXPECT_FLOAT_EQ(cam->position().y, 2.0f);
    EXPECT_FLOAT_EQ(cam->position().z, -4.0f);
}

TEST_F(BattleViewportRunnerTest, TheGuideStageMovesTheCameraAtTheTerminalAndThePortal) {
    vhost.guide = true;
    engine::GameObject* terminal = engine::GameObject::Create("TerminalCam");
    terminal->transform()->SetPosition({0.0f, 5.0f, 20.0f});
    runner->terminalCameraPoint = terminal->transform();
    engine::Transform* cam = rig.camera->transform();
    cam->SetPosition({0.0f, 3.0f, 10.0f});
    // Called after the camera is placed, since it records the present position as the start of the
    // move and sets the timer to zero.
    vp().RecodeTerminalCamPos();
    using State = ActorObject::ActorState;

    runner->SetActorState(State::Upstairs);
    vp().UpdateParkouringStateCameraTrans(0.5f);  // t = 0: still at the recorded point
    ExpectNear(cam->position(), {0.0f, 3.0f, 10.0f});
    vp().UpdateParkouringStateCameraTrans(0.5f);  // t = 0.5 of the linear curve
    ExpectNear(cam->position(), {0.0f, 4.0f, 15.0f});
    vp().UpdateParkouringStateCameraTrans(0.7f);  // t = 1
    vp().UpdateParkouringStateCameraTrans(0.7f);  // capped at 1
    ExpectNear(cam->position(), {0.0f, 5.0f, 20.0f});
    // Each call reads the timer before adding its step, which is why the first one stays at t = 0.
    // The total is 0.5 + 0.5 + 0.7 = 1.7: the fourth call finds the timer past 1 and adds nothing.
    EXPECT_FLOAT_EQ(vp().animTimer, 1.7f);

    // The portal lifts the camera to 2 above the terminal point over the authored duration, then lets the
    // runner leave the guide.
    vp().animDuration = 1.0f;
    vp().camTargetPos = {0.0f, 0.0f, 7.0f};
    // Records (0, 5, 20), where the move above ended, and restarts the timer. The lift starts from
    // that height, 5, while x and z come from camTargetPos.
    vp().RecodeTerminalCamPos();
    runner->SetActorState(State::EnterPortal);
    vp().UpdateParkouringStateCameraTrans(0.5f);
    ExpectNear(cam->position(), {0.0f, 5.0f, 7.0f});
    vp().UpdateParkouringStateCameraTrans(0.25f);
    // The timer stood at 0.5 of a duration of 1, so the camera has risen half of the 2 units, from
    // 5 to 6.
    ExpectNear(cam->position(), {0.0f, 6.0f, 7.0f});
    EXPECT_EQ(runner->actorState(), State::EnterPortal);
    vp().UpdateParkouringStateCameraTrans(0.25f);
    // The third step brings the timer to 0.5 + 0.25 + 0.25 = 1, the full duration, and the runner
    // changes state in that same call. These steps add up exactly in floating point, so the end is
    // not missed by rounding.
    EXPECT_EQ(runner->actorState(), State::ExitGuide);
}

}  // namespace
