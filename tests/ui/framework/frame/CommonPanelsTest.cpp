/*
 * Drives the common panels and windows (toast, wait backdrop, loading, guide pointer, combat power
 * banner, dialog and popup) as their openers do: a properties object carries callbacks or pointers
 * to events, the frame shows the screen, and the test then raises events, presses buttons or lets
 * frames pass. The fixture supplies small fixed translations before preloading. Timed behaviour is
 * checked by stepping frames on either side of a delay, so the step lengths and their order
 * matter.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "SampleFrameFixture.h"
#include "config/TextLocalizationResolvers.h"
#include "engine/ui/EventSystem.h"
#include "ui/framework/frame/CommonPanels.h"
#include "ui/framework/frame/UILayers.h"

namespace {

using namespace Ombrel::UIFramework;
namespace events = Veltrane::BattleCore;

// Kept as strings, since the frame's calls and the lookups below take std::string ids.
const std::string kTips(ViewConst::VIEW_TIPSTEXT);
const std::string kWait(ViewConst::VIEW_WAITNETRESPONS);
const std::string kLoading(ViewConst::VIEW_LOADING);
const std::string kGuide(ViewConst::VIEW_GUIDE);
const std::string kPower(ViewConst::VIEW_COMBAT_POWER_CHANGE);
// The native dialog, which the program's content keeps beside the scripts' "DialogView".
const std::string kDialog("NativeDialogView");
const std::string kPopup(ViewConst::VIEW_CONFIRMATION_POPUP);

// The common screens from the program's content, over its frame.
class CommonPanelsTest : public frametest::SampleFrameTest {
protected:
    void SetUp() override {
        SampleFrameTest::SetUp();
        // Unknown keys answer an empty text here, not the key. The toast test depends on this:
        // when it sees the key on screen, the toast itself has fallen back to it.
        TextLocalizationResolvers::SetGetLocalization([](const std::string& key) -> std::string {
            if (key == "sample_toast_hint") return "Rewards sent";
            if (key == "tips_title") return "Notice";
            if (key == "got_n") return "Got {0}";
            return "";
        });
        TextLocalizationResolvers::SetFormatLocalization(
            [](const std::string& key, const LocalizationArgs& args) -> std::string {
                // Only "got_n" reads an argument, and at(0) requires that one is given; other keys
                // answer empty and leave the fallback to the caller.
                return key == "got_n" ? engine::Format("Got {0}", {args.at(0).ToFormatArg()}) : "";
            });
        // Comes last, so that whatever is built while preloading finds both resolvers in place.
        Preload(nullptr);
    }
    void TearDown() override {
        // The resolvers are static and would outlast the fixture, so both are taken out before the
        // base tears down.
        TextLocalizationResolvers::SetGetLocalization(nullptr);
        TextLocalizationResolvers::SetFormatLocalization(nullptr);
        SampleFrameTest::TearDown();
    }
    // Null both when the panel layer has no such panel and when it is of another type, so one
    // ASSERT_NE covers both cases.
    template <class T>
    T* Panel(const std::string& id) {
        IPanelController* p = frame->PanelLayer()->Find(id);
        return p == nullptr ? nullptr : dynamic_cast<T*>(p);
    }
    template <class T>
    T* Window(const std::string& id) {
        IWindowController* w = frame->WindowLayer()->Find(id);
        return w == nullptr ? nullptr : dynamic_cast<T*>(w);
    }
    // Counts 60 frames to a second and rounds to the nearest frame: 4.9 s gives 294 frames and 0.2
    // s gives 12.
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(CommonPanelsTest, TheToastTranslatesKeysFormatsArgumentsAndShowsReadyText) {
    // The opener keeps the events and raises them after the one show.
    events::StringEvent onKey, onContent;
    events::StringFormatEvent onKeyArgs;
    auto props = std::make_shared<TipsTextProperties>();
    // The properties hold addresses, so the test stays the owner of the three events and destroys
    // the toast before they go out of scope.
    props->ShowTipsAction = &onKey;
    props->ShowTipsActionByArgs = &onKeyArgs;
    props->ShowTipsContentAction = &onContent;
    frame->ShowPanel(kTips, props);
    auto* toast = Panel<TipsTextVC>(kTips);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->m_TipsText->transform()->localScale(), engine::Vector3(0, 0, 0));
    onKey.Invoke("sample_toast_hint");
    EXPECT_EQ(toast->m_TipsText->text(), "Rewards sent");
    onKey.Invoke("no_such_key");
    // The lookup gave an empty text, so the toast shows the key it was asked for.
    EXPECT_EQ(toast->m_TipsText->text(), "no_such_key");
    onKeyArgs.Invoke("got_n", {std::any(3)});
    EXPECT_EQ(toast->m_TipsText->text(), "Got 3");
    onKeyArgs.Invoke("got_n", {std::any(std::string("five"))});
    EXPECT_EQ(toast->m_TipsText->text(), "Got five");
    // The same fallback with arguments: the formatter answers empty for this key, and the argument
    // 3 is dropped.
    onKeyArgs.Invoke("no_such_key", {std::any(3)});
    EXPECT_EQ(toast->m_TipsText->text(), "no_such_key");
    onContent.Invoke("plain words");
    EXPECT_EQ(toast->m_TipsText->text(), "plain words");
    EXPECT_FLOAT_EQ(toast->textCg->alpha(), 0.0f);  // invisible until the toast animation shows it
    // Shown again over the same events it listens once.
    frame->ShowPanel(kTips, props);
    // A second show must not subscribe again, or each event would reach the toast twice.
    EXPECT_EQ(onKey.Count(), 1u);
    EXPECT_EQ(onKeyArgs.Count(), 1u);
    onKey.Invoke("sample_toast_hint");
    EXPECT_EQ(toast->m_TipsText->text(), "Rewards sent");
    // The events outlive the panel: raised after it is gone they reach nothing.
    engine::Object::DestroyImmediate(toast->gameObject());
    // Nothing is asserted after this; returning without touching the destroyed toast is the check.
    onKey.Invoke("sample_toast_hint");
    onContent.Invoke("late");
}

TEST_F(CommonPanelsTest, TheWaitBackdropShowsOnlyAfterItsDelay) {
    frame->ShowPanel(kWait);
    auto* wait = Panel<WaitNetRespons>(kWait);
    ASSERT_NE(wait, nullptr);
    Seconds(0.5f);
    EXPECT_FALSE(wait->bg->activeSelf());
    frame->HidePanel(kWait);
    // The show began 1.5 s ago by the end of this step, more than the 1.2 s that suffice below, so
    // hiding must have cancelled the pending backdrop.
    Seconds(1.0f);
    EXPECT_FALSE(wait->bg->activeSelf());  // a short wait never shows it
    frame->ShowPanel(kWait);
    // Showing again starts the delay anew; together with the first check this places it between
    // 0.5 and 1.2 s.
    Seconds(1.2f);
    EXPECT_TRUE(wait->bg->activeSelf());
    frame->HidePanel(kWait);
    // No frame is stepped after hiding, so the backdrop has to go off within the hide call itself.
    EXPECT_FALSE(wait->bg->activeSelf());
}

TEST_F(CommonPanelsTest, TheLoadingCloseButtonFollowsItsCloseType) {
    // The expected state of the close button right after showing, and again once five seconds have
    // passed.
    struct Case {
        LoadingCloseType type;
        bool atOnce;
        bool afterFiveSeconds;
    };
    for (const Case& c : {Case{LoadingCloseType::CanNotClose, false, false},
                          Case{LoadingCloseType::CloseImmediately, true, true},
                          Case{LoadingCloseType::WaitTimeClose, false, true}}) {
        auto props = std::make_shared<LoadingProperties>();
        props->m_CloseType = c.type;
        frame->ShowPanel(kLoading, props);
        auto* loading = Panel<LoadingPop>(kLoading);
        ASSERT_NE(loading, nullptr);
        const int type = static_cast<int>(c.type);
        EXPECT_EQ(loading->closeBtn->gameObject()->activeSelf(), c.atOnce) << type;
        // Stops just short of the five seconds; the next step of 0.2 s reaches 5.1 s.
        // WaitTimeClose must therefore be off at the first check and on at the second, while the
        // other two types do not change.
        Seconds(4.9f);
        EXPECT_EQ(loading->closeBtn->gameObject()->activeSelf(), c.atOnce) << type;
        Seconds(0.2f);
        EXPECT_EQ(loading->closeBtn->gameObject()->activeSelf(), c.afterFiveSeconds) << type;
        frame->HidePanel(kLoading);
        // Hiding switches the button off for each type, so the next pass does not inherit an
        // active one.
        EXPECT_FALSE(loading->closeBtn->gameObject()->activeSelf());
    }
    // Hiding before the five seconds cancels the button; a tap without a hide action does nothing.
    auto props = std::make_shared<LoadingProperties>();
    props->m_CloseType = LoadingCloseType::WaitTimeClose;
    int closed = 0;
    props->m_CloseAction = [&closed] { ++closed; };
    frame->ShowPanel(kLoading, props);
    auto* loading = Panel<LoadingPop>(kLoading);
    Seconds(2.0f);
    frame->HidePanel(kLoading);
    // 2 s before the hide and 4 s after it make 6 s, past the point where the button would have
    // appeared.
    Seconds(4.0f);
    EXPECT_FALSE(loading->closeBtn->gameObject()->activeSelf());
    // Called directly because the button is inactive. m_CloseLoadingPage is still empty, and then
    // m_CloseAction must not run either, although it is set.
    loading->CloseSelf();
    EXPECT_EQ(closed, 0);
    // The same properties object is changed in place and shown again. With a hide action present,
    // one press both counts the close and hides the panel.
    props->m_CloseLoadingPage = [this] { frame->HidePanel(kLoading); };
    props->m_CloseType = LoadingCloseType::CloseImmediately;
    frame->ShowPanel(kLoading, props);
    loading->closeBtn->onClick().Invoke();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(frame->IsPanelOpen(kLoading));
}

TEST_F(CommonPanelsTest, TheGuidePointerShowsAndHides) {
    events::ShowGuideEvent show;
    engine::Event<> hide;
    auto props = std::make_shared<GuideProperties>();
    props->ShowGuide = &show;
    props->HideGuide = &hide;
    frame->ShowPanel(kGuide, props);
    auto* guide = Panel<GuideVC>(kGuide);
    ASSERT_NE(guide, nullptr);
    show.Invoke({10, 20, 0}, {0, 0, 90});
    EXPECT_TRUE(guide->m_PointRectTrans->gameObject()->activeSelf());
    // The first vector of the event becomes the pointer's position.
    EXPECT_EQ(guide->m_PointRectTrans->position(), engine::Vector3(10, 20, 0));
    hide.Invoke();
    EXPECT_FALSE(guide->m_PointRectTrans->gameObject()->activeSelf());
}

TEST_F(CommonPanelsTest, TheCombatPowerBannerContinuesCountingAndReplaysWhatArrivesWhileItCloses) {
    events::CombatPowerChangeEvent change;
    auto props = std::make_shared<CombatPowerChangeProperties>();
    props->OnCombatPowerChange = &change;
    frame->ShowPanel(kPower, props);
    auto* view = Panel<CombatPowerChangeView>(kPower);
    ASSERT_NE(view, nullptr);
    Step();
    // The banner is kept at scale zero while idle, so the scale tells whether it is visible.
    EXPECT_EQ(view->combatPowerGroup->localScale().x, 0.0f);
    auto* power = view->combatText->GetComponent<engine::Text>();
    auto* increase = view->increasmentText->GetComponent<engine::Text>();
    // The arguments are the power before the change and the amount gained, so this counts towards
    // 1100.
    change.Invoke(1000, 100);
    EXPECT_EQ(view->changingState, PowerChangingState::ProcessChanging);
    Seconds(0.5f);
    EXPECT_EQ(view->combatPowerGroup->localScale().x, 1.0f);
    EXPECT_TRUE(increase->enabled());
    // A second change during the counting continues from the shown numbers.
    change.Invoke(1100, 20);
    // The gains add up while counting: 1100 + 20 gives 1120 as the power, and 100 + 20 gives 120
    // as the increase.
    EXPECT_EQ(view->combatText->targetNum, 1120);
    EXPECT_EQ(view->increasmentText->targetNum, 120);
    Seconds(1.1f);
    EXPECT_EQ(power->text(), "1120");
    EXPECT_EQ(increase->text(), "+120");
    // The counting has finished and the banner is closing, which is the state the next change has
    // to meet.
    EXPECT_EQ(view->changingState, PowerChangingState::ProcessEnding);
    // While it closes a change waits, then reopens the banner.
    change.Invoke(1120, 5);
    EXPECT_EQ(view->powerChangeDataQueue.size(), 1u);
    // Long enough for the closing to end and the queued change to be taken, but not for the new
    // count to finish: the state is ProcessChanging again, now heading for 1120 + 5 = 1125.
    Seconds(0.9f);
    EXPECT_TRUE(view->powerChangeDataQueue.empty());
    EXPECT_EQ(view->changingState, PowerChangingState::ProcessChanging);
    Seconds(1.1f);
    EXPECT_EQ(power->text(), "1125");
    // With nothing queued this time, the closing runs through to Idle, and the increase label is
    // disabled again.
    Seconds(1.0f);
    EXPECT_EQ(view->changingState, PowerChangingState::Idle);
    EXPECT_EQ(view->combatPowerGroup->localScale().x, 0.0f);
    EXPECT_FALSE(increase->enabled());
}

TEST_F(CommonPanelsTest, DialogAndPopupButtonsRunTheirActions) {
    auto props = std::make_shared<DialogViewProperties>();
    props->content = "Take them?";
    // Hides the cancel button only; cancelCallback stays set and is still reachable through the
    // close button.
    props->needCancel = false;
    props->cellList.resize(2);
    props->cellList[0].itemId = 1;
    props->cellList[0].itemCount = 5;
    props->cellList[1].itemCount = 7;
    std::vector<std::string> calls;
    props->confirmCallback = [&calls] { calls.push_back("confirm"); };
    props->cancelCallback = [&calls] { calls.push_back("cancel"); };
    frame->OpenWindow(kDialog, props);
    auto* dialog = Window<DialogVC>(kDialog);
    ASSERT_NE(dialog, nullptr);
    Step(3);
    // No title was given, so the dialog takes the translation of "tips_title".
    EXPECT_EQ(dialog->m_Title->text(), "Notice");
    EXPECT_EQ(dialog->m_Content->text(), "Take them?");
    EXPECT_FALSE(dialog->m_CancelBtn->gameObject()->activeSelf());
    ASSERT_EQ(dialog->uiListView->ItemCount(), 2);
    EXPECT_EQ(dialog->uiListView->GetItem(1)->Caption(), "1");
    auto* cell = dynamic_cast<DialogItemView*>(dialog->uiListView->ItemToView(1));
    ASSERT_NE(cell, nullptr);
    // Index 1 is the second cell, whose count was set to 7.
    EXPECT_EQ(cell->m_CountText->text(), "x7");
    // Without a cancel button the close button still cancels.
    dialog->m_CloseBtn->onClick().Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel"}));
    Step(30);
    // The closed dialog must have left the current place after 30 frames. When no window is
    // current, an empty id stands in, so a null window is not asked for its id.
    EXPECT_NE(frame->CurrentWindows() == nullptr ? "" : frame->CurrentWindows()->ScreenId(), kDialog);
    auto plain = std::make_shared<DialogViewProperties>();
    plain->title = "Own title";
    plain->confirmCallback = [&calls] { calls.push_back("confirm"); };
    frame->OpenWindow(kDialog, plain);
    Step(3);
    // Read through the pointer from the first opening, so this relies on the frame reusing the
    // same dialog object. A title of its own replaces the default one.
    EXPECT_EQ(dialog->m_Title->text(), "Own title");
    EXPECT_FALSE(dialog->uiListView->gameObject()->activeSelf());  // no cells, no list
    dialog->m_ConfirmBtn->onClick().Invoke();
    EXPECT_EQ(calls.back(), "confirm");
    // Lets the dialog finish closing before the popup opens, so that the final check sees the
    // popup's closing alone.
    Step(30);

    // Each button's caption comes directly before its action, the confirm pair first and the
    // cancel pair after it.
    auto popupProps = std::make_shared<ConfirmationPopupProperties>(
        "T", "M", "OK", [&calls] { calls.push_back("popup ok"); }, "No",
        [&calls] { calls.push_back("popup no"); });
    frame->OpenWindow(kPopup, popupProps);
    auto* popup = Window<PopupVC>(kPopup);
    ASSERT_NE(popup, nullptr);
    popup->m_CancelBtn->onClick().Invoke();
    EXPECT_EQ(calls.back(), "popup no");
    Step(30);
    // Null means the popup closed after its cancel action and no earlier dialog came back in its
    // place.
    EXPECT_EQ(frame->CurrentWindows(), nullptr);
}

}  // namespace
