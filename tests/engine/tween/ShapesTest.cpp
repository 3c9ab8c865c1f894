/*
 * Runs tweens in the shapes that scene components use: endless spins, bobbing hints, shakes,
 * jumps, paths, and fades of UI and materials. Two small components start their tweens in OnEnable
 * and stop them in OnDisable, so switching an object on and off drives them. The tests step whole
 * frames and compare transforms, UI values or material values with figures worked out from a
 * linear or sine ease. They also check who owns a tween's end: its handle, its target, or the life
 * of the object being tweened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ShapesTest : public testsupport::EngineTest {
protected:
    // Converts seconds to frames of 1/60 s, rounded to the nearest, so 0.05 s is 3 frames.
    void Run(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    static Transform* MakeObject(const char* name = "obj") { return GameObject::Create(name)->transform(); }
};

// Compares orientations and not angles, so whole turns disappear: 720 degrees passes as 0. Where
// the number of turns matters, a test has to look at a moment in between or at the loop count.
void ExpectRotation(const Quaternion& actual, const Vector3& euler) {
    EXPECT_TRUE(actual == Quaternion::Euler(euler))
        << "angle off by " << Quaternion::Angle(actual, Quaternion::Euler(euler));
}

// Spins two panels for ever, one each way, while enabled (the scene component of that shape).
class CircleAnimationControl : public MonoBehaviour {
    ENGINE_COMPONENT(CircleAnimationControl)
public:
    // Both panels have to be set before the component is enabled, as OnEnable reads them once. A
    // missing panel is skipped and its tween stays null.
    Ptr<Transform> circlePanel1;
    Ptr<Transform> circlePanel2;
    // The handles let OnDisable stop exactly these tweens and leave others on the same panels
    // alone.
    TweenerPtr tween1;
    TweenerPtr tween2;

protected:
    void OnEnable() override {
        if (circlePanel1) {
            // FastBeyond360 is needed because the short way from 0 to 360 degrees is no turn at
            // all.
            tween1 = DOLocalRotate(circlePanel1, Vector3(0, 0, 360), 20.0f, RotateMode::FastBeyond360);
            // Incremental loops go on from where the last one ended, and the linear ease keeps the
            // speed even across the seam.
            tween1->SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
        }
        if (circlePanel2) {
            tween2 = DOLocalRotate(circlePanel2, Vector3(0, 0, -360), 30.0f, RotateMode::FastBeyond360);
            tween2->SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
        }
    }
    void OnDisable() override {
        // Killing leaves the panel at the angle it has reached; nothing turns it back.
        if (tween1) tween1->Kill();
        if (tween2) tween2->Kill();
    }
};

// Bobs its object up and down while enabled and puts it back when disabled.
class HintAnim : public MonoBehaviour {
    ENGINE_COMPONENT(HintAnim)
protected:
    void OnEnable() override {
        // No handle is kept: the tween is found again by its target, the transform.
        DOLocalMoveY(transform(), 10.0f, 0.8f)->SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    }
    void OnDisable() override {
        // The tween is stopped before the reset, so it can't write a new height over it. This ends
        // every tween that has the transform as its target. Home is the local origin, not a
        // remembered position.
        DOKill(transform());
        transform()->SetLocalPosition(Vector3::zero());
    }
};

TEST_F(ShapesTest, CircleAnimationTurnsBeyondOneTurnForEver) {
    GameObject* go = GameObject::Create("circles");
    // Switched off first, so that OnEnable waits until the panels are assigned. On an active
    // object it would run inside AddComponent and find both panels empty.
    go->SetActive(false);
    auto* control = go->AddComponent<CircleAnimationControl>();
    Transform* panel1 = MakeObject("panel1");
    Transform* panel2 = MakeObject("panel2");
    control->circlePanel1 = panel1;
    control->circlePanel2 = panel2;
    go->SetActive(true);

    // 5 s is a quarter of the 20 s turn, so 90 degrees, and a sixth of the 30 s turn the other
    // way, so -60.
    Run(5.0f);
    ExpectRotation(panel1->localRotation(), {0, 0, 90});
    ExpectRotation(panel2->localRotation(), {0, 0, -60});
    Run(20.0f);  // 25 s: into the second turn, still going
    ExpectRotation(panel1->localRotation(), {0, 0, 450});
    // Elapsed runs on across loops: it reads 25 and not the 5 s of the current loop.
    EXPECT_NEAR(control->tween1->Elapsed(), 25.0f, 1e-2f);
    EXPECT_EQ(control->tween1->CompletedLoops(), 1);

    go->SetActive(false);
    EXPECT_FALSE(control->tween1->IsActive());
    const Quaternion stopped = panel1->localRotation();
    Run(1.0f);
    EXPECT_TRUE(panel1->localRotation() == stopped);
}

TEST_F(ShapesTest, HintBobsBackAndForthAndReturnsHome) {
    Transform* t = MakeObject();
    auto* hint = t->gameObject()->AddComponent<HintAnim>();
    // Each time is the wait since the last sample. The first four reach 1.6 s, once up and once
    // down. Another 0.2 s is a quarter of the next rise, where the sine ease gives (1 - cos 45°) /
    // 2 * 10 = 1.464.
    const std::vector<std::pair<float, float>> samples = {
        {0.4f, 5.0f}, {0.4f, 10.0f}, {0.4f, 5.0f}, {0.4f, 0.0f}, {0.2f, 1.4644661f}};
    for (const auto& [seconds, y] : samples) {
        Run(seconds);
        EXPECT_NEAR(t->localPosition().y, y, 1e-2f);
    }
    hint->SetEnabled(false);
    EXPECT_FALSE(Tweens::IsTweening(t));
    EXPECT_EQ(t->localPosition(), Vector3::zero());
}

TEST_F(ShapesTest, RotateModes) {
    // FastBeyond360 turns twice on the way to 720.
    Transform* beyond = MakeObject("beyond");
    DOLocalRotate(beyond, {0, 0, 720}, 2.0f, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
    // Fast takes the short way: 360 is no turn at all, 350 -> 10 goes forwards by 20.
    Transform* fast = MakeObject("fast");
    DOLocalRotate(fast, {0, 0, 360}, 2.0f, RotateMode::Fast)->SetEase(Ease::Linear);
    Transform* wrap = MakeObject("wrap");
    wrap->SetLocalEulerAngles({0, 0, 350});
    DOLocalRotate(wrap, {0, 0, 10}, 2.0f, RotateMode::Fast)->SetEase(Ease::Linear);
    // The adding modes compose with the start rotation about the world or the local axes.
    Transform* worldAdd = MakeObject("worldAdd");
    worldAdd->SetRotation(Quaternion::Euler(90, 0, 0));
    DORotate(worldAdd, {0, 90, 0}, 2.0f, RotateMode::WorldAxisAdd)->SetEase(Ease::Linear);
    Transform* localAdd = MakeObject("localAdd");
    localAdd->SetRotation(Quaternion::Euler(90, 0, 0));
    DORotate(localAdd, {0, 90, 0}, 2.0f, RotateMode::LocalAxisAdd)->SetEase(Ease::Linear);

    // 1.25 of 2 s is 0.625 of the way: 0.625 * 720 = 450, and 350 + 0.625 * 20 = 362.5, the same
    // as 2.5.
    Run(1.25f);
    ExpectRotation(beyond->localRotation(), {0, 0, 450});
    ExpectRotation(fast->localRotation(), {0, 0, 0});
    ExpectRotation(wrap->localRotation(), {0, 0, 2.5f});
    Run(0.75f);
    ExpectRotation(beyond->localRotation(), {0, 0, 0});
    // The added rotation stands on the left for world axes and on the right for local ones.
    // Starting 90 degrees about x makes the two results differ, so a mix-up would show.
    EXPECT_TRUE(worldAdd->rotation() == Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0));
    EXPECT_TRUE(localAdd->rotation() == Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 90, 0));
}

TEST_F(ShapesTest, ShakePunchJumpAndPath) {
    // A fixed seed makes the shake the same in every run, so the limits below can't fail by
    // chance.
    Random::InitState(42);
    Transform* shaken = MakeObject("shaken");
    shaken->SetPosition({1, 2, 3});
    DOShakePosition(shaken, 1.0f, 2.0f);
    float furthest = 0.0f;
    // Stops one frame short of the full second, so every sample falls within the shake.
    for (int i = 0; i < 59; ++i) {
        Step();
        furthest = std::max(furthest, Vector3::Distance(shaken->position(), {1, 2, 3}));
    }
    EXPECT_GT(furthest, 0.5f);
    // A strength of 2 on each of three axes reaches at most 2 * sqrt(3), about 3.46, from the
    // start.
    EXPECT_LE(furthest, 2.0f * 1.7321f + 1e-3f);
    Step(2);
    // Compared exactly: the shake has to end on the start position itself, without leftover drift.
    EXPECT_EQ(shaken->position(), Vector3(1, 2, 3));

    Transform* punched = MakeObject("punched");
    DOPunchScale(punched, {0.5f, 0.5f, 0}, 0.5f);
    Run(0.05f);
    EXPECT_GT(punched->localScale().x, 1.0f);
    Run(0.5f);
    EXPECT_EQ(punched->localScale(), Vector3::one());

    // Two jumps 3 high: the tops are at a quarter and three quarters of the way.
    Transform* jumper = MakeObject("jumper");
    DOJump(jumper, {8, 0, 0}, 3.0f, 2, 1.0f)->SetEase(Ease::Linear);
    // Each jump takes 0.5 s and covers 4 units, so 0.25 s is the top of the first one, at x = 2.
    Run(0.25f);
    EXPECT_NEAR(jumper->position().x, 2.0f, 1e-2f);
    EXPECT_NEAR(jumper->position().y, 3.0f, 1e-2f);
    Run(0.25f);
    EXPECT_NEAR(jumper->position().y, 0.0f, 1e-2f);

    // A path of legs 3 and 4 long, at a constant speed.
    Transform* walker = MakeObject("walker");
    DOPath(walker, {{3, 0, 0}, {3, 4, 0}}, 7.0f)->SetEase(Ease::Linear);
    // Seven units in 7 s is one unit a second, so x = 2 here. Sharing the time equally between the
    // legs would give about 1.7. At 5 s the walker is 3 along and 2 up.
    Run(2.0f);
    EXPECT_NEAR(walker->position().x, 2.0f, 1e-2f);
    Run(3.0f);
    EXPECT_NEAR(walker->position().x, 3.0f, 1e-2f);
    EXPECT_NEAR(walker->position().y, 2.0f, 1e-2f);
}

TEST_F(ShapesTest, UiAndMaterialShortcuts) {
    GameObject* go = GameObject::Create("ui");
    auto* rt = go->AddComponent<RectTransform>();
    auto* group = go->AddComponent<CanvasGroup>();
    auto* image = go->AddComponent<Image>();
    auto material = std::make_shared<Material>();
    material->SetColor("_Tint", Color(0, 0, 0, 1));
    image->SetFillAmount(0.0f);

    DOAnchorPos(rt, {100, -50}, 1.0f)->SetEase(Ease::Linear);
    DOSizeDelta(rt, {300, 100}, 1.0f)->SetEase(Ease::Linear);
    DOFade(group, 0.0f, 1.0f)->SetEase(Ease::Linear);
    // Clamping comes before the tween runs: half way gives 0.5, whereas a tween towards 2 would
    // already be at 1.
    DOFillAmount(image, 2.0f, 1.0f)->SetEase(Ease::Linear);  // the end is held at 1
    // The cast picks the overload for graphics, which fades the alpha of the colour: from 1 to
    // 0.5, so 0.75 half way.
    DOFade(static_cast<Graphic*>(image), 0.5f, 1.0f)->SetEase(Ease::Linear);
    // The tween gets a raw pointer and no share in the material, so the reset further down really
    // destroys it.
    DOColor(material.get(), Color(1, 1, 1, 1), "_Tint", 1.0f)->SetEase(Ease::Linear);
    DOFloat(material.get(), 4.0f, "_Power", 1.0f)->SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(rt->anchoredPosition().x, 50.0f, 1e-2f);
    EXPECT_NEAR(rt->anchoredPosition().y, -25.0f, 1e-2f);
    // Half way to 300 is 200 because a new rect starts out 100 wide.
    EXPECT_NEAR(rt->sizeDelta().x, 200.0f, 1e-2f);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-3f);
    EXPECT_NEAR(image->color().a, 0.75f, 1e-3f);
    EXPECT_NEAR(material->GetColor("_Tint").r, 0.5f, 1e-3f);
    EXPECT_NEAR(material->GetFloat("_Power"), 2.0f, 1e-3f);
    // The image's fade has the image as its target, not the object's rect.
    EXPECT_EQ(DOKill(rt), 2);
    EXPECT_TRUE(Tweens::IsTweening(image));

    // A material dropped mid-tween takes its tweens with it.
    material.reset();
    Step();
    // Seven were started. Two went with the rect and two with the material, which leaves the
    // group's fade, the fill and the image's fade.
    EXPECT_EQ(Tweens::TotalActiveTweens(), 3);
}

}  // namespace
