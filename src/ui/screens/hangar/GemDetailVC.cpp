/*
 * Shows one gem and puts it into a socket or takes it out in two steps. OnPropertiesSet copies the
 * gem from the properties, fills the labels and subscribes to the extra-info broadcast. The embed
 * button only passes the request to the model; OnGemChanged carries the change out when the
 * broadcast arrives and then closes the window if it is still showing. Both steps take the group
 * afresh through Group(), so the free socket is looked up at the moment it is needed.
 */
#include "ui/screens/hangar/GemDetailVC.h"

#include <string>

#include "data/CombatPowerModel.h"
#include "data/GemModel.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "foundation/GameContext.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/IGemScreensHub.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/screens/common/ScreenTexts.h"
#include "ui/screens/hangar/GemGroupVC.h"
#include "ui/screens/hangar/GemSlot.h"

namespace {

using Listener = engine::Button::ButtonClickedEvent::Listener;
using Bus3 = MessageDispatcher::DelBroadcastDelivery3;
// OnGemChanged compares this with the first argument of the broadcast and ignores messages that
// carry another value.
constexpr const char* kGemSystemType = "3";

// Clearing first leaves one handler per button however often AddListeners runs.
void Rebind(engine::Button* button, Listener listener) {
    if (button == nullptr) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(std::move(listener));
}

// When no localization lookup is installed, the key itself is written as the label's text.
void SetKey(TextLocalization* label, const std::string& key, LocalizationArgs args = {}) {
    if (label == nullptr) return;
    label->isDynamic = false;
    label->SetKeyAndParams(key, true, std::move(args));
    if (!TextLocalization::HasGetLocalization()) label->SetText(key);
}

}  // namespace

void GemDetailVC::AddListeners() {
    Rebind(mergeBtn.get(), Listener::Bind<&GemDetailVC::OnClickMergeBtn>(this));
    Rebind(closeBtn.get(), Listener::Bind<&GemDetailVC::OnClickCloseBtn>(this));
    Rebind(embedBtn.get(), Listener::Bind<&GemDetailVC::OnClickEmbedBtn>(this));
}

void GemDetailVC::OnPropertiesSet() {
    powerModel = GameContext::TryRetrieve<CombatPowerModel>();
    gemModel = GameContext::TryRetrieve<GemModel>();
    const std::shared_ptr<GemDetailProperties>& p = Properties();
    gemEntity = p && p->gemEntity ? std::make_shared<GemData::GemEntity>(*p->gemEntity) : nullptr;
    UpdateInfoDisplay();
    // Replaced at every opening and kept after closing: a late answer still reaches the gem last shown.
    const Bus3 handler = Bus3::Bind<&GemDetailVC::OnGemChanged>(this);
    // Without this removal a second opening would register the handler twice, and one answer would
    // be applied to the model twice.
    MessageDispatcher::RemoveListener3(QVMessage::UpdatePlayerInfo::UpdatePlayerExtralInfo, handler);
    MessageDispatcher::AddListener3(QVMessage::UpdatePlayerInfo::UpdatePlayerExtralInfo, handler);
}

void GemDetailVC::OnDestroy() {
    // The dispatcher outlives the window, so the handler has to go before the object does.
    MessageDispatcher::RemoveListener3(QVMessage::UpdatePlayerInfo::UpdatePlayerExtralInfo,
                                       Bus3::Bind<&GemDetailVC::OnGemChanged>(this));
    AWindowControllerT::OnDestroy();
}

std::shared_ptr<GemData::GemGroupEntity> GemDetailVC::Group() {
    const std::shared_ptr<GemDetailProperties>& p = Properties();
    return gemscreens::CurrentGroup(p ? p->gemGroupEntity.get() : nullptr);
}

void GemDetailVC::UpdateInfoDisplay() {
    if (!gemEntity) {
        engine::Debug::LogError("[GemDetailVC] opened without a gem; nothing to show");
        return;
    }
    SetKey(embedBtnText.get(), gemEntity->IsUsed() ? "gem_detach" : "gem_embed");
    SetKey(ratingText.get(), "gem_rating", {std::to_string(gemEntity->GetRating())});
    const int64_t power = powerModel ? powerModel->GetGemPower(*gemEntity) : 0;
    const int64_t next = powerModel ? powerModel->GetGemNextLevelPower(*gemEntity) : 0;
    // The second number is the gain, not the next total: a power of 120 with 150 at the next level
    // shows 120 and 30. Without a power model both are 0.
    SetKey(powerText.get(), "gem_power", {std::to_string(power), std::to_string(next - power)});
    if (gemEntity->ownDef) {
        SetKey(descText.get(), gemEntity->ownDef->desc);
        SetKey(gemNameText.get(), gemEntity->ownDef->nameKey);
    }
    screentexts::SetDynamicText(attrText.get(), gemEntity->GetAttrDescString());
    if (GemSlot* slot = gemItem.get()) slot->Refresh(gemEntity.get(), false);
}

void GemDetailVC::OnClickEmbedBtn() {
    if (!gemEntity || !gemModel) return;
    if (gemEntity->IsUsed()) {
        // Removal uses the slot id stored in the gem itself, so no group is needed on this path.
        gemModel->useGemEntity(false, gemEntity->slotId, *gemEntity);
        return;
    }
    std::shared_ptr<GemData::GemGroupEntity> group = Group();
    // GetOneEmptySlotId is asked only once a free socket is known to exist; otherwise the player
    // gets a tip and no request is made.
    if (!group || !group->HasEmptySlot()) {
        if (auto hub = GameContext::TryRetrieve<IHubGameController>()) hub->ShowTipsText("gem_no_empty_slot", {});
        return;
    }
    gemModel->useGemEntity(true, group->GetOneEmptySlotId(), *gemEntity);
}

void GemDetailVC::OnGemChanged(TransArg arg0, TransArg arg1, TransArg /*arg2*/) {
    if (arg0.stringVal != kGemSystemType || !gemEntity || !gemModel) return;
    // True in the second argument means the gem goes into a socket, false that it comes out.
    if (arg1.BoolVal()) {
        std::shared_ptr<GemData::GemGroupEntity> group = Group();
        if (group) gemModel->UseGemEntity(group->GetOneEmptySlotId(), *gemEntity);
    } else {
        gemModel->UnuseGemEntity(*gemEntity);
    }
    // An answer after the player closed the window changes the gem and closes nothing.
    if (showing()) UI_Close();
}

void GemDetailVC::OnClickMergeBtn() {
    UI_Close();
    if (auto hub = GameContext::TryRetrieve<IGemScreensHub>()) hub->ShowGemMergeView();
}

void GemDetailVC::OnClickCloseBtn() { UI_Close(); }

ENGINE_COMPONENT_DEFINE(GemDetailVC)
