#pragma once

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
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/list/UIListItemViewBase.h"
#include "ui/framework/list/UIListView.h"
#include "ui/framework/widgets/CountingNumber.h"

namespace Ombrel::UIFramework {

// Screen ids of the common screens.
struct CommonScreenIds {
    static constexpr const char* VIEW_TIPSTEXT = "TipsTextView";
    static constexpr const char* VIEW_WAITNETRESPONS = "WaitNetRespons";
    static constexpr const char* VIEW_LOADING = "LoadingView";
    static constexpr const char* VIEW_GUIDE = "GuideView";
    static constexpr const char* VIEW_COMBAT_POWER_CHANGE = "CombatPowerChangeView";
    static constexpr const char* VIEW_DIALOG = "DialogView";
    static constexpr const char* VIEW_CONFIRMATION_POPUP = "ConfirmationPopup";
};

class StringEvent : public engine::Event<const std::string&> {};
class StringFormatEvent : public engine::Event<const std::string&, const LocalizationArgs&> {};
class ShowGuideEvent : public engine::Event<engine::Vector3, engine::Vector3> {};
class CombatPowerChangeEvent : public engine::Event<int32_t, int32_t> {};

// -- records --

class TipsTextProperties : public PanelProperties {
public:
    StringEvent ShowTipsAction;
    StringFormatEvent ShowTipsActionByArgs;
    StringEvent ShowTipsContentAction;
    BOOST_DESCRIBE_CLASS(TipsTextProperties, (PanelProperties), (), (), ())
};

class WaitNetResponsProperties : public PanelProperties {
    BOOST_DESCRIBE_CLASS(WaitNetResponsProperties, (PanelProperties), (), (), ())
};

enum class LoadingCloseType : int32_t { CanNotClose = 0, CloseImmediately = 1, WaitTimeClose = 2 };
BOOST_DESCRIBE_ENUM(LoadingCloseType, CanNotClose, CloseImmediately, WaitTimeClose)

class LoadingProperties : public PanelProperties {
public:
    LoadingCloseType m_CloseType = LoadingCloseType::CanNotClose;
    std::function<void()> m_CloseAction;
    std::function<void()> m_CloseLoadingPage;
    BOOST_DESCRIBE_CLASS(LoadingProperties, (PanelProperties), (m_CloseType), (), ())
};

class GuideProperties : public PanelProperties {
public:
    ShowGuideEvent ShowGuide;
    engine::Event<> HideGuide;
    BOOST_DESCRIBE_CLASS(GuideProperties, (PanelProperties), (), (), ())
};

class CombatPowerChangeProperties : public PanelProperties {
public:
    CombatPowerChangeEvent OnCombatPowerChange;
    BOOST_DESCRIBE_CLASS(CombatPowerChangeProperties, (PanelProperties), (), (), ())
};

class DialogViewProperties : public WindowProperties {
public:
    std::string title;
    std::string content;
    std::function<void()> confirmCallback;
    std::function<void()> cancelCallback;
    bool needCancel = false;
    std::vector<QVConfig::ItemDropBundle> cellList;
    BOOST_DESCRIBE_CLASS(DialogViewProperties, (WindowProperties), (title, content, needCancel), (), ())
};

class ConfirmationPopupProperties : public WindowProperties {
public:
    std::string Title, Message, ConfirmButtonText, CancelButtonText;
    std::function<void()> CancelAction;
    std::function<void()> ConfirmAction;
    ConfirmationPopupProperties() = default;
    ConfirmationPopupProperties(std::string title, std::string message, std::string confirmText,
                                std::function<void()> confirm, std::string cancelText,
                                std::function<void()> cancel)
        : Title(std::move(title)),
          Message(std::move(message)),
          ConfirmButtonText(std::move(confirmText)),
          CancelButtonText(std::move(cancelText)),
          CancelAction(std::move(cancel)),
          ConfirmAction(std::move(confirm)) {}
    BOOST_DESCRIBE_CLASS(ConfirmationPopupProperties, (WindowProperties), (), (), ())
};

// -- panels --

// The toast: a translated hint shown for a moment by the template's animation.
class TipsTextVC : public APanelControllerT<TipsTextProperties> {
    ENGINE_COMPONENT(TipsTextVC)
public:
    engine::Ptr<TextLocalization> m_TipsText;
    engine::Ptr<engine::Animation> m_anim;
    engine::Ptr<engine::CanvasGroup> textCg;

    void ShowTipsTextAction(const std::string& key);
    void ShowTipsTextAction(const std::string& key, const LocalizationArgs& args);
    void ShowTipsTextContentAction(const std::string& content);
    void ReplayTween();

protected:
    void OnPropertiesSet() override;

private:
    void OnKey(const std::string& key) { ShowTipsTextAction(key); }
    void OnKeyArgs(const std::string& key, const LocalizationArgs& args) { ShowTipsTextAction(key, args); }
    void OnContent(const std::string& content) { ShowTipsTextContentAction(content); }
    void SetTipText(const std::string& text);

    BOOST_DESCRIBE_CLASS(TipsTextVC, (APanelControllerT<TipsTextProperties>), (m_TipsText, m_anim, textCg),
                         (), ())
};

// The network wait: the blocking backdrop shows only when the reply takes longer than the delay.
class WaitNetRespons : public APanelControllerT<WaitNetResponsProperties> {
    ENGINE_COMPONENT(WaitNetRespons)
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
    ENGINE_COMPONENT(LoadingPop)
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
    ENGINE_COMPONENT(GuideVC)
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
    ENGINE_COMPONENT(CombatPowerChangeView)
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
    ENGINE_COMPONENT(DialogItemView)
public:
    engine::Ptr<engine::Text> m_CountText;
    engine::Ptr<engine::Image> m_IconImage;

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;

    BOOST_DESCRIBE_CLASS(DialogItemView, (Kestrum::UI::UIListItemViewBase), (m_CountText, m_IconImage), (),
                         ())
};

// The confirmation dialog with optional reward cells.
class DialogVC : public AWindowControllerT<DialogViewProperties> {
    ENGINE_COMPONENT(DialogVC)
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
    ENGINE_COMPONENT(PopupVC)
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
