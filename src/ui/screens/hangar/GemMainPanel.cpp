/*
 * Fills the gem tab each time it is shown and keeps it in step with badge and combat power
 * notifications. OnShow starts the cells' entrance animation, gives each cell its group from the
 * model, writes the totals and then checks the red dots, which depend on the sockets the cells
 * have just stored. The registrations made in OnShow are undone in OnDestroy, so closing the tab
 * alone does not end them.
 */
#include "ui/screens/hangar/GemMainPanel.h"

#include <string>

#include "data/CombatPowerModel.h"
#include "data/GemModel.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "foundation/GameContext.h"
#include "foundation/NotificationEvents.h"
#include "ui/framework/frame/IGemScreensHub.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/screens/common/ScreenTexts.h"
#include "ui/screens/hangar/GemGroupVC.h"
#include "ui/screens/hangar/GemSlot.h"

namespace {
using BadgeListener = Veltrane::BattleCore::ViewBadgeStateEvent::Listener;

// The handle is null until the first animation has been started.
bool Playing(const engine::TweenPtr& tween) { return tween && tween->IsPlaying(); }
}  // namespace

void GemMainPanel::Awake() {
    if (engine::Button* button = mergeBtn.get()) {
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener(
            engine::Button::ButtonClickedEvent::Listener::Bind<&GemMainPanel::OnClickMergeBtn>(this));
    }
}

// Both controllers hold a reference to this panel, so it has to withdraw from each before it goes.
// Either may already be gone, hence the lookups.
void GemMainPanel::OnDestroy() {
    if (auto hub = GameContext::TryRetrieve<IHubGameController>())
        hub->onViewBadgeStageChanged().RemoveListener(BadgeListener::Bind<&GemMainPanel::OnViewBadgeStageChanged>(this));
    if (auto power = GameContext::TryRetrieve<ICombatPowerController>()) power->UnregisterView(this);
}

void GemMainPanel::OnShow(std::shared_ptr<IModelProxy> userData, HostWindow* host) {
    modelProxy = std::move(userData);
    fighterView = host;
    DoCellEnterAnim();
    RefreshGemGroups();
    RefreshAttrText();
    UpdateCombatPowerDisplay();
    // Must follow RefreshGemGroups: the slots get their sockets there, and a slot without one is
    // skipped.
    CheckRedDot();
    if (auto hub = GameContext::TryRetrieve<IHubGameController>()) {
        const BadgeListener listener = BadgeListener::Bind<&GemMainPanel::OnViewBadgeStageChanged>(this);
        // OnShow runs at every choice of the tab; removing first keeps one red dot check per
        // event.
        hub->onViewBadgeStageChanged().RemoveListener(listener);
        hub->onViewBadgeStageChanged().AddListener(listener);
    }
    if (auto power = GameContext::TryRetrieve<ICombatPowerController>()) power->RegisterView(this);
}

void GemMainPanel::OnViewBadgeStageChanged(int32_t flag) {
    // The flag is a bit mask that may name several views at once, so the gem bit is tested alone.
    if ((flag & Veltrane::BattleCore::ViewBadgeFlag::Gem) != 0) CheckRedDot();
}

void GemMainPanel::OnClickMergeBtn() {
    if (auto hub = GameContext::TryRetrieve<IHubGameController>()) hub->ChangeNavigationBarState(true, false);
    if (auto hub = GameContext::TryRetrieve<IGemScreensHub>()) hub->ShowGemMergeView();
}

void GemMainPanel::UpdateCombatPowerDisplay() {
    auto power = GameContext::TryRetrieve<CombatPowerModel>();
    // Shows 0 when there is no power model.
    screentexts::SetDynamicText(totalPowerText.get(), std::to_string(power ? power->GetGemSystemPower() : 0));
}

void GemMainPanel::DoCellEnterAnim() {
    // Only the last cell's tweens are remembered. That cell starts latest and all run equally
    // long, so when its tweens are done the whole row is. Showing the tab again during a run does
    // not restart it.
    if (Playing(lastCellFadeTween) || Playing(lastCellScaleTween)) return;
    // Each cell starts 0.1 s after the one before: three cells start at 0.2, 0.3 and 0.4 s, and
    // the last ends at 0.6 s. A missing cell takes no place in the row.
    float delay = 0.2f;
    for (const auto& ptr : gemGroupCells) {
        GemGroupCell* cell = ptr.get();
        if (cell == nullptr) continue;
        engine::CanvasGroup* group = cell->GetComponent<engine::CanvasGroup>();
        if (group == nullptr) group = cell->gameObject()->AddComponent<engine::CanvasGroup>();
        // Each run ends where a finished one ends, also after a run cut short by closing the tab.
        group->SetAlpha(1.0f);
        cell->transform()->SetLocalScale(engine::Vector3::one());
        // With From() the given value is the start and the current one the end, so the cell fades
        // from 0 to 1 and, below, grows from half to full size.
        lastCellFadeTween = engine::DOFade(group, 0.0f, 0.2f);
        lastCellFadeTween->From().SetDelay(delay).SetEase(engine::Ease::Linear);
        lastCellScaleTween = engine::DOScale(cell->transform(), 0.5f, 0.2f);
        lastCellScaleTween->From().SetDelay(delay).SetEase(engine::Ease::OutBack);
        delay += 0.1f;
    }
}

// The list holds pointers into the model, so it is refilled here each time; Init copies what a
// cell needs to keep. Groups and cells pair up by index.
void GemMainPanel::RefreshGemGroups() {
    gemGroupEntities.clear();
    auto model = GameContext::TryRetrieve<GemModel>();
    if (model) model->GetGemGroupEntities(gemGroupEntities);
    // Only a shortage of groups is logged. With 4 groups and 5 cells the fifth cell keeps its
    // earlier content; surplus groups are not shown.
    if (gemGroupEntities.size() < gemGroupCells.size())
        engine::Debug::LogError("gemGroupEntities Count does not match gemGroupCells count");
    for (size_t i = 0; i < gemGroupCells.size() && i < gemGroupEntities.size(); ++i)
        if (GemGroupCell* cell = gemGroupCells[i].get(); cell != nullptr && gemGroupEntities[i] != nullptr)
            cell->Init(*gemGroupEntities[i]);
}

void GemMainPanel::RefreshAttrText() {
    combineAttrs.clear();
    if (auto model = GameContext::TryRetrieve<GemModel>()) model->GetMergedAllCombineAttrs(combineAttrs);
    screentexts::SetDynamicText(totalAttrText.get(),
                                CombineAttr::CombineAttrUtil::GetFormattedDescStringList(combineAttrs, "white", false));
}

// Without a model the dots stay as they were. Hidden slots have no socket and are passed over.
void GemMainPanel::CheckRedDot() {
    auto model = GameContext::TryRetrieve<GemModel>();
    if (!model) return;
    for (const auto& ptr : gemGroupCells) {
        GemGroupCell* cell = ptr.get();
        if (cell == nullptr) continue;
        for (const auto& slotPtr : cell->gemSlots)
            if (GemSlot* slot = slotPtr.get(); slot != nullptr && slot->slotEntity)
                slot->SetRedDot(model->CheckRedDot(slot->slotEntity->slotId));
    }
}

ENGINE_COMPONENT_DEFINE(GemMainPanel)
