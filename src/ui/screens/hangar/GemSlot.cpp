/*
 * Binds a gem slot to a script-drawn item cell and keeps the slot's own copy of the gem it shows.
 * Binding happens once, from Awake or from the first Refresh, whichever comes first, so a screen
 * may fill a slot before it has woken. Taps go from the button on the root through OnClickSlotBtn
 * to the action the owning screen has set. The selectable slot applies its state again after each
 * refresh, because the base refresh sets the button by canClick alone.
 */
#include "ui/screens/hangar/GemSlot.h"

#include "config/ItemUtil.h"
#include "config/ItemViewInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "ui/screens/common/ScreenScripts.h"

void GemSlot::Awake() { BindLua(); }

// The flag goes up before the cell is made, so a bind that finds no root is not tried again: root
// has to be set before the first Awake or Refresh.
void GemSlot::BindLua() {
    if (bound_) return;
    bound_ = true;
    itemLuaTable = ScreenScripts::Get().NewCell(ScriptCellKind::Btn, root.get());
    // The scripts' cell draws the face but cannot hand out an engine button: the slot's own button on
    // the root stands for the cell's "Button", and its clicks come to the slot.
    engine::Button* button = root ? root->GetComponent<engine::Button>() : nullptr;
    slotBtn = button;
    if (button == nullptr) return;
    engine::Ptr<GemSlot> self(this);
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(engine::Button::ButtonClickedEvent::Listener::FromLambda(this, [self] {
        if (GemSlot* slot = self.get()) slot->OnClickSlotBtn();
    }));
}

void GemSlot::Refresh(const GemData::GemEntity* gem, bool canClick) {
    // The gem is copied, so the caller's pointer need not outlive the call; null empties the slot.
    if (gem)
        gemEntity = *gem;
    else
        gemEntity.reset();
    QVConfig::ItemViewInfo info;
    if (gem && gem->ownDef)
        info = Veltrane::Data::ItemUtil::ToItemViewInfoByGemEntity(*gem->ownDef, gem->uniqueId, 1);
    if (engine::GameObject* plus = plusImage.get()) plus->SetActive(gem == nullptr);
    // Must come before SetBtnInteractive, which does nothing until BindLua has filled slotBtn.
    if (!bound_) BindLua();
    if (itemLuaTable) itemLuaTable->RefreshWithItemVI(info);
    SetBtnInteractive(canClick);
}

void GemSlot::OnClickSlotBtn() {
    if (OnClickSlotBtnAction) OnClickSlotBtnAction(this);
}

void GemSlot::SetRedDot(bool isOn) {
    if (itemLuaTable) itemLuaTable->SetRedDotActive(isOn);
}

void GemSlot::SetBtnInteractive(bool value) {
    if (engine::Button* button = slotBtn.get()) button->SetInteractable(value);
}

void GemSlot::ShowFrameEffect(bool show) {
    if (engine::GameObject* effect = frameEffect.get()) effect->SetActive(show);
}

// The state has the last word over canClick: a Locked slot refreshed with true stays untappable,
// and a Normal one refreshed with false is tappable.
void SelectableGemSlot::Refresh(const GemData::GemEntity* gem, bool canClick) {
    GemSlot::Refresh(gem, canClick);
    SetState(state);
}

void SelectableGemSlot::SetState(SlotState newState) {
    state = newState;
    auto show = [](const engine::Ptr<engine::GameObject>& go, bool on) {
        if (engine::GameObject* g = go.get()) g->SetActive(on);
    };
    show(lockImage, state == SlotState::Locked);
    show(maskImage, state == SlotState::Locked);
    show(checkImage, state == SlotState::Selected);
    SetBtnInteractive(state != SlotState::Locked);
}

engine::GameObject* MakeGemCell(engine::GameObject* original, std::function<void(GemSlot*)> onClick) {
    if (original == nullptr) return nullptr;
    engine::GameObject* cell = engine::Instantiate(original, original->transform()->parent(), false);
    cell->SetName(original->name());
    cell->SetActive(true);
    // A template without a GemSlot still gives a cell, but onClick is then dropped.
    if (auto* slot = cell->GetComponent<GemSlot>()) slot->OnClickSlotBtnAction = std::move(onClick);
    return cell;
}

ENGINE_COMPONENT_DEFINE(GemSlot)
ENGINE_COMPONENT_DEFINE(SelectableGemSlot)
