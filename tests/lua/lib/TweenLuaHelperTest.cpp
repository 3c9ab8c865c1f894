/*
 * Checks the tween helper that scripts reach as Common.TweenLuaHelper, mainly where its canvas
 * group fade differs from the one in CommonUtil. A script chunk starts a tween on the panel, Run
 * steps the engine by whole frames, and the canvas group's alpha shows how far the tween has come.
 */
#include <gtest/gtest.h>

#include "../LuaTestSupport.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "lua/lib/TweenLuaHelper.h"

namespace {

class TweenLuaHelperTest : public lua_test::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        SetMain("");
        Start();
        engine::GameObject* go = engine::GameObject::Create("panel");
        go->AddComponent<engine::RectTransform>();
        group = go->AddComponent<engine::CanvasGroup>();
        QVLua::LuaClient::Env().SetGlobal("panel", static_cast<engine::Object*>(go));
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 1.9 s gives 114 frames.
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i) engine.Step(1.0f / 60.0f);
    }
    void Do(const std::string& chunk) { QVLua::LuaClient::Env().DoString(chunk); }

    engine::CanvasGroup* group = nullptr;
};

TEST_F(TweenLuaHelperTest, CanvasGroupFadeDefaultsToLinearWithoutDelay) {
    Do("Common.TweenLuaHelper.DoCanvasGroupFade(panel, '', 1, 0, 1)");
    auto tweens = engine::Tweens::TweensByTarget(group);
    ASSERT_EQ(tweens.size(), 1u);
    EXPECT_EQ(tweens[0]->ease(), engine::Ease::Linear);
    Run(0.25f);
    EXPECT_NEAR(group->alpha(), 0.75f, 1e-3f);  // started at once, linear
}

TEST_F(TweenLuaHelperTest, CanvasGroupFadeWaitsItsDelayShowingTheFromAlpha) {
    // The arguments after the path are from, to, duration, ease and delay: 0.2 to 1 in one second,
    // after waiting two.
    Do("Common.TweenLuaHelper.DoCanvasGroupFade(panel, '', 0.2, 1, 1, 'Linear', 2)");
    EXPECT_FLOAT_EQ(group->alpha(), 0.2f);
    // 1.9 s is still inside the delay. At 2.5 s the fade is half done, 0.2 + 0.8 * 0.5 = 0.6, and
    // at 3.1 s it has ended.
    Run(1.9f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.2f);
    Run(0.6f);
    EXPECT_NEAR(group->alpha(), 0.6f, 0.02f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

    // Duration 0 ignores the delay; the general library's fade takes no delay at all.
    Do("Common.TweenLuaHelper.DoCanvasGroupFade(panel, '', 0.2, 0.5, 0, 'Linear', 2)");
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_EQ(engine::Tweens::TotalActiveTweens(), 0);
    // The trailing 2 is ignored here: after 0.5 s the fade from 1 to 0 is already at 0.5.
    Do("CommonUtil.DoCanvasGroupFade(panel, '', 1, 0, 1, 'Linear', 2)");
    Run(0.5f);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-3f);
}

TEST_F(TweenLuaHelperTest, OtherFunctionsAreTheGeneralLibrarys) {
    EXPECT_TRUE(Eval("rawequal(Common.TweenLuaHelper.DOMove, CommonUtil.DOMove)").boolean());
    EXPECT_TRUE(Eval("rawequal(Common.TweenLuaHelper.DOSliderValue, CommonUtil.DOSliderValue)").boolean());
    EXPECT_FALSE(
        Eval("rawequal(Common.TweenLuaHelper.DoCanvasGroupFade, CommonUtil.DoCanvasGroupFade)").boolean());
    // Not offered here.
    for (const char* name : {"DOAnchoredX", "DOAnchorAndPivot", "DOPivot", "DOOrthoSize", "DOStyledTextFade",
                             "DOValueTo", "WriteFile"})
        EXPECT_TRUE(Eval(std::string("Common.TweenLuaHelper.") + name + " == nil").boolean()) << name;
    // The lookups are the general library's whenever it has them.
    Do("CommonUtil.GetChild = function(root, path) return 'found ' .. path end");
    // GetChild was replaced after the host had started, so the helper has to look it up at call
    // time rather than keep an earlier reference.
    EXPECT_EQ(Eval("Common.TweenLuaHelper.GetChild(panel, 'a/b')").string(), "found a/b");
    // A duration of 0 applies the scale at once, with no engine step needed.
    Do("Common.TweenLuaHelper.DOScaleX(panel, '', 3, 0)");
    EXPECT_FLOAT_EQ(group->transform()->localScale().x, 3);
}

}  // namespace
