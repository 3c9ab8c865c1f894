/*
 * Tests a set of small, unrelated components and helpers, from turning rings and path movement to
 * grid layout, touch handling and number formatting. Component tests build their objects by hand,
 * advance frames of 1/60 s with Step and compare transforms or flags with values worked out from
 * the elapsed time. Touches are put into the input queue and take effect in a following Step. The
 * grid tests call the layout passes directly and need no frames, and the ExtendTool test runs
 * without an engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/path/PathCreator.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "foundation/AnimatorCtrlParam.h"
#include "foundation/CircleAnimationControl.h"
#include "foundation/CustomGridLayoutGroup.h"
#include "foundation/ExtendTool.h"
#include "foundation/HintAnim.h"
#include "foundation/InteractiveAnimation.h"
#include "foundation/NativeDeviceInfo.h"
#include "foundation/PreviewObject.h"
#include "foundation/TipsControl.h"
#include "foundation/TransformSyncFollow.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

class SmallComponentsTest : public testsupport::EngineTest {
protected:
    // A straight path of length 10 along +x.
    engine::PathCreator* StraightPath() {
        GameObject* go = GameObject::Create("path");
        auto* path = go->AddComponent<engine::PathCreator>();
        engine::BezierPathData data;
        // One cubic segment: the outer points are its ends and the inner two its control points.
        // All lie on the x axis, so the curve is straight and its length is simply 10.
        data.points = {{0, 0, 0}, {3, 0, 0}, {7, 0, 0}, {10, 0, 0}};
        path->m_BezierPath = data;
        return path;
    }
    // A component whose designer fields must be in place before it wakes: made on an inactive object.
    template <class T, class Setup>
    T* AddConfigured(GameObject* go, Setup&& setup) {
        // On an active object AddComponent would wake the component at once, before `setup` has
        // filled its fields. Switching the object on again lets it wake with them in place. Other
        // components on the object go through the same off and on.
        go->SetActive(false);
        T* component = go->AddComponent<T>();
        setup(*component);
        go->SetActive(true);
        return component;
    }
};

TEST_F(SmallComponentsTest, CirclePanelsTurnAtTheirOwnRatesUntilDisabled) {
    GameObject* panel1 = GameObject::Create("ring1");
    GameObject* panel2 = GameObject::Create("ring2");
    GameObject* host = GameObject::Create("circles");
    auto* control = AddConfigured<Common::CircleAnimationControl>(host, [&](auto& c) {
        c.circlePanel1 = panel1;
        c.circlePanel2 = panel2;
    });
    Step(300);  // 5 s: a quarter of 20 s, a sixth of 30 s
    EXPECT_NEAR(panel1->transform()->localEulerAngles().z, 90.0f, 0.05f);
    // The first ring gains 360 / 20 = 18 degrees a second, 90 after 5 s. The second turns the
    // other way at 12 a second, so -60 is read as 300.
    EXPECT_NEAR(panel2->transform()->localEulerAngles().z, 300.0f, 0.05f);

    Step(1200);  // 25 s: the first ring is on its second turn
    // 1500 frames in total are 25 s: 18 x 25 = 450, and 450 - 360 = 90.
    EXPECT_NEAR(panel1->transform()->localEulerAngles().z, 90.0f, 0.05f);

    control->SetEnabled(false);
    const float stopped = panel2->transform()->localEulerAngles().z;
    Step(60);
    EXPECT_FLOAT_EQ(panel2->transform()->localEulerAngles().z, stopped);
}

TEST_F(SmallComponentsTest, InteractiveAnimationMovesAtItsSpeedAndStopsAtTheEnd) {
    engine::PathCreator* path = StraightPath();
    GameObject* mover = GameObject::Create("tile");
    auto* anim = GameObject::Create("anim")->AddComponent<InteractiveAnimation>();
    anim->m_MovePath = path;
    anim->m_MoveObj = mover->transform();

    anim->PlayAnimation();
    EXPECT_TRUE(anim->isPlaying());
    // No frame has passed yet: PlayAnimation itself puts the object at the start of the path.
    EXPECT_NEAR(mover->transform()->position().x, 0.0f, 1e-3f);
    Step(30);  // 0.5 s at 10 units a second
    EXPECT_NEAR(mover->transform()->position().x, 5.0f, 0.02f);
    EXPECT_TRUE(anim->isMoving);

    // 70 frames at 10 units a second would be 11.67 units; the movement is held at the path's end,
    // 10, and both flags drop.
    Step(40);
    EXPECT_NEAR(mover->transform()->position().x, 10.0f, 1e-3f);
    EXPECT_FALSE(anim->isMoving);
    EXPECT_FALSE(anim->isPlaying());

    // Played again it runs from the start.
    anim->PlayAnimation();
    // 12 frames are 0.2 s, so 2 units from the start; a run continued from the old end would not
    // read 2.
    Step(12);
    EXPECT_NEAR(mover->transform()->position().x, 2.0f, 0.02f);
    anim->ResetAnimation();
    // These frames show that the reset stopped the run as well as moving the object back: 5 more
    // frames of play would have brought it to about 0.83.
    Step(5);
    EXPECT_NEAR(mover->transform()->position().x, 0.0f, 1e-3f);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(SmallComponentsTest, InteractiveAnimationWithoutAPathDoesNothing) {
    GameObject* mover = GameObject::Create("tile");
    mover->transform()->SetPosition(Vector3(4, 0, 0));
    auto* anim = GameObject::Create("anim")->AddComponent<InteractiveAnimation>();
    anim->m_MoveObj = mover->transform();
    // Without a path the call is a no-op: nothing starts, and the object keeps the place it had
    // instead of jumping to an origin.
    anim->PlayAnimation();
    Step(10);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(mover->transform()->position(), Vector3(4, 0, 0));
}

TEST_F(SmallComponentsTest, AnimatorParametersApplyFloatsAndIntegersButNotBools) {
    auto controller = std::make_shared<engine::RuntimeAnimatorController>("unit");
    controller->AddParameter("speed", engine::AnimatorControllerParameterType::Float);
    controller->AddParameter("level", engine::AnimatorControllerParameterType::Int);
    controller->AddParameter("armed", engine::AnimatorControllerParameterType::Bool);
    auto* animator = GameObject::Create("unit")->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);

    Common::AnimatorCtrlParamList list;
    EXPECT_FALSE(list.IsValid());
    using Type = engine::AnimatorControllerParameterType;
    // An entry has room for a float, an integer and a bool, in that order. The bool is given as
    // true so that the check below can tell a skipped parameter from one that was applied.
    list.SetParameters({{"speed", Type::Float, 2.5f, 0, false},
                        {"level", Type::Int, 0.0f, 3, false},
                        {"armed", Type::Bool, 0.0f, 0, true}});
    EXPECT_TRUE(list.IsValid());
    list.ApplyToAnimator(animator);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 2.5f);
    EXPECT_EQ(animator->GetInteger("level"), 3);
    EXPECT_FALSE(animator->GetBool("armed"));
}

class CustomGridTest : public SmallComponentsTest {
protected:
    // 7 children in 3 fixed columns of 100 x 100 cells in a 300 x 400 group.
    Common::CustomGridLayoutGroup* Grid(engine::GridLayoutGroup::Corner corner) {
        GameObject* go = GameObject::Create("grid");
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(Vector2(300.0f, 400.0f));
        auto* grid = go->AddComponent<Common::CustomGridLayoutGroup>();
        grid->SetCellSize(Vector2(100.0f, 100.0f));
        grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(3);
        grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
        grid->SetStartCorner(corner);
        for (int i = 0; i < 7; ++i) {
            GameObject* child = GameObject::Create("cell");
            // `false` keeps the local values as they are instead of preserving the world position.
            child->AddComponent<engine::RectTransform>()->SetParent(rect, false);
            // The object's transform is the RectTransform just added, so the cast finds it; the
            // tests read the cells in the order they were made.
            cells_.push_back(dynamic_cast<engine::RectTransform*>(child->transform()));
        }
        // The passes run by hand and in this order: sizes are worked out first, then the cells are
        // placed from them.
        grid->CalculateLayoutInputHorizontal();
        grid->CalculateLayoutInputVertical();
        grid->SetLayoutHorizontal();
        grid->SetLayoutVertical();
        return grid;
    }
    std::vector<engine::RectTransform*> cells_;
};

TEST_F(CustomGridTest, TheLastShortRowIsCentredOnItsOwn) {
    Grid(engine::GridLayoutGroup::Corner::UpperLeft);
    // Anchored at the top-left corner with a centred pivot: x is the cell's centre.
    EXPECT_FLOAT_EQ(cells_[0]->anchoredPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(cells_[5]->anchoredPosition().x, 250.0f);
    // Seven cells make rows of 3, 3 and 1. The lone cell sits in the middle of the 300 wide group,
    // at 150, where a plain grid would put it in the first column at 50.
    EXPECT_FLOAT_EQ(cells_[6]->anchoredPosition().x, 150.0f);
    // Two full rows of 100 and half of the third: 100 + 100 + 50, downwards.
    EXPECT_FLOAT_EQ(cells_[6]->anchoredPosition().y, -250.0f);
    EXPECT_EQ(cells_[6]->sizeDelta(), Vector2(100.0f, 100.0f));
}

TEST_F(CustomGridTest, AMirroredStartCornerMirrorsTheLastRowWithinItself) {
    Grid(engine::GridLayoutGroup::Corner::UpperRight);
    EXPECT_FLOAT_EQ(cells_[0]->anchoredPosition().x, 250.0f);
    // The first cell moved to the right-hand column, but a row of one mirrored within itself stays
    // at 150. Mirrored across the whole grid it would be at 50 or 250.
    EXPECT_FLOAT_EQ(cells_[6]->anchoredPosition().x, 150.0f);
}

TEST_F(SmallComponentsTest, PreviewObjectWaitsForALongDragAndThenForTheFingerToRest) {
    GameObject* camObject = GameObject::Create("camera");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<engine::Camera>();
    GameObject* model = GameObject::Create("model");
    auto* preview = model->AddComponent<PreviewObject>();

    engine::InputQueue::BeginTouch(0, Vector2(100.0f, 100.0f));
    // The touch gets a frame of its own, so that its start at x = 100 is seen before the first
    // move.
    Step();
    for (int i = 1; i <= 3; ++i) {  // 90 pixels: not yet a drag
        engine::InputQueue::MoveTouch(0, Vector2(100.0f + 30.0f * static_cast<float>(i), 100.0f));
        Step();
    }
    EXPECT_FALSE(preview->isDragging);
    EXPECT_TRUE(model->transform()->rotation() == engine::Quaternion::identity());

    engine::InputQueue::MoveTouch(0, Vector2(220.0f, 100.0f));  // 120 pixels
    Step();
    EXPECT_TRUE(preview->isDragging);
    // Only the move that crossed the threshold turns the model: -3 degrees, read as 357. The 90
    // pixels before it are not made up for, or the angle would be 348.
    EXPECT_NEAR(model->transform()->eulerAngles().y, 357.0f, 1e-3f);  // 30 px x -0.1 degrees

    preview->AutoRotate = true;
    engine::InputQueue::EndTouch(0);
    Step(2);
    const float afterLift = model->transform()->eulerAngles().y;
    // Together with the 2 frames above this is 17 frames, or 0.28 s. Ten more make 0.45 s, so the
    // model then turns by itself for about 0.15 s, towards smaller angles.
    Step(15);  // still inside the 0.3 s pause
    EXPECT_NEAR(model->transform()->eulerAngles().y, afterLift, 1e-3f);
    Step(10);
    EXPECT_LT(model->transform()->eulerAngles().y, afterLift - 1.0f);
}

TEST_F(SmallComponentsTest, ABobbingHintGoesBackToRestWhenDisabled) {
    GameObject* hint = GameObject::Create("hint");
    auto* bob = hint->AddComponent<Common::HintAnim>();
    Step(48);  // 0.8 s: at the top
    EXPECT_NEAR(hint->transform()->localPosition().y, 10.0f, 1e-3f);
    bob->SetEnabled(false);
    // The return to rest happens inside SetEnabled; no Step lies between.
    EXPECT_EQ(hint->transform()->localPosition(), Vector3::zero());
}

TEST_F(SmallComponentsTest, ATipClosesAtTheFirstTouch) {
    GameObject* panel = GameObject::Create("panel");
    GameObject* tip = GameObject::Create("tip");
    AddConfigured<Common::TipsControl>(tip, [&](auto& c) { c.tipsPanel = panel; });
    // A frame without a touch comes first, to show that the tip does not close by itself.
    Step();
    EXPECT_TRUE(tip->activeSelf());
    engine::InputQueue::Tap(0, Vector2(10.0f, 10.0f));
    Step();
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(SmallComponentsTest, AFollowerTakesTheSourcesMovementOnItsChosenAxesOnly) {
    GameObject* source = GameObject::Create("source");
    GameObject* follower = GameObject::Create("follower");
    follower->transform()->SetLocalPosition(Vector3(0, 7, 0));
    AddConfigured<TransformSyncFollow>(follower, [&](auto& c) {
        c.source = source->transform();
        c.posX = true;
    });
    source->transform()->SetPosition(Vector3(3, 4, 5));
    source->transform()->SetLocalEulerAngles(Vector3(0, 90, 0));
    Step();
    // Only x follows the source. The follower keeps its own y of 7 and z of 0, though the source
    // moved on those axes too.
    EXPECT_EQ(follower->transform()->localPosition(), Vector3(3, 7, 0));
    // The turn is taken over although posX is the only axis chosen here; that flag does not hold
    // rotation back.
    EXPECT_NEAR(follower->transform()->localEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(SmallComponentsTest, DeviceUptimeIsInWholeSeconds) {
    // The last argument is the uptime in milliseconds. 90999 is one short of 91 s, so a result of
    // 90 shows that the fraction is cut off and not rounded.
    engine::Clock::Set(std::make_shared<engine::ManualClock>(0, 0, 90999));
    EXPECT_EQ(NativeDeviceInfo::GetElapsedRealtime(), 90);
    EXPECT_EQ(NativeDeviceInfo::GetUptimeInseconds(), 90);
}

TEST(ExtendToolTest, AmountsUseTheLargestUnitTheyReach) {
    EXPECT_EQ(ExtendTool::GetFormatCoin(999.0), "999");
    EXPECT_EQ(ExtendTool::GetFormatCoin(1500.0, 1), "1.5k");
    // The second argument is the number of decimals, and trailing zeros are kept.
    EXPECT_EQ(ExtendTool::GetFormatCoin(2.5e9, 2), "2.50b");
    EXPECT_EQ(ExtendTool::GetFormatCoin(3e26, 0), "3ae");
    EXPECT_DOUBLE_EQ(ExtendTool::FormatUnitToNumber("1.5k"), 1500.0);
    EXPECT_DOUBLE_EQ(ExtendTool::FormatUnitToNumber("2ab"), 2e18);
    EXPECT_DOUBLE_EQ(ExtendTool::FormatUnitToNumber("42"), 42.0);
    // Angles above 180 lose a full turn: 270 - 360 = -90 and 181 - 360 = -179, while 90 stays. The
    // line below goes the other way and adds 360 to negative angles, so -1 becomes 359.
    EXPECT_EQ(ExtendTool::AngleBetween180(Vector3(270, 90, 181)), Vector3(-90, 90, -179));
    EXPECT_EQ(ExtendTool::AngleTo360(Vector3(-90, 10, -1)), Vector3(270, 10, 359));
}

}  // namespace
