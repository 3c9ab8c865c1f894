/*
 * Fills the reward cells from whatever a list item holds in its custom object. On each commit a
 * cell runs the base class's handling, pulls a drop bundle out of the item by type, and stops
 * there if the object has another type. RewardConfItemView then looks up icons in the config
 * tables itself, while the other two turn the bundle into an item face first and draw from that.
 * The small helpers above the cells accept null images and texts, so a template may leave such
 * parts out.
 */
#include "ui/screens/shop/StageRewardCells.h"

#include <any>
#include <string>

#include "config/BaseConfig.h"
#include "config/EquipConfig.h"
#include "config/FighterConfig.h"
#include "config/GameConst.h"
#include "config/ItemBundle.h"
#include "config/ItemUtil.h"
#include "foundation/GameContext.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/UIUtil.h"

namespace {

// A sprite that is not found leaves the image with the one it had; the image is never cleared
// here.
void ShowIcon(engine::Image* icon, std::string_view atlas, const std::string& name) {
    if (icon == nullptr) return;
    if (auto sprite = UIUtil::AtlasSprite(atlas, name)) icon->SetSprite(sprite);
}

// The count is written as it comes, so "x" with 1 gives "x1" and 0 still gives "x0".
void SetCount(engine::Text* text, const std::string& prefix, int32_t count) {
    if (text != nullptr) text->SetText(prefix + std::to_string(count));
}

// The face's sprite: its name in its sprite path (an atlas).
void ShowFace(engine::Image* icon, const QVConfig::ItemViewInfo& face) {
    ShowIcon(icon, face.spritePath, face.spriteName);
}

// The pointer form of any_cast gives null for a wrong type instead of throwing. The result points
// into the list item, so use it only while that item is alive and keeps its object.
const QVConfig::ItemDropBundle* DropOf(const Kestrum::UI::ListItemPtr& item) {
    return item ? std::any_cast<QVConfig::ItemDropBundle>(&item->CustomObject()) : nullptr;
}

}  // namespace

void RewardConfItemView::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    const QVConfig::ItemDropBundle* bundle = DropOf(item);
    if (bundle == nullptr) return;
    // The first kind that is set wins, in the order item, equipment, fighter; a bundle with
    // several kinds shows just one of them.
    if (bundle->itemId != 0 || bundle->itemType != 0) {
        const auto base = GameContext::TryRetrieve<BaseConfig>();
        // A set itemId is taken directly. With itemId 0 and itemType 3 the id is ToItemId(3), and
        // without the base config there is no lookup at all.
        const int32_t id =
            bundle->itemId != 0 ? bundle->itemId : (base ? base->ToItemId(bundle->itemType) : 0);
        if (const auto def = base ? base->GetItemDef(id) : nullptr)
            ShowIcon(m_Icon.get(), GameConst::UI_SPRITE_ATLAS_BATTLING, def->iconRes);
        SetCount(m_CountText.get(), "x", bundle->itemCount);
    } else if (bundle->equipId != 0) {
        const auto equip = GameContext::TryRetrieve<Veltrane::Data::EquipConfig>();
        if (const auto def = equip ? equip->GetCompDef(bundle->equipId) : nullptr)
            ShowIcon(m_Icon.get(), GameConst::UI_SPRITE_ATLAS_EQUIP_COMP, def->iconRes);
        SetCount(m_CountText.get(), "x", bundle->equipCount);
    } else if (bundle->fighterId != 0) {
        const auto fighters = GameContext::TryRetrieve<Veltrane::Data::FighterConfig>();
        if (const auto def = fighters ? fighters->GetFighterDef(bundle->fighterId) : nullptr)
            ShowIcon(m_Icon.get(), GameConst::UI_SPRITE_ATLAS_FIGHTER, def->iconRes);
        SetCount(m_CountText.get(), "x", 1);
    }
}

void PreviewRewardConf::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    const QVConfig::ItemDropBundle* bundle = DropOf(item);
    if (bundle == nullptr) return;
    const QVConfig::ItemViewInfo face = Veltrane::Data::ItemUtil::ToItemViewInfo(*bundle);
    ShowFace(m_Icon.get(), face);
    SetCount(m_CountText.get(), "x", face.count);
    if (m_NameText) m_NameText->SetText(TextLocalization::GetLocalization(face.nameKey));
    if (m_StarGroup)
        UIUtil::DisplayRatingItems(m_StarGroup.get(), m_StarTemplate.get(),
                                   bundle->equipId != 0 ? bundle->equipGr : 0);
}

// The tag alone picks the type to expect, with no second try: an ItemBundle under tag 1 gives
// nullopt. The bundle is returned by value, so it does not depend on the list item afterwards.
std::optional<QVConfig::ItemDropBundle> RewardViewItemInfo::BundleOf(const Kestrum::UI::ListItem& item) {
    if (item.IntTag() == 1) {
        if (const auto* drop = std::any_cast<QVConfig::ItemDropBundle>(&item.CustomObject())) return *drop;
        return std::nullopt;
    }
    if (const auto* bundle = std::any_cast<QVConfig::ItemBundle>(&item.CustomObject()))
        return bundle->ToItemDropBundle();
    return std::nullopt;
}

void RewardViewItemInfo::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    if (!item) return;
    const std::optional<QVConfig::ItemDropBundle> bundle = BundleOf(*item);
    if (!bundle) return;
    const QVConfig::ItemViewInfo face = Veltrane::Data::ItemUtil::ToItemViewInfo(*bundle);
    ShowFace(m_Icon.get(), face);
    SetCount(m_CountText.get(), "+", face.count);
    if (!m_StarGroup) return;
    // The group is switched on each commit, so a cell reused for a reward with rating 0 does not
    // keep the stars of its former one.
    m_StarGroup->gameObject()->SetActive(face.rating > 0);
    if (face.rating > 0) UIUtil::DisplayRatingItems(m_StarGroup.get(), m_StarTemplate.get(), face.rating);
}

ENGINE_COMPONENT_DEFINE(RewardConfItemView)
ENGINE_COMPONENT_DEFINE(PreviewRewardConf)
ENGINE_COMPONENT_DEFINE(RewardViewItemInfo)
