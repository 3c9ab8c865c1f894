/*
 * Runs the shared panels and dialogs: toast, network wait, loading, guide pointer, combat-power
 * banner and confirmation windows. A panel receives a property record, and its OnPropertiesSet
 * binds the record's events or the buttons; later raises and clicks drive the rest. Because
 * properties can be set again on the same panel, that binding first drops the earlier listener, so
 * one event runs one handler. Delays are coroutines stopped on hiding, and tween callbacks check a
 * handle to the panel before touching it. The dialogs keep their own shared pointer to the record
 * while closing, since its callbacks run afterwards.
 */
#include "ui/framework/frame/CommonPanels.h"

#include <any>
#include <cstdint>
#include <string_view>

#include "config/BaseConfig.h"
#include "config/GameConst.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "foundation/GameContext.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIUtil.h"

namespace Ombrel::UIFramework {

// The events of the panels' records belong to their openers (the UI front, the guide), which raise them
// long after the one show and may outlive a panel or die before it. So a panel listens through a handle
// that does nothing once the panel is gone, and never reaches back into the events when it dies.
template <auto Method, class Panel, class... Args>
struct PanelCall {
    engine::Ptr<Panel> panel;
    void operator()(Args... args) const {
        if (panel) (panel.get()->*Method)(args...);
    }
};

// The event parameter has no name because it serves only to deduce Args: for an event of two
// int32_t the wrapper's call operator takes two int32_t as well.
template <auto Method, class Panel, class... Args>
typename engine::Event<Args...>::Listener PanelListener(engine::Event<Args...>&, Panel* panel) {
    return engine::Event<Args...>::Listener::FromLambda(panel, PanelCall<Method, Panel, Args...>{panel});
}

// Hands the event to this panel alone: whoever listened before is dropped.
template <auto Method, class Panel, class E>
void ListenAlone(E* event, Panel* panel) {
    // A record may leave an event unset; the panel then does not listen for it.
    if (event == nullptr) return;
    event->RemoveAllListeners();
    event->AddListener(PanelListener<Method>(*event, panel));
}

// -- toast --

void TipsTextVC::OnPropertiesSet() {
    const auto& p = Properties();
    ListenAlone<&TipsTextVC::OnKey>(p->ShowTipsAction, this);
    ListenAlone<&TipsTextVC::OnKeyArgs>(p->ShowTipsActionByArgs, this);
    ListenAlone<&TipsTextVC::OnContent>(p->ShowTipsContentAction, this);
    // Nothing shows until the first tip.
    if (m_TipsText) m_TipsText->transform()->SetLocalScale(engine::Vector3(0, 0, 0));
    if (textCg) textCg->SetAlpha(0.0f);
}

// Every way of showing a tip ends here. The text is replaced before the animation restarts, so the
// replay never begins with the previous tip.
void TipsTextVC::SetTipText(const std::string& text) {
    if (m_TipsText) m_TipsText->SetText(text);
    ReplayTween();
}

// Falls back to the key itself when the lookup gives an empty text, so a missing translation shows
// as its key rather than as a blank toast.
void TipsTextVC::ShowTipsTextAction(const std::string& key) {
    const std::string text = TextLocalization::GetLocalization(key);
    SetTipText(text.empty() ? key : text);
}

void TipsTextVC::ShowTipsTextAction(const std::string& key, const LocalizationArgs& args) {
    const std::string text = TextLocalization::FormatLocalization(key, args);
    SetTipText(text.empty() ? key : text);
}

namespace {

// The pointer form of any_cast matches the exact stored type and returns null otherwise, so each
// accepted type needs its own line: an int16_t matches none and becomes an empty string. A
// uint32_t is widened to int64_t because 4000000000 would not fit in an int32_t.
LocalizationArg ToLocalizationArg(const std::any& value) {
    if (const auto* v = std::any_cast<int32_t>(&value)) return *v;
    if (const auto* v = std::any_cast<int64_t>(&value)) return *v;
    if (const auto* v = std::any_cast<uint32_t>(&value)) return static_cast<int64_t>(*v);
    if (const auto* v = std::any_cast<float>(&value)) return *v;
    if (const auto* v = std::any_cast<double>(&value)) return *v;
    if (const auto* v = std::any_cast<bool>(&value)) return *v;
    if (const auto* v = std::any_cast<std::string>(&value)) return *v;
    if (const auto* v = std::any_cast<const char*>(&value)) return *v;
    if (const auto* v = std::any_cast<std::string_view>(&value)) return *v;
    return std::string();
}

}  // namespace

// Converts one for one and in order, so an argument of an unsupported type still takes up its
// place and the later ones keep their positions in the format.
void TipsTextVC::ShowTipsTextAction(const std::string& key, const std::vector<std::any>& args) {
    LocalizationArgs converted;
    converted.reserve(args.size());
    for (const std::any& a : args) converted.push_back(ToLocalizationArg(a));
    // The converted list has type LocalizationArgs, so this picks that overload and does not call
    // itself.
    ShowTipsTextAction(key, converted);
}

void TipsTextVC::ShowTipsTextContentAction(const std::string& content) { SetTipText(content); }

// Sets the alpha to zero and leaves it to the animation to bring the text into view. A tip
// arriving during the animation stops it first, so the new text gets a run of its own instead of
// the rest of the old one.
void TipsTextVC::ReplayTween() {
    if (textCg) textCg->SetAlpha(0.0f);
    if (!m_anim) return;
    if (m_anim->isPlaying()) m_anim->Stop();
    m_anim->Play();
}

// -- network wait --

void WaitNetRespons::OnEnable() {
    // Drops a delay left from an earlier enable, so at most one coroutine can switch the backdrop
    // on.
    StopWait();
    delayWait = StartCoroutine(DelayShowView());
}

// With the default delay of 1.0, a panel hidden after 0.4 seconds has its coroutine stopped and
// the backdrop never appears; one hidden after 1.5 seconds shows it for about half a second.
engine::Routine WaitNetRespons::DelayShowView() {
    co_yield engine::WaitForSeconds{delayShowTime};
    if (bg) bg->SetActive(true);
}

void WaitNetRespons::StopWait() {
    if (delayWait.IsRunning()) StopCoroutine(delayWait);
    delayWait = engine::Coroutine();
}

// The delay is stopped before the backdrop goes off; otherwise a pending one could switch it on
// again after the hide.
void WaitNetRespons::WhileHiding() {
    StopWait();
    if (bg) bg->SetActive(false);
}

// -- loading --

void LoadingPop::OnPropertiesSet() {
    if (!closeBtn) return;
    // Removing before adding keeps one registration however often the properties are set, so one
    // click calls CloseSelf once.
    closeBtn->onClick().RemoveListener(
        engine::Button::ButtonClickedEvent::Listener::Bind<&LoadingPop::CloseSelf>(this));
    closeBtn->onClick().AddListener(
        engine::Button::ButtonClickedEvent::Listener::Bind<&LoadingPop::CloseSelf>(this));
}

void LoadingPop::SetCloseBtnActive(bool on) {
    if (closeBtn) closeBtn->gameObject()->SetActive(on);
}

void LoadingPop::OnEnable() {
    if (!showing()) return;
    // The button starts hidden whatever the close type, which also clears the state left by an
    // earlier show. CanNotClose relies on this and does nothing more.
    SetCloseBtnActive(false);
    switch (Properties()->m_CloseType) {
        case LoadingCloseType::CloseImmediately:
            ShowCloseBtnImmediately();
            break;
        case LoadingCloseType::WaitTimeClose:
            StopWait();
            wait_ = StartCoroutine(DelayShowCloseBtn());
            break;
        case LoadingCloseType::CanNotClose:
            break;
    }
}

void LoadingPop::ShowCloseBtnImmediately() { SetCloseBtnActive(true); }

// Gives the seconds before the close button appears: 5 for WaitTimeClose, 0 for CloseImmediately,
// and -1 for no such time. The record in current_ decides when there is one, otherwise the panel's
// own properties.
float LoadingPop::GetWaitTime() const {
    switch (current_ ? current_->m_CloseType : properties.m_CloseType) {
        case LoadingCloseType::WaitTimeClose:
            return 5.0f;
        case LoadingCloseType::CloseImmediately:
            return 0.0f;
        case LoadingCloseType::CanNotClose:
            break;
    }
    return -1.0f;
}

engine::Routine LoadingPop::DelayShowCloseBtn() {
    const float wait = GetWaitTime();
    if (wait < 0.0f)
        co_yield nullptr;
    else
        co_yield engine::WaitForSeconds{wait};
    SetCloseBtnActive(true);
}

void LoadingPop::StopWait() {
    if (wait_.IsRunning()) StopCoroutine(wait_);
    wait_ = engine::Coroutine();
}

void LoadingPop::WhileHiding() {
    StopWait();
    SetCloseBtnActive(false);
}

// Without m_CloseLoadingPage the click does nothing, and m_CloseAction is skipped too. The local
// shared pointer keeps the record alive while its first callback closes the page, as the second is
// read from it afterwards.
void LoadingPop::CloseSelf() {
    const std::shared_ptr<LoadingProperties> p = Properties();
    if (!p->m_CloseLoadingPage) return;
    p->m_CloseLoadingPage();
    if (p->m_CloseAction) p->m_CloseAction();
}

// -- guide --

void GuideVC::OnPropertiesSet() {
    const auto& p = Properties();
    ListenAlone<&GuideVC::ShowGuidePoint>(p->ShowGuide, this);
    ListenAlone<&GuideVC::HideGuidePoint>(p->HideGuide, this);
}

// Position and rotation are set before the object is activated, so the pointer does not flash at
// its former place. Without the point transform the particles are not played either.
void GuideVC::ShowGuidePoint(engine::Vector3 position, engine::Vector3 rotation) {
    if (!m_PointRectTrans) return;
    m_PointRectTrans->SetPosition(position);
    m_PointRectTrans->SetEulerAngles(rotation);
    m_PointRectTrans->gameObject()->SetActive(true);
    if (m_PointParticle) m_PointParticle->Play();
}

void GuideVC::HideGuidePoint() {
    if (m_PointRectTrans) m_PointRectTrans->gameObject()->SetActive(false);
    if (m_PointParticle) m_PointParticle->Stop();
}

// -- combat power --

void CombatPowerChangeView::OnPropertiesSet() {
    if (combatPowerGroup) combatPowerGroup->SetLocalScale(engine::Vector3(0, 0, 0));
    auto* e = Properties()->OnCombatPowerChange;
    if (e == nullptr) return;
    // Other listeners of this event stay, unlike with ListenAlone. Removal works by building an
    // equal listener, so both lines must name the same method and panel, or a change would be
    // handled twice after a second OnPropertiesSet.
    e->RemoveListener(PanelListener<&CombatPowerChangeView::OnCombatPowerChange>(*e, this));
    e->AddListener(PanelListener<&CombatPowerChangeView::OnCombatPowerChange>(*e, this));
}

void CombatPowerChangeView::SetIncreaseTextEnabled(bool on) {
    if (!increasmentText) return;
    if (auto* t = increasmentText->GetComponent<engine::Text>()) t->SetEnabled(on);
}

// Acts by state. Idle opens the banner and starts counting, ProcessChanging redirects the running
// count to the new target, and ProcessEnding only queues the change, because the banner is already
// on its way out.
void CombatPowerChangeView::OnCombatPowerChange(int32_t startNum, int32_t increaseNum) {
    switch (changingState) {
        case PowerChangingState::ProcessEnding:
            powerChangeDataQueue.push_back({startNum, increaseNum});
            return;
        case PowerChangingState::Idle:
            if (combatPowerGroup) {
                // Only x starts at zero, so the banner unfolds sideways. Counting starts below
                // without waiting for this tween to finish.
                combatPowerGroup->SetLocalScale(engine::Vector3(0, 1, 1));
                engine::Ptr<CombatPowerChangeView> self = this;
                engine::DOScaleX(combatPowerGroup.get(), 1.0f, startupAnimDur)
                    ->SetEase(engine::Ease::Linear)
                    .OnComplete([self] {
                        if (self) self->SetIncreaseTextEnabled(true);
                    });
            }
            StartChangeAnim(startNum, increaseNum);
            return;
        case PowerChangingState::ProcessChanging:
            StartChangeAnim(startNum, increaseNum);
            return;
    }
}

// From idle, a change of 50 on 1000 counts the total from 1000 to 1050. If a change of 30 on 1050
// arrives while 1020 is displayed, the total goes on from 1020 to 1080 and the increase from its
// current number to 30, so neither jumps back.
void CombatPowerChangeView::StartChangeAnim(int32_t startNum, int32_t increaseNum) {
    changingState = PowerChangingState::ProcessChanging;
    engine::Ptr<CombatPowerChangeView> self = this;
    if (combatText) {
        combatText->ResetStartNum(combatText->IsCounting() ? combatText->currTime : startNum);
        combatText->ChangeTo(startNum + increaseNum, countingDuration, false, [self] {
            if (self) self->OnCountingEnd();
        });
    }
    if (increasmentText) {
        increasmentText->SetFormat("+{0}");
        // Read once before the reset, so the start number and the flag given to ChangeTo rest on
        // the same answer.
        const bool counting = increasmentText->IsCounting();
        increasmentText->ResetStartNum(counting ? increasmentText->currTime : 0);
        increasmentText->ChangeTo(increaseNum, countingDuration, counting, nullptr);
    }
}

// The state changes at once, so changes arriving during the hold and the closing tween are queued.
// Idle returns only when the closing tween completes.
void CombatPowerChangeView::OnCountingEnd() {
    changingState = PowerChangingState::ProcessEnding;
    engine::Ptr<CombatPowerChangeView> self = this;
    auto close = [self] {
        if (!self) return;
        self->SetIncreaseTextEnabled(false);
        auto idle = [self] {
            if (!self) return;
            // Must precede the replay, or OnCombatPowerChange would put each change back in the
            // queue. With two queued, the first reopens the banner and sets ProcessChanging, and
            // the second then redirects that count.
            self->changingState = PowerChangingState::Idle;
            // Only the changes queued by now; one queued during the replay waits for the next close.
            const size_t queued = self->powerChangeDataQueue.size();
            for (size_t i = 0; i < queued && !self->powerChangeDataQueue.empty(); ++i) {
                PowerChangeData d = self->powerChangeDataQueue.front();
                self->powerChangeDataQueue.pop_front();
                self->OnCombatPowerChange(d.startNum, d.increaseNum);
            }
        };
        if (self->combatPowerGroup)
            engine::DOScaleX(self->combatPowerGroup.get(), 0.0f, self->startupAnimDur)
                ->SetEase(engine::Ease::Linear)
                .OnComplete(idle);
        else
            idle();
    };
    // Scaling the group to the scale it already has changes nothing visible; the tween serves as a
    // 0.75 second hold. Without a group the close runs directly, so the state still gets back to
    // Idle.
    if (combatPowerGroup)
        engine::DOScale(combatPowerGroup.get(), combatPowerGroup->localScale(), 0.75f)->OnComplete(close);
    else
        close();
}

// -- dialog --

void DialogItemView::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    if (!Data()) return;
    // The cell must hold an ItemDropBundle by value, as DialogVC stores it; for anything else the
    // pointer cast gives null and the cell stays as it was.
    const auto* bundle = std::any_cast<QVConfig::ItemDropBundle>(&Data()->CustomObject());
    if (bundle == nullptr) return;
    if (m_CountText) m_CountText->SetText("x" + std::to_string(bundle->itemCount));
    // The count is already set, so a missing config or item definition costs only the icon.
    auto base = GameContext::Main().Contains<BaseConfig>() ? GameContext::Retrieve<BaseConfig>() : nullptr;
    auto def = base ? base->GetItemDef(bundle->itemId) : nullptr;
    if (!def || !m_IconImage) return;
    if (auto sprite = UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_BATTLING, def->iconRes))
        m_IconImage->SetSprite(sprite);
}

void DialogVC::OnPropertiesSet() {
    using Listener = engine::Button::ButtonClickedEvent::Listener;
    // The close and cancel buttons share one listener, so both end in cancelCallback.
    const Listener close = Listener::Bind<&DialogVC::CloseWindow>(this);
    const Listener ok = Listener::Bind<&DialogVC::OnOkBtnClick>(this);
    for (engine::Button* b : {m_CloseBtn.get(), m_CancelBtn.get()})
        if (b != nullptr) {
            b->onClick().RemoveListener(close);
            b->onClick().AddListener(close);
        }
    if (m_ConfirmBtn) {
        m_ConfirmBtn->onClick().RemoveListener(ok);
        m_ConfirmBtn->onClick().AddListener(ok);
    }
    const auto& p = Properties();
    if (m_Title)
        m_Title->SetText(p->title.empty() ? TextLocalization::GetLocalization("tips_title") : p->title);
    if (m_Content) m_Content->SetText(p->content);
    if (m_CancelBtn) m_CancelBtn->gameObject()->SetActive(p->needCancel);
    if (!uiListView) return;
    if (p->cellList.empty()) {
        uiListView->gameObject()->SetActive(false);
        return;
    }
    uiListView->gameObject()->SetActive(true);
    if (!uiListView->inited()) uiListView->Init();
    // Clears the cells of the previous show before the new ones are added under their index as
    // text: "0", "1" and so on.
    uiListView->RemoveAllItems();
    for (size_t i = 0; i < p->cellList.size(); ++i)
        uiListView->AddItem(std::to_string(i), std::any(p->cellList[i]));
}

// Goes through the enclosing UIFrame when there is one, and closes itself directly when it has no
// frame above it.
void DialogVC::CloseThroughFrame() {
    UIFrame* frame = GetComponentInParent<UIFrame>();
    if (frame != nullptr)
        frame->CloseWindow(ScreenId());
    else
        UI_Close();
}

// Closes first and calls back second, so a callback that opens another dialog does not have it
// closed by this click. The record is held locally because closing may release the panel's own
// reference.
void DialogVC::OnOkBtnClick() {
    const std::shared_ptr<DialogViewProperties> p = Properties();
    CloseThroughFrame();
    if (p->confirmCallback) p->confirmCallback();
}

void DialogVC::CloseWindow() {
    const std::shared_ptr<DialogViewProperties> p = Properties();
    CloseThroughFrame();
    if (p->cancelCallback) p->cancelCallback();
}

// Adds without removing first, unlike DialogVC, so it has to run once per popup; a second run
// would make one click confirm twice.
void PopupVC::AddListeners() {
    using Listener = engine::Button::ButtonClickedEvent::Listener;
    if (m_ConfirmBtn) m_ConfirmBtn->onClick().AddListener(Listener::Bind<&PopupVC::UI_Confirm>(this));
    if (m_CancelBtn) m_CancelBtn->onClick().AddListener(Listener::Bind<&PopupVC::UI_Cancel>(this));
}

void PopupVC::UI_Confirm() {
    const std::shared_ptr<ConfirmationPopupProperties> p = Properties();
    UI_Close();
    if (p->ConfirmAction) p->ConfirmAction();
}

void PopupVC::UI_Cancel() {
    const std::shared_ptr<ConfirmationPopupProperties> p = Properties();
    UI_Close();
    if (p->CancelAction) p->CancelAction();
}

}  // namespace Ombrel::UIFramework

// Each class that uses ENGINE_COMPONENT_DECLARED in the header has its matching definition here; a
// new panel needs both.
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::TipsTextVC)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::WaitNetRespons)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::LoadingPop)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::GuideVC)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::CombatPowerChangeView)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::DialogItemView)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::DialogVC)
ENGINE_COMPONENT_DEFINE(Ombrel::UIFramework::PopupVC)
