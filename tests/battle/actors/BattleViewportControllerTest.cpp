/*
 * Checks the battle viewport controller's geometry and services against numbers worked out by
 * hand. A test builds a rig and passes it to Init() with an optional stage setting; the camera's
 * pose, the battle and tile planes and the setting in force then fix how far the camera may slide
 * and the four corners of the usable area on the battle plane. Limits, clamps, mapped points and
 * random points are compared with that area, so a change to the rig's pose or the default setting
 * shifts the expected values of many tests at once. The closing test runs the controller on loaded
 * sample content.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ViewportTestSupport.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using namespace viewport_test;

// Worked by hand from the rig's geometry: the camera's centre ray meets the tile plane y = -10 at a distance
// of 28.284, where the view is 16.330 wide; the view's edges run 15 and 75 degrees below the horizon.
constexpr float kBottomZ = -7.320508f;
// The camera sits 10 above the battle plane at z = -10, so the upper edge at 15 degrees lands at
// -10 + 10 / tan 15 = 27.3205 and the lower edge at 75 degrees at -10 + 10 / tan 75 = -7.3205.
constexpr float kTopZ = 27.320508f;

// Builds a fresh rig for each test but leaves Init() to the test, because several tests first
// change the default setting or choose a stage setting. The fixture owns the default setting; the
// viewport refers to this very object, so it has to live as long as the viewport uses it.
class BattleViewportControllerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        rig = MakeRig();
        setting = std::make_unique<BattleViewportSetting>();
        rig.viewport->defaultSetting = setting.get();
    }
    BattleViewportController& vp() { return *rig.viewport; }

    ViewportHost host{3};
    ViewportRig rig;
    std::unique_ptr<BattleViewportSetting> setting;
};

TEST_F(BattleViewportControllerTest, LimitsFollowTheSettingInForce) {
    struct Case {
        const char* name;
        float stageLimit;  // 0: the stage brings no setting
        float cameraLimit, itemLimit, bottomHalfWidth, topHalfWidth;
    };
    // The camera's travel is the setting's limit less half the view's width, 8.165, but not below
    // 0.97: 10 - 8.165 = 1.835. That travel is added to the half-width the still camera sees at
    // each depth, so at z = 0 the item limit is 4.082 + 0.97 = 5.052 or 4.082 + 1.835 = 5.917.
    const Case cases[] = {
        // 5.5 - 16.330 / 2 is below the least travel, which stands instead.
        {"default setting", 0.0f, 0.97f, 5.052483f, 3.558190f, 10.629258f},
        {"the stage's wider setting", 10.0f, 1.835034f, 5.917517f, 4.423225f, 11.494292f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleViewportSetting stage;
        stage.limit = c.stageLimit;
        Init(rig, &host, c.stageLimit > 0.0f ? &stage : nullptr);
        // Compared by address: the controller works with the setting object it was given, and a
        // stage's setting takes precedence over the default one.
        EXPECT_EQ(&vp().workSetting(), c.stageLimit > 0.0f ? &stage : setting.get());
        EXPECT_NEAR(vp().nowCameraLimit, c.cameraLimit, 1e-4f);
        EXPECT_NEAR(vp().itemLimitMin, -c.itemLimit, 1e-3f);
        EXPECT_NEAR(vp().itemLimitMax, c.itemLimit, 1e-3f);
        // The same two view edges met on the tile plane, 20 below the camera: -10 + 20 / tan 15 =
        // 64.641 and -10 + 20 / tan 75 = -4.641.
        ExpectNear(vp().tileViewTop, {0.0f, -10.0f, 64.641016f});
        ExpectNear(vp().tileViewBtm, {0.0f, -10.0f, -4.641016f});
        // The corners run top left, top right, bottom right, bottom left. Other checks pick
        // corners by index, so this order is part of the contract.
        const auto& corners = vp().limitData.cornersInBattlePlane;
        ExpectNear(corners[0], {-c.topHalfWidth, 0.0f, kTopZ});
        ExpectNear(corners[1], {c.topHalfWidth, 0.0f, kTopZ});
        ExpectNear(corners[2], {c.bottomHalfWidth, 0.0f, kBottomZ});
        ExpectNear(corners[3], {-c.bottomHalfWidth, 0.0f, kBottomZ});
        float top = 0.0f, down = 0.0f;
        vp().GetBattleTopDownLimit(top, down);
        EXPECT_NEAR(top, kTopZ, 1e-3f);
        EXPECT_NEAR(down, kBottomZ, 1e-3f);
    }
}

// With neither a default nor a stage setting, Init() still leaves usable limits, but the missing
// setting is logged as an error rather than passed over.
TEST_F(BattleViewportControllerTest, WithoutAnySettingTheBuiltInDefaultsServe) {
    rig.viewport->defaultSetting = nullptr;
    Init(rig, &host);
    EXPECT_FLOAT_EQ(vp().workSetting().limit, 5.5f);
    EXPECT_NEAR(vp().nowCameraLimit, 0.97f, 1e-5f);
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "without a setting"));
}

// Beyond the top and bottom edges the half-width stays that of the nearest edge: z = 100 gives the
// top's 10.629. Between them it is interpolated, so z = 5 gives 5.052 + 5 x 0.204124 = 6.073.
TEST_F(BattleViewportControllerTest, SideLimitsAndClampingFollowTheArea) {
    Init(rig, &host);
    struct Limit {
        float z, half;
    };
    // The edges are straight, so the half-width grows by 0.204124 per unit of depth between them.
    const Limit limits[] = {{kBottomZ, 3.558190f}, {kTopZ, 10.629258f},  {0.0f, 5.052483f},
                            {5.0f, 6.073104f},     {100.0f, 10.629258f}, {-100.0f, 3.558190f}};
    for (const Limit& l : limits) {
        SCOPED_TRACE(l.z);
        // The limit comes back as a vector with the left bound in x and the right bound in y.
        const Vector2 lr = vp().CalcPlayerPosLimit(l.z);
        EXPECT_NEAR(lr.x, -l.half, 1e-3f);
        EXPECT_NEAR(lr.y, l.half, 1e-3f);
        EXPECT_EQ(vp().GetBattleLeftRightLimit(l.z), lr);
    }
    struct Clamp {
        Vector3 in, out;
    };
    // Depth is clamped before the side, since the side range depends on depth. The first point,
    // with x = 20 and z = 100, moves to z = 27.32 and is then cut to that edge's half-width of
    // 10.629.
    const Clamp clamps[] = {
        {{20.0f, 0.0f, 100.0f}, {10.629258f, 0.0f, kTopZ}},  // above the top: onto it, then into its range
        {{-10.0f, 0.0f, -20.0f}, {-3.558190f, 0.0f, kBottomZ}},
        {{10.0f, 0.0f, 0.0f}, {5.052483f, 0.0f, 0.0f}},
        {{1.0f, 0.0f, 2.0f}, {1.0f, 0.0f, 2.0f}},  // inside: unchanged
    };
    for (const Clamp& c : clamps) {
        Vector3 p = c.in;
        vp().ClampToScreen(p);
        ExpectNear(p, c.out);
    }
    // A point exactly on an edge stays where it is.
    Vector3 corner = vp().limitData.cornersInBattlePlane[3];
    vp().ClampToScreen(corner);
    EXPECT_EQ(corner, vp().limitData.cornersInBattlePlane[3]);
}

TEST_F(BattleViewportControllerTest, BattleViewportPointsMapOntoTheArea) {
    Init(rig, &host);
    struct Case {
        Vector2 in;
        Vector3 out;
    };
    // Height picks the depth first and x then runs across the width at that depth. For (0.25,
    // 0.75), z = -7.3205 + 0.75 x 34.641 = 18.660, where the half-width is 8.861; a quarter of the
    // way across is half of that to the left, -4.4307.
    const Case cases[] = {
        {{0.0f, 0.0f}, {-3.558190f, 0.0f, kBottomZ}}, {{1.0f, 0.0f}, {3.558190f, 0.0f, kBottomZ}},
        {{0.0f, 1.0f}, {-10.629258f, 0.0f, kTopZ}},   {{1.0f, 1.0f}, {10.629258f, 0.0f, kTopZ}},
        {{0.5f, 0.5f}, {0.0f, 0.0f, 10.0f}},          {{0.25f, 0.75f}, {-4.430746f, 0.0f, 18.660254f}},
        {{-1.0f, 2.0f}, {-10.629258f, 0.0f, kTopZ}},  // outside 0..1: onto the edges
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.in.x) + "," + std::to_string(c.in.y));
        ExpectNear(vp().BattleViewportToWorldPos(c.in), c.out);
    }
    // The area is symmetric about x = 0, so the middle column stays on the centre line at any
    // height.
    for (float y : {0.0f, 0.3f, 1.0f}) EXPECT_NEAR(vp().BattleViewportToWorldPos({0.5f, y}).x, 0.0f, 1e-4f);
}

TEST_F(BattleViewportControllerTest, RandomPointsAreDrawnInsideTheRectangleXThenY) {
    Init(rig, &host);
    engine::Random::InitState(11);
    std::vector<Vector3> drawn;
    for (int i = 0; i < 50; ++i)
        drawn.push_back(vp().RandomBattleViewportToWorldPos({0.2f, 0.9f}, {0.6f, 0.5f}));
    // Reseeding replays the same sequence, so drawing x before y here has to reproduce the points
    // above. Swapping the two draws inside the controller would change the points for a given
    // seed.
    engine::Random::InitState(11);
    for (const Vector3& p : drawn) {
        const float x = engine::Random::Range(0.2f, 0.6f);
        // The corners may be given in either order: here the first y, 0.9, is the larger one.
        const float y = engine::Random::Range(0.9f, 0.5f);
        ExpectNear(p, vp().BattleViewportToWorldPos({x, y}));
        ASSERT_GE(x, 0.2f);
        ASSERT_LE(x, 0.6f);
        ASSERT_GE(y, 0.5f);
        ASSERT_LE(y, 0.9f);
    }
    // A rectangle of no size yields its one point, whatever is drawn.
    ExpectNear(vp().RandomBattleViewportToWorldPos({0.5f, 0.5f}, {0.5f, 0.5f}), {0.0f, 0.0f, 10.0f});
}

TEST_F(BattleViewportControllerTest, TheRunnerStartsWhereItsViewportPointMeetsItsPlane) {
    Init(rig, &host);
    // The start point is (0.5, 0.3) on the screen. That ray runs 58.0 degrees below the horizon
    // and meets the runner's plane, 19.9 below the camera, at z = -10 + 19.9 / tan 58.0 = 2.433.
    ExpectNear(vp().GetParkourInitPosition(), {0.0f, -9.9f, 2.433011f});
    // Looking up, the ray never meets the plane below: the camera's own position stands in.
    rig.camera->transform()->SetEulerAngles({-45.0f, 0.0f, 0.0f});
    ExpectNear(vp().GetParkourInitPosition(), kCameraPos);
}

TEST_F(BattleViewportControllerTest, ViewEdgeQueriesAnswerTheSlidCameraEdges) {
    Init(rig, &host);
    // The answer includes the camera's travel, 4.082 + 0.97, and not just what the camera sees
    // from where it stands.
    EXPECT_NEAR(vp().CalcLimitPosAxisX({0.0f, 0.0f, 0.0f}), 5.052483f, 1e-3f);
    // The bottom edge comes back in x and the top edge in y; the point's own x and z do not shift
    // them.
    const Vector2 bottomTop = vp().CalcLimitPosAxisY({3.0f, 0.0f, 1.0f});
    EXPECT_NEAR(bottomTop.x, kBottomZ, 1e-3f);
    EXPECT_NEAR(bottomTop.y, kTopZ, 1e-3f);
}

TEST_F(BattleViewportControllerTest, TheFrustumTestIsOpenDuringTheRunnerCourse) {
    Init(rig, &host);
    const Vector3 farAway{500.0f, 0.0f, 0.0f};
    EXPECT_TRUE(vp().IsInBattleFrustum({0.0f, 0.0f, 5.0f}));
    EXPECT_FALSE(vp().IsInBattleFrustum(farAway));
    host.parkour = true;
    EXPECT_TRUE(vp().IsInBattleFrustum(farAway));
}

TEST_F(BattleViewportControllerTest, PosesSwitchEveryCameraAndTheFirstFlightPoseIsKept) {
    Init(rig, &host);
    EXPECT_EQ(vp().cameras.size(), 2u);  // the hidden one too
    // Copied by value, so later changes to the controller's limits show up in the comparisons.
    const BattleLimitData limits = vp().limitData;

    vp().ToParkourState();
    ExpectNear(rig.camera->transform()->position(), {0.0f, 2.0f, -5.0f});
    ExpectNear(rig.camera->transform()->eulerAngles(), {30.0f, 0.0f, 0.0f});
    for (engine::Camera* c : {rig.camera, rig.hidden}) {
        EXPECT_FLOAT_EQ(c->fieldOfView(), 40.0f);
        EXPECT_FLOAT_EQ(c->farClipPlane(), 200.0f);
    }
    EXPECT_EQ(vp().limitData.cornersInBattlePlane, limits.cornersInBattlePlane);  // not recomputed

    // The next stage starts with the camera in the parkour pose and comes back to the first flight pose.
    Init(rig, &host);
    ExpectNear(rig.camera->transform()->position(), kCameraPos);
    ExpectNear(rig.camera->transform()->eulerAngles(), kCameraEuler);
    for (engine::Camera* c : {rig.camera, rig.hidden}) {
        EXPECT_FLOAT_EQ(c->fieldOfView(), 60.0f);
        EXPECT_FLOAT_EQ(c->farClipPlane(), 1000.0f);
    }
    // Equal limits show that the second Init() measured from the restored flight pose. Had it
    // taken the parkour pose for the flight pose, the camera's height, angle and view would all
    // have given another area.
    EXPECT_EQ(vp().limitData.cornersInBattlePlane, limits.cornersInBattlePlane);

    vp().SetAllCameraFOV(50.0f, 300.0f);
    EXPECT_FLOAT_EQ(rig.hidden->fieldOfView(), 50.0f);
    // Returning to flight overwrites a field of view set by hand, on the hidden camera as well.
    vp().ToFlyState();
    EXPECT_FLOAT_EQ(rig.hidden->fieldOfView(), 60.0f);
}

TEST_F(BattleViewportControllerTest, ShakeBloomAndTerminalCameraServices) {
    Init(rig, &host);
    vp().CameraShake(0.5f, CameraShakeLevel::Heavy);
    EXPECT_FLOAT_EQ(rig.shake->Duration, 0.5f);
    vp().CameraShake(0.8f, 2.0f);
    EXPECT_FLOAT_EQ(rig.shake->Duration, 0.8f);
    vp().SetBloomEnable(false);
    EXPECT_FALSE(rig.bloom->enabled());
    vp().SetBloomEnable(true);
    EXPECT_TRUE(rig.bloom->enabled());

    vp().animTimer = 3.0f;
    rig.camera->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    // Recording takes the camera's present position and restarts the animation timer, so both have
    // to be set up before the call.
    vp().RecodeTerminalCamPos();
    EXPECT_FLOAT_EQ(vp().animTimer, 0.0f);
    EXPECT_EQ(vp().terminalCamPos, Vector3(1.0f, 2.0f, 3.0f));

    // Without a shaker or a bloom nothing happens.
    rig.viewport->Init(&host, nullptr, rig.camera, nullptr, nullptr, kBattlePlane, -10.0f);
    vp().CameraShake(0.5f, CameraShakeLevel::Light);
    vp().SetBloomEnable(false);
    // The rig's bloom keeps its state because the controller was initialised without it.
    EXPECT_TRUE(rig.bloom->enabled());
}

TEST_F(BattleViewportControllerTest, ClearPutsTheEngineBackToFullSpeed) {
    Init(rig, &host);
    // Both a full stop and bullet time's lowest scale are tried. The engine's scale is static and
    // would outlast the controller, so Clear() has to reset it along with the controller's own
    // copy.
    for (float frozen : {0.0f, 0.1f}) {
        vp().initEnterBattleFlag = true;
        vp().currTimeScale = frozen;
        engine::Time::SetTimeScale(frozen);
        vp().Clear();
        EXPECT_FALSE(vp().initEnterBattleFlag);
        EXPECT_FLOAT_EQ(vp().currTimeScale, 1.0f);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

}  // namespace

#include "ActorContentSupport.h"
#include "engine/core/Instantiate.h"
#include "foundation/ResourceManager.h"

namespace {

using engine::Vector3;

class BattleViewportContentTest : public actors_test::ActorContentTest {};

// Exact figures are checked for the settings' fields only; the camera and area are checked by
// relations, so the sample camera's pose can be retuned without breaking the test.
TEST_F(BattleViewportContentTest, TheSampleCameraViewportAndSettingsWorkTogether) {
    auto* cameraTemplate =
        Veltrane::ResourceManager::LoadAsset<engine::GameObject>("BattleScene/BattleCamera");
    auto* viewportTemplate =
        Veltrane::ResourceManager::LoadAsset<engine::GameObject>("BattleScene/BattleViewport");
    ASSERT_NE(cameraTemplate, nullptr);
    ASSERT_NE(viewportTemplate, nullptr);
    engine::GameObject* rigObject = engine::Instantiate(cameraTemplate);
    auto* viewport = engine::Instantiate(viewportTemplate)->GetComponent<BattleViewportController>();
    ASSERT_NE(viewport, nullptr);
    ASSERT_NE(viewport->defaultSetting.get(), nullptr);
    EXPECT_FLOAT_EQ(viewport->defaultSetting->limit, 5.5f);
    EXPECT_FLOAT_EQ(viewport->animCurve.Evaluate(0.5f), 0.5f);

    auto* wide = Veltrane::ResourceManager::LoadAsset<BattleViewportSetting>("BattleAssetSet/vp_wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_FLOAT_EQ(wide->limit, 7.5f);
    EXPECT_TRUE(wide->useSmooth);  // what it does not name keeps the defaults
    EXPECT_EQ(wide->parkourActorInitPos, Vector3(0.5f, 0.3f, 0.0f));

    viewport_test::ViewportHost host{1};
    auto* camera = rigObject->GetComponent<engine::Camera>();
    viewport->Init(&host, wide, camera, rigObject->GetComponent<CameraShake>(),
                   rigObject->GetComponent<CustomBloom>(), viewport_test::kBattlePlane, -10.0f);
    EXPECT_EQ(viewport->cameras.size(), 2u);
    // The travel never falls under the setting's scrollMin, however narrow its limit is against
    // the view.
    EXPECT_GE(viewport->nowCameraLimit, wide->scrollMin);
    // The fighter's area lies ahead of the camera, wider at the top, and holds its centre line.
    const auto& c = viewport->limitData.cornersInBattlePlane;
    EXPECT_GT(c[0].z, c[3].z);
    // Top width against bottom width, by the corner order top left, top right, bottom right,
    // bottom left.
    EXPECT_GT(c[1].x - c[0].x, c[2].x - c[3].x);
    EXPECT_TRUE(viewport->IsInBattleFrustum(viewport->BattleViewportToWorldPos({0.5f, 0.5f})));
    // (The whole catalog's cleanliness, with the script types, is the program content test's.)
    for (const auto& m : log().Messages(engine::LogType::Error))
        EXPECT_EQ(m.find("battle/battle_"), std::string::npos) << m;
}

}  // namespace
