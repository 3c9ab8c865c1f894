/*
 * Runs the CommonUtil shortcuts that move, turn, scale and resize transforms, and checks the
 * values they leave behind. A shortcut takes a start object and a child path, finds the target,
 * and then either writes the end value at once for duration 0 or starts a tween. Tweens advance
 * only when Run steps the engine in sixtieths of a second, so a test starts a shortcut, runs part
 * or all of its duration, and reads the transform or the global tween count. Since tweens outlive
 * the call that made them, tests that loop over rows end or kill them before the next row. The log
 * capture tells a silent fallback from a reported one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../LuaTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "lua/lib/CommonUtilTransformTweens.h"

using engine::Vector2;
using engine::Vector3;

namespace {

class CommonUtilTransformTweensTest : public lua_test::HostFixture {
protected:
    // Builds a root with one child for the plain transform shortcuts and a separate panel for the
    // rectangle ones. The root is left at its defaults, so local and world values of the child
    // agree until a test turns or moves the root.
    void SetUp() override {
        HostFixture::SetUp();
        root = engine::GameObject::Create("root");
        engine::GameObject* child = engine::GameObject::Create("child");
        child->transform()->SetParent(root->transform(), false);
        t = child->transform();
        engine::GameObject* ui = engine::GameObject::Create("panel");
        rt = ui->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta({100, 50});
    }
    // Rounds to whole frames, so Run(0.25f) is 15 steps and Run(0.6f) is 36. The bare name engine
    // is an object inherited from the fixture base; before :: the same name still means the
    // namespace, because that lookup skips objects.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i) engine.Step(1.0f / 60.0f);
    }
    static int32_t Active() { return engine::Tweens::TotalActiveTweens(); }

public:
    // These members are public because the lambdas in the case table reach them through a
    // reference to this class from inside a test, which is a derived class; protected access would
    // not compile there.
    engine::LogCapture log{true};
    engine::GameObject* root = nullptr;
    engine::Transform* t = nullptr;
    engine::RectTransform* rt = nullptr;
};

// Compares each axis on its own with a small tolerance, since tweened values and angles pick up
// rounding.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// Each shortcut with duration 0 (the end value at once, no tween) and with a duration (a tween that ends
// on the same value); the rows start from the same scene.
using Fx = CommonUtilTransformTweensTest;
// The lambdas capture nothing and get the fixture as an argument. Every read returns a Vector3, so
// a size or a single number is packed into its axes and one comparison serves all rows.
struct Case {
    const char* name;
    std::function<void(CommonUtilTransformTweensTest&, float duration)> call;
    std::function<Vector3(CommonUtilTransformTweensTest&)> read;
    Vector3 expected;
};

TEST_F(CommonUtilTransformTweensTest, EveryShortcutWritesItsEndValueAtOnceOrOverItsDuration) {
    using namespace CommonUtil;
    const std::vector<Case> cases = {
        {"DOMove",
         [](Fx& f, float d) {
             DOMove(f.root, "child", {1, 2, 3}, d, "Linear");
         },
         [](Fx& f) { return f.t->position(); },
         {1, 2, 3}},
        {"DOMoveY",
         [](Fx& f, float d) { DOMoveY(f.root, "child", 4, d, ""); },
         [](Fx& f) { return f.t->position(); },
         {0, 4, 0}},
        {"DOLocalMoveZ",
         [](Fx& f, float d) { DOLocalMoveZ(f.t, "", 5, d, ""); },
         [](Fx& f) { return f.t->localPosition(); },
         {0, 0, 5}},
        {"DOScale",
         [](Fx& f, float d) {
             DOScale(f.root, "child", {2, 3, 4}, d, "");
         },
         [](Fx& f) { return f.t->localScale(); },
         {2, 3, 4}},
        {"DOScaleX",
         [](Fx& f, float d) { DOScaleX(f.t->gameObject(), "", 3, d, ""); },
         [](Fx& f) { return f.t->localScale(); },
         {3, 1, 1}},
        {"DOLocalRotate",
         [](Fx& f, float d) {
             DOLocalRotate(f.t, "", {0, 0, 90}, d, "", "");
         },
         [](Fx& f) { return f.t->localEulerAngles(); },
         {0, 0, 90}},
        {"DORotate",
         [](Fx& f, float d) {
             // Read back as world angles, which equal the local ones here because the root is not
             // turned. The null pointer stands for no update callback.
             DORotate(f.t, "", {0, 0, 45}, d, "", nullptr);
         },
         [](Fx& f) { return f.t->eulerAngles(); },
         {0, 0, 45}},
        {"DOAnchorPos",
         [](Fx& f, float d) {
             DOAnchorPos(f.rt, "", {7, 8}, d, "");
         },
         [](Fx& f) { return f.rt->anchoredPosition3D(); },
         {7, 8, 0}},
        {"DOAnchorPosX",
         [](Fx& f, float d) { DOAnchorPosX(f.rt, "", 7, d, ""); },
         [](Fx& f) { return f.rt->anchoredPosition3D(); },
         {7, 0, 0}},
        {"DOAnchorPosZ3D",
         [](Fx& f, float d) { DOAnchorPosZ3D(f.rt, "", 9, d, ""); },
         [](Fx& f) { return f.rt->anchoredPosition3D(); },
         {0, 0, 9}},
        {"DOSizeDeltaY",
         [](Fx& f, float d) { DOSizeDeltaY(f.rt, "", 20, d, ""); },
         [](Fx& f) { return Vector3(f.rt->sizeDelta().x, f.rt->sizeDelta().y, 0); },
         {100, 20, 0}},
        {"DOUIWidth",
         [](Fx& f, float d) { DOUIWidth(f.rt, "", 30, d, "", true); },
         [](Fx& f) { return Vector3(f.rt->sizeDelta().x, f.rt->sizeDelta().y, 0); },
         {30, 50, 0}},
        {"DOAnchoredY",
         [](Fx& f, float d) { DOAnchoredY(f.rt, "", 6, d, ""); },
         [](Fx& f) { return f.rt->anchoredPosition3D(); },
         {0, 6, 0}},
        {"DOAnchorAndPivot",
         [](Fx& f, float d) {
             // The arguments are the lower anchor, the upper anchor and the pivot. The read below
             // packs the upper anchor's y and both pivot axes into one vector, giving (0.5, 0.25,
             // 1).
             DOAnchorAndPivot(f.rt, "", {0, 0}, {1, 0.5f}, {0.25f, 1}, d, "");
         },
         [](Fx& f) { return Vector3(f.rt->anchorMax().y, f.rt->pivot().x, f.rt->pivot().y); },
         {0.5f, 0.25f, 1}},
        {"DOOrthoSize",
         [](Fx& f, float d) {
             auto* cam = f.root->GetComponent<engine::Camera>();
             // The root survives from one duration to the next, so the camera is added on the
             // first pass and reused on the second.
             if (cam == nullptr) cam = f.root->AddComponent<engine::Camera>();
             // The duration 0 pass leaves the size at 8; without this reset the second pass would
             // start on its own end value and prove nothing.
             cam->SetOrthographicSize(5);
             DOOrthoSize(f.root, "", 8, d, "");
         },
         [](Fx& f) { return Vector3(f.root->GetComponent<engine::Camera>()->orthographicSize(), 0, 0); },
         {8, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (float duration : {0.0f, 0.5f}) {
            // Every pass starts from the same pose, because each row expects the axes it does not
            // touch to hold these defaults, such as the 50 in the width row.
            t->SetLocalPosition(Vector3::zero());
            t->SetLocalScale(Vector3::one());
            t->SetLocalEulerAngles(Vector3::zero());
            rt->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
            // SetLayout takes a position with two axes, so the z moved by the DOAnchorPosZ3D row
            // has to be cleared separately.
            rt->SetAnchoredPosition3D(Vector3::zero());
            c.call(*this, duration);
            if (duration == 0.0f) {
                EXPECT_EQ(Active(), 0) << "duration 0 makes no tween";
                // Read without a single engine step, so the value must have been written during
                // the call itself.
                ExpectNear(c.read(*this), c.expected);
            } else {
                // Any positive count will do, as the number of tweens a shortcut uses is not part
                // of the rule.
                EXPECT_GT(Active(), 0);
                // 36 frames cover the 30 of a 0.5 s tween with six to spare; the count below then
                // shows that the finished tween was removed.
                Run(0.6f);
                ExpectNear(c.read(*this), c.expected);
                EXPECT_EQ(Active(), 0);
            }
        }
    }
}

TEST_F(CommonUtilTransformTweensTest, MissingTargetsDoNothing) {
    using namespace CommonUtil;
    engine::Material* noTransform = nullptr;
    // There are two ways to miss a target: no start object at all, or a valid start whose path
    // leads nowhere. Both must be silent, with no tween and no log entry.
    for (engine::Object* missing :
         {static_cast<engine::Object*>(nullptr), static_cast<engine::Object*>(root)}) {
        const std::string path = missing == nullptr ? "" : "no/such";
        DOMove(missing, path, {1, 1, 1}, 1, "");
        DOScaleX(missing, path, 2, 0, "");
        DOAnchorPos(missing, path, {1, 1}, 1, "");
        DOAnchoredX(missing, path, 1, 0, "");
        DOShake(missing, path, 1, 1, 10);
        DOPath(missing, path, 1, {{1, 1, 1}});
        DOOrthoSize(missing, path, 1, 1, "");
        DOKill(missing, path);
        DOSliderKill(missing, path);
    }
    DOAnchorPos(root, "", {1, 1}, 1, "");  // a plain transform is no rectangle
    // A typed null pointer is handed over as the start object, so the missing target is met after
    // the conversion to the base type.
    DOJump(noTransform, {1, 1, 1}, 1, 1, 1, "", std::nullopt);
    // The first call lacks a goal; the second has one, but all three of its flags are off, so
    // there is nothing to animate.
    DOTargetTransform(t, nullptr, true, true, true, 1, "");
    DOTargetTransform(t, root, false, false, false, 1, "");
    EXPECT_EQ(Active(), 0);
    EXPECT_TRUE(log.Entries().empty());

    // Through the scripts: a destroyed object is missing too.
    SetMain("");
    Start();
    // The global is set before the object is destroyed, so that the script still holds a reference
    // to it afterwards. In the opposite order there would be no valid pointer to hand over.
    QVLua::LuaClient::Env().SetGlobal("gone", static_cast<engine::Object*>(t->gameObject()));
    engine::Object::DestroyImmediate(t->gameObject());
    QVLua::LuaClient::Env().DoString(
        "CommonUtil.DOMove(gone, '', Vector3({x=1,y=1,z=1}), 1, '') CommonUtil.DOKill(gone, '') "
        "CommonUtil.DOJump(gone, Vector3(), 1, 1, 1, '') CommonUtil.DOScaleX(nil, 'a', 1, 0)");
    EXPECT_EQ(Active(), 0);
}

TEST_F(CommonUtilTransformTweensTest, EaseNamesWithTheirFallback) {
    struct Row {
        const char* name;
        engine::Ease ease;
        bool logged;
    };
    // Names match without regard to case, and a number is taken as the enum value. An unknown name
    // falls back to OutQuad like the empty one, but logs an exception.
    const Row rows[] = {{"", engine::Ease::OutQuad, false},
                        {"outback", engine::Ease::OutBack, false},
                        {"InOutSine", engine::Ease::InOutSine, false},
                        {"5", engine::Ease::InQuad, false},
                        {"Bouncy", engine::Ease::OutQuad, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log.Clear();
        CommonUtil::DOMoveX(t, "", 1, 1, row.name);
        // The tween is looked up by its transform, which shows that the shortcut registers it
        // under that target. Exactly one is expected, which is why the loop kills it before the
        // next row.
        auto tweens = engine::Tweens::TweensByTarget(t);
        ASSERT_EQ(tweens.size(), 1u);
        EXPECT_EQ(tweens[0]->ease(), row.ease);
        EXPECT_EQ(log.Count(engine::LogType::Exception), row.logged ? 1u : 0u);
        engine::Tweens::Kill(t);
    }
}

TEST_F(CommonUtilTransformTweensTest, RotateModesByNameWithTheirFallback) {
    // From 0 to 270 about z, halfway: Fast turns the short way (to -45), the others by the difference.
    struct Row {
        const char* mode;
        float halfway;
        bool logged;
    };
    // The short way from 0 to 270 is -90, so halfway is -45, read back as 315. Going by the
    // difference gives 270 / 2 = 135. The unknown name turns like the empty one but leaves a log
    // entry.
    const Row rows[] = {{"", 315, false}, {"fastbeyond360", 135, false}, {"spin", 315, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        log.Clear();
        // The previous row stops partway, so the start angle must be put back for the halfway
        // values to hold.
        t->SetLocalEulerAngles(Vector3::zero());
        CommonUtil::DOLocalRotate(t, "", {0, 0, 270}, 1, "Linear", row.mode);
        Run(0.5f);
        EXPECT_NEAR(t->localEulerAngles().z, row.halfway, 0.5f);
        EXPECT_EQ(log.Count(engine::LogType::Exception), row.logged ? 1u : 0u);
        engine::Tweens::Kill(t);
    }
}

TEST_F(CommonUtilTransformTweensTest, DurationZeroLeavesRunningTweensAlive) {
    CommonUtil::DOMove(t, "", {10, 0, 0}, 1, "Linear");
    Run(0.5f);
    // Duration 0 writes the position directly and does not stop the move already running on the
    // same transform. Code that wants the earlier move gone has to kill it first.
    CommonUtil::DOMove(t, "", {0, 5, 0}, 0, "");
    EXPECT_FLOAT_EQ(t->position().y, 5);
    Run(0.6f);
    EXPECT_NEAR(t->position().x, 10, 1e-3f);  // the earlier move went on
}

TEST_F(CommonUtilTransformTweensTest, RotateReportsLocalAnglesAfterEveryUpdate) {
    // The turned parent separates world from local angles: the target is given in world terms,
    // while the callback reports local ones.
    root->transform()->SetLocalEulerAngles({0, 0, 30});
    std::vector<Vector3> seen;
    // With duration 0 there is no update, so the callback stays silent although the angle is
    // written: world 90 less the parent's 30 is 60.
    CommonUtil::DORotate(t, "", {0, 0, 90}, 0, "", [&](Vector3 v) { seen.push_back(v); });
    EXPECT_TRUE(seen.empty());
    EXPECT_NEAR(t->localEulerAngles().z, 60, 1e-3f);
    CommonUtil::DORotate(t, "", {0, 0, 120}, 0.5f, "Linear", [&](Vector3 v) { seen.push_back(v); });
    Run(0.5f);
    // 0.5 s at 60 frames a second makes 30 updates with one report each, including the last one
    // that lands on the end value.
    ASSERT_EQ(seen.size(), 30u);
    EXPECT_NEAR(seen.back().z, 90, 1e-2f);  // world 120 under a parent turned by 30
}

TEST_F(CommonUtilTransformTweensTest, AxisShortcutsAndTheOtherAxes) {
    // One axis tweened alone leaves the others free; a whole vector built at the call overwrites them.
    CommonUtil::DOAnchorPosX(rt, "", 10, 1, "Linear");
    // The size shortcut fixes its whole target at the call, here (200, 50), so it keeps writing y
    // as well. The position shortcut above animates x alone.
    CommonUtil::DOSizeDeltaX(rt, "", 200, 1, "Linear");
    Run(0.5f);
    // Halfway through, the other axis of each value is changed from outside. The position keeps
    // its 33, while the size goes back from 77 to 50.
    rt->SetAnchoredPosition({rt->anchoredPosition().x, 33});
    rt->SetSizeDelta({rt->sizeDelta().x, 77});
    Run(0.6f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 33);
    EXPECT_FLOAT_EQ(rt->sizeDelta().y, 50);
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 200);
}

TEST_F(CommonUtilTransformTweensTest, ControlByTarget) {
    // DOAnchoredX stops a running anchored move before its own.
    CommonUtil::DOAnchorPos(rt, "", {50, 50}, 1, "Linear");
    Run(0.5f);
    // At this point the first move is halfway, at (25, 25). Stopping it freezes y there, and the
    // new tween carries x alone to -10.
    CommonUtil::DOAnchoredX(rt, "", -10, 1, "Linear");
    Run(1.1f);
    EXPECT_NEAR(rt->anchoredPosition().x, -10, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, 25, 0.5f);  // where the stopped move left it

    // Kill stops the tweens of the transform and spares a fade of an image on the same object.
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    // This fade has the image as its target, not the transform, so a kill by transform on the same
    // object must pass it by.
    engine::DOFade(image, 0, 1);
    CommonUtil::DOAnchorPosY(rt, "", 5, 1, "");
    CommonUtil::DOKill(rt->gameObject(), "");
    EXPECT_FALSE(engine::Tweens::IsTweening(rt));
    EXPECT_TRUE(engine::Tweens::IsTweening(image));

    // Pause and play by the transform found; kill leaves the value where it is.
    CommonUtil::DOMoveX(root, "child", 10, 1, "Linear");
    // 10 units in 1 s means 2.5 after 15 frames. The tolerance of 0.2 is a little more than the
    // 0.167 covered in one frame, so being one frame early or late passes.
    Run(0.25f);
    CommonUtil::DOPause(root, "child");
    // Paused time does not count: after half a second of pause, the next quarter second takes x
    // from 2.5 to 5, not to 10.
    Run(0.5f);
    EXPECT_NEAR(t->position().x, 2.5f, 0.2f);
    CommonUtil::DOPlay(root, "child");
    Run(0.25f);
    EXPECT_NEAR(t->position().x, 5.0f, 0.2f);
    CommonUtil::DOKill(root, "child");
    Run(0.5f);
    EXPECT_NEAR(t->position().x, 5.0f, 0.2f);
}

TEST_F(CommonUtilTransformTweensTest, JumpsAndTargetTransformThroughTheScripts) {
    SetMain("");
    Start();
    engine::GameObject* goal = engine::GameObject::Create("goal");
    goal->transform()->SetPosition({4, 0, 0});
    goal->transform()->SetLocalScale({2, 2, 2});
    QVLua::LuaClient::Env().SetGlobal("obj", static_cast<engine::Object*>(t->gameObject()));
    // The goal is handed over as a transform and the moving thing as a game object, since the
    // scripts may pass either kind.
    QVLua::LuaClient::Env().SetGlobal("goal", static_cast<engine::Object*>(goal->transform()));
    // The first and third flags select position and scale, which are the two values checked below.
    QVLua::LuaClient::Env().DoString(
        "CommonUtil.DOTargetTransform(obj, goal, true, false, true, 0.5, 'Linear')");
    Run(0.6f);
    ExpectNear(t->position(), {4, 0, 0});
    ExpectNear(t->localScale(), {2, 2, 2});
    QVLua::LuaClient::Env().DoString("CommonUtil.DOJump(obj, Vector3({x=0,y=0,z=0}), 2, 1, 0.5, 'Linear')");
    // The jump starts from (4, 0, 0), where the previous tween ended, and 0.25 s is the middle of
    // its 0.5 s. The height of 2 should then be well above the bound of 1.
    Run(0.25f);
    EXPECT_GT(t->position().y, 1.0f);  // in the air halfway
    Run(0.35f);
    ExpectNear(t->position(), {0, 0, 0});
}

}  // namespace
