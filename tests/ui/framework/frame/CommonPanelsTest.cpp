#include <gtest/gtest.h>

#include "SampleFrameFixture.h"
#include "config/TextLocalizationResolvers.h"
#include "engine/ui/EventSystem.h"
#include "ui/framework/frame/CommonPanels.h"
#include "ui/framework/frame/UILayers.h"

namespace {

using namespace Ombrel::UIFramework;

// The common screens from the program's content, over its frame.
class CommonPanelsTest : public frametest::SampleFrameTest {
protected:
    void SetUp() override {
        SampleFrameTest::SetUp();
        TextLocalizationResolvers::SetGetLocalization([](const std::string& key) -> std::string {
            if (key == "sample_toast_hint") return "Rewards sent";
            if (key == "tips_title") return "Notice";
            if (key == "got_n") return "Got {0}";
            return "";
        });
        TextLocalizationResolvers::SetFormatLocalization(
            [](const std::string& key, const LocalizationArgs& args) -> std::string {
                return key == "got_n" ? engine::Format("Got {0}", {args.at(0).ToFormatArg()}) : "";
            });
        Preload(nullptr);
    }
    void TearDown() override {
        TextLocalizationResolvers::SetGetLocalization(nullptr);
        TextLocalizationResolvers::SetFormatLocalization(nullptr);
        SampleFrameTest::TearDown();
    }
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
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(CommonPanelsTest, TheToastTranslatesKeysFormatsArgumentsAndShowsReadyText) {
    auto props = std::make_shared<TipsTextProperties>();
    frame->ShowPanel(CommonScreenIds::VIEW_TIPSTEXT, props);
    auto* toast = Panel<TipsTextVC>(CommonScreenIds::VIEW_TIPSTEXT);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->m_TipsText->transform()->localScale(), engine::Vector3(0, 0, 0));
    props->ShowTipsAction.Invoke("sample_toast_hint");
    EXPECT_EQ(toast->m_TipsText->text(), "Rewards sent");
    props->ShowTipsAction.Invoke("no_such_key");
    EXPECT_EQ(toast->m_TipsText->text(), "no_such_key");
    props->ShowTipsActionByArgs.Invoke("got_n", LocalizationArgs{LocalizationArg(3)});
    EXPECT_EQ(toast->m_TipsText->text(), "Got 3");
    props->ShowTipsContentAction.Invoke("plain words");
    EXPECT_EQ(toast->m_TipsText->text(), "plain words");
    EXPECT_FLOAT_EQ(toast->textCg->alpha(), 0.0f);  // invisible until the toast animation shows it
    // Shown again with a new record: the old record's events no longer reach it twice.
    auto again = std::make_shared<TipsTextProperties>();
    frame->ShowPanel(CommonScreenIds::VIEW_TIPSTEXT, again);
    again->ShowTipsAction.Invoke("sample_toast_hint");
    EXPECT_EQ(toast->m_TipsText->text(), "Rewards sent");
}

TEST_F(CommonPanelsTest, TheWaitBackdropShowsOnlyAfterItsDelay) {
    frame->ShowPanel(CommonScreenIds::VIEW_WAITNETRESPONS);
    auto* wait = Panel<WaitNetRespons>(CommonScreenIds::VIEW_WAITNETRESPONS);
    ASSERT_NE(wait, nullptr);
    Seconds(0.5f);
    EXPECT_FALSE(wait->bg->activeSelf());
    frame->HidePanel(CommonScreenIds::VIEW_WAITNETRESPONS);
    Seconds(1.0f);
    EXPECT_FALSE(wait->bg->activeSelf());  // a short wait never shows it
    frame->ShowPanel(CommonScreenIds::VIEW_WAITNETRESPONS);
    Seconds(1.2f);
    EXPECT_TRUE(wait->bg->activeSelf());
    frame->HidePanel(CommonScreenIds::VIEW_WAITNETRESPONS);
    EXPECT_FALSE(wait->bg->activeSelf());
}

TEST_F(CommonPanelsTest, TheLoadingCloseButtonFollowsItsCloseType) {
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
        frame->ShowPanel(CommonScreenIds::VIEW_LOADING, props);
        auto* loading = Panel<LoadingPop>(CommonScreenIds::VIEW_LOADING);
        ASSERT_NE(loading, nullptr);
        const int type = static_cast<int>(c.type);
        EXPECT_EQ(loading->closeBtn->gameObject()->activeSelf(), c.atOnce) << type;
        Seconds(4.9f);
        EXPECT_EQ(loading->closeBtn->gameObject()->activeSelf(), c.atOnce) << type;
        Seconds(0.2f);
        EXPECT_EQ(loading->closeBtn->gameObject()->activeSelf(), c.afterFiveSeconds) << type;
        frame->HidePanel(CommonScreenIds::VIEW_LOADING);
        EXPECT_FALSE(loading->closeBtn->gameObject()->activeSelf());
    }
    // Hiding before the five seconds cancels the button; a tap without a hide action does nothing.
    auto props = std::make_shared<LoadingProperties>();
    props->m_CloseType = LoadingCloseType::WaitTimeClose;
    int closed = 0;
    props->m_CloseAction = [&closed] { ++closed; };
    frame->ShowPanel(CommonScreenIds::VIEW_LOADING, props);
    auto* loading = Panel<LoadingPop>(CommonScreenIds::VIEW_LOADING);
    Seconds(2.0f);
    frame->HidePanel(CommonScreenIds::VIEW_LOADING);
    Seconds(4.0f);
    EXPECT_FALSE(loading->closeBtn->gameObject()->activeSelf());
    loading->CloseSelf();
    EXPECT_EQ(closed, 0);
    props->m_CloseLoadingPage = [this] { frame->HidePanel(CommonScreenIds::VIEW_LOADING); };
    props->m_CloseType = LoadingCloseType::CloseImmediately;
    frame->ShowPanel(CommonScreenIds::VIEW_LOADING, props);
    loading->closeBtn->onClick().Invoke();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(frame->IsPanelOpen(CommonScreenIds::VIEW_LOADING));
}

TEST_F(CommonPanelsTest, TheGuidePointerShowsAndHides) {
    auto props = std::make_shared<GuideProperties>();
    frame->ShowPanel(CommonScreenIds::VIEW_GUIDE, props);
    auto* guide = Panel<GuideVC>(CommonScreenIds::VIEW_GUIDE);
    ASSERT_NE(guide, nullptr);
    props->ShowGuide.Invoke({10, 20, 0}, {0, 0, 90});
    EXPECT_TRUE(guide->m_PointRectTrans->gameObject()->activeSelf());
    EXPECT_EQ(guide->m_PointRectTrans->position(), engine::Vector3(10, 20, 0));
    props->HideGuide.Invoke();
    EXPECT_FALSE(guide->m_PointRectTrans->gameObject()->activeSelf());
}

TEST_F(CommonPanelsTest, TheCombatPowerBannerContinuesCountingAndReplaysWhatArrivesWhileItCloses) {
    auto props = std::make_shared<CombatPowerChangeProperties>();
    frame->ShowPanel(CommonScreenIds::VIEW_COMBAT_POWER_CHANGE, props);
    auto* view = Panel<CombatPowerChangeView>(CommonScreenIds::VIEW_COMBAT_POWER_CHANGE);
    ASSERT_NE(view, nullptr);
    Step();
    EXPECT_EQ(view->combatPowerGroup->localScale().x, 0.0f);
    auto* power = view->combatText->GetComponent<engine::Text>();
    auto* increase = view->increasmentText->GetComponent<engine::Text>();
    props->OnCombatPowerChange.Invoke(1000, 100);
    EXPECT_EQ(view->changingState, PowerChangingState::ProcessChanging);
    Seconds(0.5f);
    EXPECT_EQ(view->combatPowerGroup->localScale().x, 1.0f);
    EXPECT_TRUE(increase->enabled());
    // A second change during the counting continues from the shown numbers.
    props->OnCombatPowerChange.Invoke(1100, 20);
    EXPECT_EQ(view->combatText->targetNum, 1120);
    EXPECT_EQ(view->increasmentText->targetNum, 120);
    Seconds(1.1f);
    EXPECT_EQ(power->text(), "1120");
    EXPECT_EQ(increase->text(), "+120");
    EXPECT_EQ(view->changingState, PowerChangingState::ProcessEnding);
    // While it closes a change waits, then reopens the banner.
    props->OnCombatPowerChange.Invoke(1120, 5);
    EXPECT_EQ(view->powerChangeDataQueue.size(), 1u);
    Seconds(0.9f);
    EXPECT_TRUE(view->powerChangeDataQueue.empty());
    EXPECT_EQ(view->changingState, PowerChangingState::ProcessChanging);
    Seconds(1.1f);
    EXPECT_EQ(power->text(), "1125");
    Seconds(1.0f);
    EXPECT_EQ(view->changingState, PowerChangingState::Idle);
    EXPECT_EQ(view->combatPowerGroup->localScale().x, 0.0f);
    EXPECT_FALSE(increase->enabled());
}

TEST_F(CommonPanelsTest, DialogAndPopupButtonsRunTheirActions) {
    auto props = std::make_shared<DialogViewProperties>();
    props->content = "Take them?";
    props->needCancel = false;
    props->cellList.resize(2);
    props->cellList[0].itemId = 1;
    props->cellList[0].itemCount = 5;
    props->cellList[1].itemCount = 7;
    std::vector<std::string> calls;
    props->confirmCallback = [&calls] { calls.push_back("confirm"); };
    props->cancelCallback = [&calls] { calls.push_back("cancel"); };
    frame->OpenWindow(CommonScreenIds::VIEW_DIALOG, props);
    auto* dialog = Window<DialogVC>(CommonScreenIds::VIEW_DIALOG);
    ASSERT_NE(dialog, nullptr);
    Step(3);
    EXPECT_EQ(dialog->m_Title->text(), "Notice");
    EXPECT_EQ(dialog->m_Content->text(), "Take them?");
    EXPECT_FALSE(dialog->m_CancelBtn->gameObject()->activeSelf());
    ASSERT_EQ(dialog->uiListView->ItemCount(), 2);
    EXPECT_EQ(dialog->uiListView->GetItem(1)->Caption(), "1");
    auto* cell = dynamic_cast<DialogItemView*>(dialog->uiListView->ItemToView(1));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->m_CountText->text(), "x7");
    // Without a cancel button the close button still cancels.
    dialog->m_CloseBtn->onClick().Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel"}));
    Step(30);
    EXPECT_NE(frame->CurrentWindows() == nullptr ? "" : frame->CurrentWindows()->ScreenId(),
              CommonScreenIds::VIEW_DIALOG);
    auto plain = std::make_shared<DialogViewProperties>();
    plain->title = "Own title";
    plain->confirmCallback = [&calls] { calls.push_back("confirm"); };
    frame->OpenWindow(CommonScreenIds::VIEW_DIALOG, plain);
    Step(3);
    EXPECT_EQ(dialog->m_Title->text(), "Own title");
    EXPECT_FALSE(dialog->uiListView->gameObject()->activeSelf());  // no cells, no list
    dialog->m_ConfirmBtn->onClick().Invoke();
    EXPECT_EQ(calls.back(), "confirm");
    Step(30);

    auto popupProps = std::make_shared<ConfirmationPopupProperties>(
        "T", "M", "OK", [&calls] { calls.push_back("popup ok"); }, "No",
        [&calls] { calls.push_back("popup no"); });
    frame->OpenWindow(CommonScreenIds::VIEW_CONFIRMATION_POPUP, popupProps);
    auto* popup = Window<PopupVC>(CommonScreenIds::VIEW_CONFIRMATION_POPUP);
    ASSERT_NE(popup, nullptr);
    popup->m_CancelBtn->onClick().Invoke();
    EXPECT_EQ(calls.back(), "popup no");
    Step(30);
    EXPECT_EQ(frame->CurrentWindows(), nullptr);
}

}  // namespace
