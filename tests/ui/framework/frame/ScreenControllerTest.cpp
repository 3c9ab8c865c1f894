/*
 * Shows and hides single screen controllers and checks the order of their hooks, their visibility
 * flags and the transitions in between. The screens write to the fixture's shared trace, which a
 * test clears before the step it wants to see alone. Transitions advance only with Step, so the
 * state during a fade is read before stepping and the final state after it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/CanvasGroup.h"
#include "ui/framework/frame/FrameFixture.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/frame/ViewBase.h"

namespace frametest {
namespace {

using Trace = std::vector<std::string>;

TEST_F(FrameTest, AddListenersRunsOncePerObjectAndPropertiesSetPerOpening) {
    auto* a = AddWindow("A");
    EXPECT_EQ(a->addListeners, 1);
    // Three rounds set the properties three times, while the listener count stays at the 1 it had
    // reached on adding the window.
    for (int i = 0; i < 3; ++i) {
        frame->OpenWindow("A");
        frame->CloseWindow("A");
    }
    EXPECT_EQ(a->addListeners, 1);
    EXPECT_EQ(a->propertiesSet, 3);
}

TEST_F(FrameTest, ShowingAVisibleScreenSetsPropertiesAgainAndFinishesAtOnce) {
    auto* a = AddWindow("A");
    int finished = 0;
    // Counts both Shows: the second runs no transition but must still report, or a caller waiting
    // for the event would wait for good.
    a->InTransitionFinished().AddListener([&](IUIScreenController*) { ++finished; });
    a->Show(nullptr);
    a->Show(nullptr);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(a->propertiesSet, 2);
    // A visible screen runs no transition again, so no enable hook either.
    EXPECT_EQ(trace, (Trace{"A:props", "A:enable", "A:props"}));
    // Shown again after a hide, an object that is still active gets its enable hook directly.
    auto* b = AddWindow("B");
    b->gameObject()->SetActive(true);
    // Drops whatever the activation by hand recorded, so the trace holds only what Show itself
    // causes.
    trace.clear();
    b->Show(nullptr);
    EXPECT_EQ(trace, (Trace{"B:props", "B:enable"}));
}

TEST_F(FrameTest, WithoutAnOutTransitionTheObjectIsOffBeforeTheHidingHook) {
    auto* a = AddWindow("A");
    a->Show(nullptr);
    trace.clear();
    a->Hide(true);
    EXPECT_EQ(trace, (Trace{"A:hiding active=0"}));
    EXPECT_FALSE(a->IsVisible());
    EXPECT_FALSE(a->showing());
}

TEST_F(FrameTest, PhasesOfAFadedShowAndHide) {
    auto* a = AddWindow("A");
    Fade(a, true, 0.1f);
    Fade(a, false, 0.1f);
    a->Show(nullptr);
    // showing() follows the request and changes within the call, while IsVisible() changes at the
    // end of the transition, so the two disagree during each fade.
    EXPECT_TRUE(a->showing());
    EXPECT_FALSE(a->IsVisible());
    Step(10);
    EXPECT_TRUE(a->IsVisible());
    a->Hide(true);
    EXPECT_FALSE(a->showing());
    EXPECT_TRUE(a->IsVisible());
    // The object has to stay active while it fades out, and goes off only once the fade is over.
    EXPECT_TRUE(a->gameObject()->activeSelf());
    Step(10);
    EXPECT_FALSE(a->IsVisible());
    EXPECT_FALSE(a->gameObject()->activeSelf());
    // A finished fade leaves the group opaque for the next show.
    EXPECT_FLOAT_EQ(a->gameObject()->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
}

TEST_F(FrameTest, AnInterruptedFadeCompletesTheOldActionAtItsEndValue) {
    auto* a = AddWindow("A");
    a->gameObject()->SetActive(true);
    auto* fade = a->gameObject()->AddComponent<SimpleFadeTransition>();
    fade->fadeOut = true;
    // Starts at -1, a value no fade gives, so a callback that never ran cannot pass for the end
    // value 0.
    float alphaSeen = -1.0f;
    fade->Animate(a->transform(),
                  [&] { alphaSeen = a->gameObject()->GetComponent<engine::CanvasGroup>()->alpha(); });
    Step(3);
    bool second = false;
    // Starting again on the same component cuts the first fade short: its callback runs inside
    // this call with alpha already at 0, while the new callback waits for its own fade.
    fade->Animate(a->transform(), [&] { second = true; });
    EXPECT_FLOAT_EQ(alphaSeen, 0.0f);
    EXPECT_FALSE(second);
    Step(40);
    EXPECT_TRUE(second);
}

TEST_F(FrameTest, ALegacyTransitionWithoutAnimationReportsAtOnce) {
    auto* a = AddWindow("A");
    a->gameObject()->SetActive(true);
    auto* t = a->gameObject()->AddComponent<LegacyAnimationScreenTransition>();
    bool done = false;
    // With nothing to play, the callback must still run, because whoever started the transition
    // waits for it.
    t->Animate(a->transform(), [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(log().Contains("[LegacyAnimationScreenTransition] No Animation component in A"));
}

TEST_F(FrameTest, ViewBaseRunsItsScriptHooksAndSurvivesAScriptError) {
    auto* go = engine::GameObject::Create("V");
    go->AddComponent<engine::RectTransform>();
    auto* view = go->AddComponent<ViewBase>();
    Trace calls;
    view->LuaOnEnable = [&] { calls.push_back("enable"); };
    view->LuaOnPropertiesSet = [&] { calls.push_back("props"); };
    // Throws on purpose: the error goes to the log and the hide carries on, as the later disable
    // and out entries show.
    view->LuaOnHiding = [&] { throw std::runtime_error("boom"); };
    view->LuaOnDisable = [&] { calls.push_back("disable"); };
    view->LuaOnInTransitionFinished = [&] { calls.push_back("in"); };
    view->LuaOnOutTransitionFinished = [&] { calls.push_back("out"); };
    view->LuaOnDestroy = [&] { calls.push_back("destroy"); };
    view->LuaRemoveListeners = [&] { calls.push_back("remove"); };
    view->BindLua({});  // no assign helper: logged
    EXPECT_TRUE(log().Contains("has no LuaItemAssignHelper"));
    view->Show(nullptr);
    view->Hide(false);
    EXPECT_TRUE(log().Contains("boom"));
    engine::Object::DestroyImmediate(go);
    EXPECT_EQ(calls, (Trace{"props", "enable", "in", "disable", "out", "remove", "destroy"}));
}

TEST_F(FrameTest, ParticleOrdersFollowTheScreenKind) {
    // The orders rise from None through Prioritary and Tutorial to Top.
    EXPECT_EQ(ScreenSortingOrders::PanelOrder(PanelPriority::Top), 500);
    EXPECT_EQ(ScreenSortingOrders::PanelOrder(PanelPriority::Tutorial), 400);
    EXPECT_EQ(ScreenSortingOrders::PanelOrder(PanelPriority::Prioritary), 200);
    EXPECT_EQ(ScreenSortingOrders::PanelOrder(PanelPriority::None), 0);
}

}  // namespace
}  // namespace frametest
