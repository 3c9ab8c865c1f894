/*
 * Plays view transition effects on one rect and checks where position, scale and alpha stand at
 * chosen moments, and when the callback fires. The first tests hand single clips to EffectHelper;
 * the later ones go through SimpleViewEffect and ViewAnimationEffect, which look a clip up by its
 * tag. Time is moved by Step, given as frames and seconds per frame, and the done counters add up
 * over a whole test, so an expected count includes earlier plays.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/AnimationClip.h"
#include "engine/ui/CanvasGroup.h"
#include "ScreensFixture.h"
#include "ui/framework/screens/TransitionEffects.h"

namespace screenstest {
namespace {

using namespace engine;
using namespace Kestrum::UI;

class TransitionEffectsTest : public ScreensTest {
protected:
    RectTransform* target = nullptr;
    void SetUp() override {
        ScreensTest::SetUp();
        target = MakeRect("View", canvasGo->transform());
    }
    // A distance of 0 makes a move span the canvas, and the duration keeps its default, 0.3 s by
    // the numbers in these tests.
    EffectClip Clip(EffectType type, float distance = 0.0f, EffectEase ease = EffectEase::Linear) {
        EffectClip c;
        c.tag = "t";
        c.target = target;
        c.type = type;
        c.moveDistance = distance;
        c.ease = ease;
        return c;
    }
};

TEST_F(TransitionEffectsTest, MovesRunFromOrToTheDistanceAndCallBackWhenTheMoveEnds) {
    int done = 0;
    EffectHelper::Play(Clip(EffectType::FromRight), [&] { ++done; });
    // Play puts the rect at its start at once, so no frame shows it in its old place.
    EXPECT_NEAR(target->localPosition().x, 1080.0f, 1.0f);  // the canvas width
    Step(9, 0.02f);
    // Nine frames of 0.02 s are 0.18 s, 60% of the run, which leaves 1080 * 0.4 = 432.
    EXPECT_NEAR(target->localPosition().x, 1080.0f * (1 - 0.18f / 0.3f), 2.0f);
    EXPECT_EQ(done, 0);
    Step(10, 0.02f);
    EXPECT_NEAR(target->localPosition().x, 0.0f, 1e-3f);
    EXPECT_EQ(done, 1);

    EffectHelper::Play(Clip(EffectType::ToBottomFadeOut, 30.0f), [&] { ++done; });
    auto* group = target->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);  // added for the fade
    Step(20, 0.02f);
    EXPECT_NEAR(target->localPosition().y, -30.0f, 1e-3f);
    EXPECT_NEAR(group->alpha(), 0.0f, 1e-3f);
    // The move and the fade share one callback, so the count rises by one, not two.
    EXPECT_EQ(done, 2);

    EffectHelper::Play(Clip(EffectType::FromLeft, -50.0f), nullptr);
    EXPECT_NEAR(target->localPosition().x, -50.0f, 1e-3f);  // a negative distance counts by its size
}

TEST_F(TransitionEffectsTest, ZoomsFadesEasesAndANoneClipCallsBackAtOnce) {
    EffectHelper::Play(Clip(EffectType::ZoomIn), nullptr);
    EXPECT_NEAR(target->localScale().x, 0.1f, 1e-4f);
    Step(20, 0.02f);
    EXPECT_NEAR(target->localScale().x, 1.0f, 1e-4f);

    EffectHelper::Play(Clip(EffectType::FadeIn), nullptr);
    auto* group = target->GetComponent<CanvasGroup>();
    EXPECT_NEAR(group->alpha(), 0.0f, 1e-4f);
    Step(20, 0.02f);
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-4f);

    // The ease shapes the run: out-quad is ahead of linear halfway.
    EffectHelper::Play(Clip(EffectType::ToRight, 100.0f, EffectEase::OutQuad), nullptr);
    // Half of the 0.3 s run: out-quad gives 1 - 0.5 * 0.5 = 0.75, hence 75 of 100.
    Step(1, 0.15f);
    EXPECT_NEAR(target->localPosition().x, 75.0f, 1.0f);
    Step(10, 0.02f);
    EffectClip custom = Clip(EffectType::ToTop, 100.0f, EffectEase::CustomCurve);
    custom.customCurve = AnimationCurve::Linear(0, 0, 1, 1);
    EffectHelper::Play(custom, nullptr);
    Step(1, 0.15f);
    EXPECT_NEAR(target->localPosition().y, 50.0f, 1.0f);
    Step(10, 0.02f);

    int done = 0;
    EffectHelper::Play(Clip(EffectType::None), [&] { ++done; });
    EXPECT_EQ(done, 1);
    engine::Ease e{};
    EXPECT_TRUE(EffectHelper::MapEase(EffectEase::InOutBack, e));
    EXPECT_EQ(e, engine::Ease::InOutBack);
    // A custom curve has no named ease to map to, which the false result tells the caller.
    EXPECT_FALSE(EffectHelper::MapEase(EffectEase::CustomCurve, e));
}

TEST_F(TransitionEffectsTest, SimpleEffectPresetsAndMissingTagsCallBackAtOnce) {
    auto* eff = target->gameObject()->AddComponent<SimpleViewEffect>();
    SimpleViewEffect::SetWindowDefault(eff);
    ASSERT_EQ(eff->effectClips().size(), 2u);
    EXPECT_EQ(eff->effectClips()[1].type, EffectType::ToBottomFadeOut);
    EXPECT_FLOAT_EQ(eff->effectClips()[1].moveDistance, 30.0f);
    // Dropping the exit clip makes "exit" a missing tag; its callback must still fire, or a caller
    // waiting for the transition would hang.
    eff->SetEffectClips({eff->effectClips()[0]});
    int done = 0;
    eff->PlayTransitionAnim("exit", [&] { ++done; });
    EXPECT_EQ(done, 1);
    eff->PlayTransitionAnim("enter", [&] { ++done; });
    EXPECT_EQ(done, 1);
    Step(20, 0.02f);
    EXPECT_EQ(done, 2);
    SimpleViewEffect::SetScreenDefault(nullptr);  // nothing to set
}

TEST_F(TransitionEffectsTest, AnimationEffectCallsBackWhenTheClipEndsAndWarnsOtherwise) {
    auto* eff = target->gameObject()->AddComponent<ViewAnimationEffect>();
    int done = 0;
    eff->PlayTransitionAnim("enter", [&] { ++done; });
    EXPECT_TRUE(log().Contains(LogType::Warning, "The animation reference is null."));
    auto* anim = target->gameObject()->AddComponent<Animation>();
    anim->SetPlayAutomatically(false);
    anim->AddClip(std::make_shared<AnimationClip>("in", 0.2f), "in");
    eff->m_Animation = anim;
    eff->effectClips() = {{"enter", "in"}, {"exit", "missing"}};
    eff->PlayTransitionAnim("exit", [&] { ++done; });
    EXPECT_TRUE(log().Contains(LogType::Warning, "Animation clip missing does not exist."));
    eff->PlayTransitionAnim("other", [&] { ++done; });
    EXPECT_TRUE(log().Contains(LogType::Warning, "Effect clip other undefined."));
    // No animation, no such clip, no such tag: each of these failures warns and still calls back
    // once.
    EXPECT_EQ(done, 3);
    eff->PlayTransitionAnim("enter", [&] { ++done; });
    EXPECT_TRUE(eff->isPlaying());
    eff->PlayTransitionAnim("enter", [&] { ++done; });
    EXPECT_TRUE(log().Contains(LogType::Warning, "The animation is playing clip."));
    // The refused second play calls back at once while the first keeps its own callback until the
    // 0.2 s clip ends, hence 4 now and 5 later.
    EXPECT_EQ(done, 4);
    Step(20, 0.02f);
    EXPECT_EQ(done, 5);
    EXPECT_FALSE(eff->isPlaying());
}

}  // namespace
}  // namespace screenstest
