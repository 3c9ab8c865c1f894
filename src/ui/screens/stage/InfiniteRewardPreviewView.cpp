/*
 * Setting the window's properties turns each entry of the stage table's reward dictionary into a
 * list item that carries its reward pointer as a std::any payload. When an item is committed to a
 * row view, the row unpacks that pointer, writes the wave and builds one copy of its template per
 * reward. Sprites are looked up through config tables taken from GameContext, so a table that
 * isn't there costs the picture but not the count. Rows can be bound repeatedly, so each binding
 * first drops the copies made by the one before.
 */
#include "ui/screens/stage/InfiniteRewardPreviewView.h"

#include <any>
#include <memory>
#include <string>

#include "config/BaseConfig.h"
#include "config/EquipConfig.h"
#include "config/FighterConfig.h"
#include "config/GameConst.h"
#include "config/StageConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "foundation/GameContext.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIUtil.h"

namespace {

using ButtonListener = engine::Button::ButtonClickedEvent::Listener;
using RewardPtr = StageConfig::InfiniteRewardPtr;

template <class T>
T* ChildComponent(engine::GameObject* go, int32_t index) {
    // The count must exceed the index: index 2 needs at least three children, otherwise the caller
    // gets null and leaves that part alone.
    if (go == nullptr || go->transform()->childCount() <= index) return nullptr;
    return go->transform()->GetChild(index)->gameObject()->GetComponent<T>();
}

}  // namespace

// ---------------------------------------------------------------- row

int32_t InfiniteRewardPreviewItemView::ShownCount(const QVConfig::ItemDropBundle& reward) {
    if (reward.isItem()) return reward.itemCount;
    if (reward.isEquip()) return reward.equipCount;
    if (reward.isFighter()) return 1;
    return 0;
}

// Tests the reward kinds in the same order as ShownCount, so picture and number describe the same
// kind. For a known kind without a sprite, the template's picture stays but the count is still
// written.
void InfiniteRewardPreviewItemView::ShowReward(const QVConfig::ItemDropBundle& reward) {
    if (!m_RewardItem || !m_RewardGroup) return;
    engine::GameObject* copy = engine::Instantiate(m_RewardItem.get(), m_RewardGroup.get(), false);
    if (copy == nullptr) return;
    auto* image = ChildComponent<engine::Image>(copy, 1);
    auto* text = ChildComponent<engine::Text>(copy, 2);
    std::shared_ptr<engine::Sprite> sprite;
    bool known = true;
    if (reward.isItem()) {
        const auto base = GameContext::TryRetrieve<BaseConfig>();
        // A positive itemId picks the row directly; otherwise the item type does, so itemId 0 with
        // itemType 3 looks up type 3.
        const auto row = base ? (reward.itemId > 0 ? base->GetItemDef(reward.itemId)
                                                   : base->GetItemDef(static_cast<Veltrane::Data::ItemType>(reward.itemType)))
                              : nullptr;
        if (row) sprite = UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_BATTLING, row->iconRes);
    } else if (reward.isEquip()) {
        const auto equips = GameContext::TryRetrieve<Veltrane::Data::EquipConfig>();
        const auto row = equips ? equips->GetCompDef(reward.equipId) : nullptr;
        if (row) sprite = UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_EQUIP_COMP, row->iconRes);
    } else if (reward.isFighter()) {
        const auto fighters = GameContext::TryRetrieve<Veltrane::Data::FighterConfig>();
        const auto row = fighters ? fighters->GetFighterDef(reward.fighterId) : nullptr;
        if (row) sprite = UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_FIGHTER, row->iconRes);
    } else {
        // An unknown kind still gets a visible copy, with the template's own picture and text
        // instead of "x0".
        known = false;
    }
    if (known) {
        if (image != nullptr && sprite) image->SetOverrideSprite(sprite);
        if (text != nullptr) text->SetText(engine::Format("x{0}", ShownCount(reward)));
    }
    // The template is switched off in OnCommitData, so the copy has to be switched on here.
    copy->SetActive(true);
    m_RewardItemObjs.emplace_back(copy);
}

void InfiniteRewardPreviewItemView::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    if (m_RewardItem) m_RewardItem->SetActive(false);
    for (const auto& obj : m_RewardItemObjs) {
        if (!obj) continue;
        // Out of the group at once: a row bound twice in one frame shows only its second row's rewards.
        obj->SetActive(false);
        obj->transform()->SetParent(nullptr, false);
        engine::Object::Destroy(obj.get());
    }
    m_RewardItemObjs.clear();
    // The old copies are already gone by now, so an empty item leaves a row without rewards; the
    // level text is not touched.
    if (!item) return;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The payload
    // must be exactly a RewardPtr, as OnPropertiesSet stores it.
    const auto* row = std::any_cast<RewardPtr>(&item->CustomObject());
    if (row == nullptr || !*row) return;
    if (m_LevelText)
        m_LevelText->SetText(
            TextLocalization::FormatLocalization("activity_level", {LocalizationArg((*row)->wave)}));
    for (const QVConfig::ItemDropBundle& reward : (*row)->rewards) ShowReward(reward);
}

// ---------------------------------------------------------------- window

void InfiniteRewardPreviewView::CloseWindow() {
    if (auto* frame = GetComponentInParent<Ombrel::UIFramework::UIFrame>())
        frame->CloseWindow(ScreenId());
    else
        UI_Close();
}

void InfiniteRewardPreviewView::OnPropertiesSet() {
    if (m_SureBtn) {
        const ButtonListener close = ButtonListener::Bind<&InfiniteRewardPreviewView::CloseWindow>(this);
        // Removing the same binding first keeps one click to one CloseWindow call when the
        // properties are set again.
        m_SureBtn->onClick().RemoveListener(close);
        m_SureBtn->onClick().AddListener(close);
    }
    if (!m_List) return;
    // The flag takes Init's result, so a failed Init is tried again the next time and a successful
    // one is not repeated.
    if (!listInited_) listInited_ = m_List->Init();
    // Cleared before the table check, so opening without a table doesn't show earlier rows.
    m_List->RemoveAllItems();
    const std::shared_ptr<StageConfig>& config = Properties()->stageConfig;
    if (!config) {
        engine::Debug::LogWarning("InfiniteRewardPreviewView: opened without the stage table.");
        return;
    }
    for (const auto& [key, row] : config->infiniteRewardDic)
        m_List->AddItem(std::to_string(key), std::any(config->GetInfiniteRewardsTemplate(key)));
}

ENGINE_COMPONENT_DEFINE(InfiniteRewardPreviewItemView)
ENGINE_COMPONENT_DEFINE(InfiniteRewardPreviewView)
