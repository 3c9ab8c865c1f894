#pragma once

#include <any>
#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "config/ItemDropBundle.h"
#include "config/TextLocalizationResolvers.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/NotificationEvents.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/FrontViews.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/list/UIListItemViewBase.h"
#include "ui/framework/list/UIListView.h"
#include "ui/framework/widgets/CountingNumber.h"

namespace Ombrel::UIFramework {

// -- panels --

// The toast: a translated hint shown for a moment by the template's animation.
class TipsTextVC : public APanelControllerT<TipsTextProperties> {
    ENGINE_COMPONENT_DECLARED(TipsTextVC)
public:
    engine::Ptr<TextLocalization> m_TipsText;
    engine::Ptr<engine::Animation> m_anim;
    engine::Ptr<engine::CanvasGroup> textCg;

    void ShowTipsTextAction(const std::string& key);
    void ShowTipsTextAction(const std::string& key, const LocalizationArgs& args);
    // The arguments as the tip events carry them: numbers, booleans and texts; others format as nothing.
    void ShowTipsTextAction(const std::string& key, const std::vector<std::any>& args);
    void ShowTipsTextContentAction(const std::string& content);
    void ReplayTween();

protected:
    void OnPropertiesSet() override;

private:
    void OnKey(const std::string& key) { ShowTipsTextAction(key); }
    void OnKeyArgs(const std::string& key, const std::vector<std::any>& args) {
        ShowTipsTextAction(key, args);
    }
    void OnContent(const std::string& content) { ShowTipsTextContentAction(content); }
    void SetTipText(const std::string& text);

    BOOST_DESCRIBE_CLASS(TipsTextVC, (APanelControllerT<TipsTextProperties>), (m_TipsText, m_anim, textCg),
                         (), ())
};

// The network wait: the blocking backdrop shows only when the reply takes longer than the delay.
class WaitNetRespons : public APanelControllerT<WaitNetResponsProperties> {
    ENGINE_COMPONENT_DECLARED(WaitNetRespons)
public:
    float delayShowTime = 1.0f;
    engine::Ptr<engine::GameObject> bg;
    engine::Coroutine delayWait;

    engine::Routine DelayShowView();

protected:
    void OnEnable() override;
    void OnDisable() override { StopWait(); }
    void WhileHiding() override;

private:
    void StopWait();

    BOOST_DESCRIBE_CLASS(WaitNetRespons, (APanelControllerT<WaitNetResponsProperties>), (delayShowTime, bg),
                         (), ())
};

// The loading panel, with a close button by its close type.
class LoadingPop : public APanelControllerT<LoadingProperties> {
    ENGINE_COMPONENT_DECLARED(LoadingPop)
public:
    engine::Ptr<engine::Button> closeBtn;

    void CloseSelf();
    void ShowCloseBtnImmediately();
    float GetWaitTime() const;
    engine::Routine DelayShowCloseBtn();

protected:
    void OnPropertiesSet() override;
    void OnEnable() override;
    void OnDisable() override { StopWait(); }
    void WhileHiding() override;

private:
    void StopWait();
    void SetCloseBtnActive(bool on);
    engine::Coroutine wait_;

    BOOST_DESCRIBE_CLASS(LoadingPop, (APanelControllerT<LoadingProperties>), (closeBtn), (), ())
};

// The guide pointer.
class GuideVC : public APanelControllerT<GuideProperties> {
    ENGINE_COMPONENT_DECLARED(GuideVC)
public:
    engine::Ptr<engine::Transform> m_PointRectTrans;
    engine::Ptr<engine::ParticleSystem> m_PointParticle;
    engine::Ptr<engine::Transform> m_ArrorTrans;

    void ShowGuidePoint(engine::Vector3 position, engine::Vector3 rotation);
    void HideGuidePoint();

protected:
    void OnPropertiesSet() override;

    BOOST_DESCRIBE_CLASS(GuideVC, (APanelControllerT<GuideProperties>),
                         (m_PointRectTrans, m_PointParticle, m_ArrorTrans), (), ())
};

enum class PowerChangingState : int32_t { Idle = 0, ProcessChanging = 1, ProcessEnding = 2 };

// The combat-power banner: opens, counts the total and the increase, holds, closes; changes while it
// closes wait in a queue and replay once it is idle.
class CombatPowerChangeView : public APanelControllerT<CombatPowerChangeProperties> {
    ENGINE_COMPONENT_DECLARED(CombatPowerChangeView)
public:
    struct PowerChangeData {
        int32_t startNum = 0;
        int32_t increaseNum = 0;
    };

    engine::Ptr<CountingNumber> combatText;
    engine::Ptr<CountingNumber> increasmentText;
    engine::Ptr<engine::Transform> combatPowerGroup;
    float countingDuration = 1.0f;
    float startupAnimDur = 0.1f;
    PowerChangingState changingState = PowerChangingState::Idle;
    std::deque<PowerChangeData> powerChangeDataQueue;

    void OnCombatPowerChange(int32_t startNum, int32_t increaseNum);
    void StartChangeAnim(int32_t startNum, int32_t increaseNum);
    void OnCountingEnd();

protected:
    void OnPropertiesSet() override;

private:
    void SetIncreaseTextEnabled(bool on);

    BOOST_DESCRIBE_CLASS(CombatPowerChangeView, (APanelControllerT<CombatPowerChangeProperties>),
                         (combatText, increasmentText, combatPowerGroup, countingDuration, startupAnimDur),
                         (), ())
};

// One reward cell of the dialog.
class DialogItemView : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(DialogItemView)
public:
    engine::Ptr<engine::Text> m_CountText;
    engine::Ptr<engine::Image> m_IconImage;

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;

    BOOST_DESCRIBE_CLASS(DialogItemView, (Kestrum::UI::UIListItemViewBase), (m_CountText, m_IconImage), (),
                         ())
};

// The confirmation dialog with optional reward cells.
class DialogVC : public AWindowControllerT<DialogViewProperties> {
    ENGINE_COMPONENT_DECLARED(DialogVC)
public:
    engine::Ptr<engine::Button> m_CloseBtn;
    engine::Ptr<engine::Button> m_ConfirmBtn;
    engine::Ptr<engine::Button> m_CancelBtn;
    engine::Ptr<engine::Text> m_Title;
    engine::Ptr<engine::Text> m_Content;
    engine::Ptr<Kestrum::UI::UIListView> uiListView;

    void OnOkBtnClick();
    void CloseWindow();

protected:
    void OnPropertiesSet() override;

private:
    void CloseThroughFrame();

    BOOST_DESCRIBE_CLASS(DialogVC, (AWindowControllerT<DialogViewProperties>),
                         (m_CloseBtn, m_ConfirmBtn, m_CancelBtn, m_Title, m_Content, uiListView), (), ())
};

// The plain confirmation popup; its texts come from its template.
// Template data carries no authored button listeners, so the template assigns the two buttons and the
// popup binds them once.
class PopupVC : public AWindowControllerT<ConfirmationPopupProperties> {
    ENGINE_COMPONENT_DECLARED(PopupVC)
public:
    engine::Ptr<engine::Button> m_ConfirmBtn;
    engine::Ptr<engine::Button> m_CancelBtn;

    void UI_Confirm();
    void UI_Cancel();

protected:
    void AddListeners() override;

    BOOST_DESCRIBE_CLASS(PopupVC, (AWindowControllerT<ConfirmationPopupProperties>),
                         (m_ConfirmBtn, m_CancelBtn), (), ())
};

}  // namespace Ombrel::UIFramework
