/*
 * Shows one fighter's power, attributes, skills and upgrade costs, and lets the player raise its
 * level or its star. Opening the detail screen picks the fighter entity from the model, fetches
 * its current and next rows, and draws the tab named by viewState; the later handlers work on that
 * shared entity and those row pointers. Upgrade presses only pass a request to FighterModel, and
 * the display follows when the model proxy reports changed items or core data. The rows must
 * therefore be fetched again before a redraw whenever level or star has changed. A separate
 * preview screen draws the default entity once, without listening for changes, and the list cells
 * draw from the data object carried by their entry.
 */
#include "ui/screens/hangar/FighterDetailVC.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <string>
#include <utility>

#include "config/BaseConfig.h"
#include "config/EquipExtensions.h"
#include "config/FighterConfig.h"
#include "config/GameConst.h"
#include "config/ItemDef.h"
#include "config/ItemUtil.h"
#include "data/CombatPowerModel.h"
#include "data/CommonModel.h"
#include "data/FighterModel.h"
#include "data/IModelProxy.h"
#include "data/ModelEvents.h"
#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "foundation/EventCenter.h"
#include "foundation/GameContext.h"
#include "platform/AnalyticsProxy.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/IFighterPanelHub.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/UIUtil.h"
#include "ui/framework/widgets/PreviewGenerator.h"
#include "ui/screens/common/ScreenObjects.h"
#include "ui/screens/common/ScreenScripts.h"
#include "ui/screens/common/ScreenTexts.h"
#include "ui/screens/hangar/FighterSelectPanel.h"
#include "ui/screens/hangar/TitanSuitGroup.h"

ENGINE_COMPONENT_DEFINE(FighterDetailVC)
ENGINE_COMPONENT_DEFINE(FighterExtraItemView)
ENGINE_COMPONENT_DEFINE(FighterDetailPreview)
ENGINE_COMPONENT_DEFINE(FighterStarExtraItemView)
ENGINE_COMPONENT_DEFINE(FighterMatItemView)

namespace {

using ButtonListener = engine::Button::ButtonClickedEvent::Listener;
using Veltrane::Data::EquipExtensions;
using Veltrane::Data::ItemUtil;

// Level 12 with a gain of 1 and a cap of 20 reads 12(+1)/20, with the gain coloured.
constexpr const char* kGainFormat = "{0}(<color=#03ff6b>+{1}</color>)/{2}";
// Used by ShowMaterials for an owned count below the needed one.
constexpr const char* kShortOfFormat = "<color=#EF382C>{0}</color>";

using screenobjects::Model;

using screenobjects::SetShown;

// For text that is already final, such as numbers or strings localized by the caller. Localization
// keys go through SetKey.
void SetText(const engine::Ptr<engine::Text>& text, const std::string& value) {
    screentexts::SetDynamicText(text.get(), value);
}

void SetKey(const engine::Ptr<engine::Text>& text, const std::string& key, LocalizationArgs args = {}) {
    screentexts::SetKeyText(text.get(), key, std::move(args));
}

// Clears the button before binding, so a screen whose properties are set twice still handles each
// press once. Listeners added elsewhere are dropped too.
template <auto Method, class B, class VC>
void Replace(const engine::Ptr<B>& button, VC* vc) {
    if (B* b = button.get()) {
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener(ButtonListener::Bind<Method>(vc));
    }
}

// Uses the UI manager if no hub controller is registered, and shows nothing if both are absent.
void Tip(const std::string& key, std::vector<std::any> args = {}) {
    if (auto hub = GameContext::TryRetrieve<IHubGameController>())
        hub->ShowTipsText(key, args);
    else if (Veltrane::UIManager* ui = Veltrane::UIManager::main())
        ui->ShowTipsText(key, args);
}

// Applies the percentage part to the flat part and cuts off the fraction: 101 attack with a bonus
// of 0.25 gives 126.25, shown as 126. ShownHp works the same way.
int64_t ShownAttack(const BattleAttr& attr) {
    return static_cast<int64_t>((1.0f + attr.dAtkP()) * static_cast<float>(attr.dAtk()));
}
int64_t ShownHp(const BattleAttr& attr) {
    return static_cast<int64_t>((1.0f + attr.dHpMAXP()) * static_cast<float>(attr.dHpMAX()));
}

// The next row's gain of a point over the current row.
int32_t Gain(const AttributeLevel* next, const AttributeLevel* curr, int32_t AttributeLevel::*point) {
    if (next == nullptr) return 0;
    // Without a current row the whole next value counts as gain: 120 after a row of 100 gives 20,
    // and 120 after no row gives 120.
    return next->*point - (curr != nullptr ? curr->*point : 0);
}

std::string WithGain(int64_t value, int32_t gain) {
    // A zero or negative gain is left out, and the plain number is shown.
    if (gain < 1) return std::to_string(value);
    return TextLocalization::FormatLocalization("level_format2",
                                                {std::to_string(value), std::to_string(gain)});
}

// False for a missing row or model. Callers rely on this: a true result means the row pointer may
// be dereferenced.
bool Owns(const AttributeLevel* row) {
    const auto common = Model<CommonModel>();
    return row != nullptr && common && common->CheckItems(row->updConsumeItems);
}

}  // namespace

// ---- set-up ----

void FighterDetailVC::AddListeners() {
    // Without the icon object materialCell_ stays empty, and ShowMaterials then skips the cell.
    if (engine::GameObject* icon = m_MaterialIcon.get())
        materialCell_ = ScreenScripts::Get().NewCell(ScriptCellKind::Base, icon->transform());
}

// Counterpart of the ListenProxy(true) call in OnPropertiesSet.
void FighterDetailVC::RemoveListeners() { ListenProxy(false); }

// Removes all four handlers before adding any, so switching on twice does not make one event run a
// handler twice.
void FighterDetailVC::ListenProxy(bool on) {
    const auto proxy = Model<IModelProxy>();
    if (!proxy) return;
    proxy->onCoreDataChanged().RemoveListener<&FighterDetailVC::OnCoreDataChanged>(this);
    proxy->onItemDataChanged().RemoveListener<&FighterDetailVC::OnItemDataChanged>(this);
    proxy->onFighterLevelUpgraded().RemoveListener<&FighterDetailVC::OnFighterLevelUpgraded>(this);
    proxy->onFighterStarUpgraded().RemoveListener<&FighterDetailVC::OnFighterStarUpgraded>(this);
    if (!on) return;
    proxy->onCoreDataChanged().AddListener<&FighterDetailVC::OnCoreDataChanged>(this);
    proxy->onItemDataChanged().AddListener<&FighterDetailVC::OnItemDataChanged>(this);
    proxy->onFighterLevelUpgraded().AddListener<&FighterDetailVC::OnFighterLevelUpgraded>(this);
    proxy->onFighterStarUpgraded().AddListener<&FighterDetailVC::OnFighterStarUpgraded>(this);
}

bool FighterDetailVC::IsPreview() { return Properties()->isSuitPreview; }

// Sets the screen up for the fighter named in the properties. It may run again on the same
// instance, which is why the listeners are replaced rather than just added.
void FighterDetailVC::OnPropertiesSet() {
    // Bound before the fighter is looked up, so the screen can be closed even when there is no
    // fighter to show.
    Replace<&FighterDetailVC::OnCloseBtnClick>(m_CloseBtn, this);
    const std::shared_ptr<FighterDetailProperties>& p = Properties();
    const auto fighters = Model<FighterModel>();
    // A suit preview shows the default entity; otherwise the player's own entity is used.
    currFighterEntity = fighters ? (p->isSuitPreview ? fighters->GetDefaultEntity(p->fighterId)
                                                     : fighters->GetFighterEntity(p->fighterId))
                                 : nullptr;
    if (!currFighterEntity || !currFighterEntity->def) {
        engine::Debug::LogError(engine::Format("[FighterDetailVC] No fighter {0} to show", p->fighterId));
        // Also drops an entity that has no definition. The other methods test only
        // currFighterEntity and then dereference def, so both must be present or the entity must
        // be null.
        currFighterEntity.reset();
        return;
    }
    // The rows must be in place before ShowTabState, which reads the next rows to decide what is
    // visible.
    FetchRows();
    if (Ombrel::UIFramework::UIToggleGroup* group = m_ToggleGroup.get()) {
        // On the first run the toggle listener is not attached yet, so this selection does not go
        // through OnToggleChanged; viewState is taken from the group's resulting index instead.
        group->Select(0);
        viewState = group->selectedIndex() == 1 ? ViewState::Star : ViewState::Level;
    } else {
        viewState = ViewState::Level;
    }
    const int32_t id = currFighterEntity->def->id;
    if (auto hub = Model<IFighterPanelHub>())
        if (PreviewGenerator* preview = hub->fighterPreview()) ShowFighterPreview(*preview, id, m_PreviewImage.get());
    BuildExtraLists();
    const bool suit = currFighterEntity->suitDef != nullptr;
    const bool preview = IsPreview();
    SetShown(m_Line0, suit);
    SetShown(m_SuitGroup, suit);
    SetShown(m_TabBar, !preview);
    SetShown(m_Line1, !preview);
    SetShown(m_MidBlock, !preview);
    SetShown(m_Line2, !preview);
    SetShown(m_BottomBlock, !preview);
    SetShown(m_MidPreviewBlock, preview);
    // Comes after the visibility settings above, because the tab methods set m_BottomBlock and
    // m_Line2 again and hide them for a fighter with no next row.
    ShowTabState();
    if (engine::Image* icon = m_SuitIcon.get()) {
        if (suit)
            icon->SetSprite(
                UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_EQUIPS, currFighterEntity->suitDef->iconRes));
        icon->SetEnabled(suit);
    }
    // fighters needs no test here: the entity came from it, so the early return has already ruled
    // out null.
    if (suit && m_SuitGroup)
        m_SuitGroup->SetSuitGroupData(*currFighterEntity->suitDef, fighters->UsedFighterId() == id);
    ListenProxy(true);
    if (Ombrel::UIFramework::UIToggleGroup* group = m_ToggleGroup.get()) {
        group->onChanged.RemoveListener<&FighterDetailVC::OnToggleChanged>(this);
        group->onChanged.AddListener<&FighterDetailVC::OnToggleChanged>(this);
    }
    Replace<&FighterDetailVC::OnUpgradeBtnClick>(m_UpgradeBtn, this);
    Replace<&FighterDetailVC::OnQuickUpgradeBtnClick>(m_QuickUpgradeBtn, this);
    RefreshMarks();
}

// Looks up the current and next rows for level and star. The pointers are not owned here and match
// the entity only as of this call. A null next row is how the rest of the screen recognizes the
// maximum.
void FighterDetailVC::FetchRows() {
    // Cleared before the test, so an early return cannot leave rows from an earlier fighter.
    currAttrLevel = nextAttrLevel = currStarAttrLevel = nextStarAttrLevel = nullptr;
    if (!currFighterEntity || !currFighterEntity->def) return;
    currAttrLevel = EquipExtensions::GetAttrLevel(*currFighterEntity);
    nextAttrLevel = EquipExtensions::GetNextAttrLevel(*currFighterEntity);
    currStarAttrLevel = EquipExtensions::GetStarAttrLevel(*currFighterEntity);
    nextStarAttrLevel = EquipExtensions::GetNextStarAttrLevel(*currFighterEntity);
}

// Needs a non-null currFighterEntity. Fills both lists whichever tab is open; ShowTabState only
// switches which one is visible.
void FighterDetailVC::BuildExtraLists() {
    const auto fighters = Model<FighterModel>();
    const int32_t id = currFighterEntity->def->id;
    extraItems.clear();
    starExtraItems.clear();
    if (fighters) {
        fighters->GetExtraItems(id, extraItems);
        fighters->GetStarExtraItems(id, starExtraItems);
    }
    const auto fill = [](Kestrum::UI::UIListView* list,
                         const std::vector<UnitData::FighterExtraItem>& items) {
        if (list == nullptr) return;
        list->Init();
        list->RemoveAllItems();
        // Entry i holds a copy of items[i]. OnCoreDataChanged depends on this pairing by index
        // when it refreshes the entries.
        for (size_t i = 0; i < items.size(); ++i) list->AddItem(std::to_string(i), std::any(items[i]));
    };
    fill(m_ExtraListView.get(), extraItems);
    fill(m_StarExtraListView.get(), starExtraItems);
    extraListInitedId = id;
}

// ---- display ----

void FighterDetailVC::ShowTabState() {
    const bool star = viewState == ViewState::Star;
    SetShown(m_ExtraListView, !star);
    SetShown(m_StarExtraListView, star);
    SetShown(m_StarProgress, star);
    // The arrow and the row of new stars make sense only while there is a further star to reach.
    SetShown(m_StarArrow, star && nextStarAttrLevel != nullptr);
    SetShown(m_NewStarRow, star && nextStarAttrLevel != nullptr);
    // Quick upgrade exists for levels only.
    SetShown(m_QuickUpgradeBtn, !star);
    ShowInfo();
    RefreshUpgradeBtns();
}

// Draws the parts common to both tabs, then hands over to the tab's own method. The attributes
// must be gathered before that, since both tab methods read fighterAttr_.
void FighterDetailVC::ShowInfo() {
    if (!currFighterEntity) return;
    const UnitData::FighterDef& def = *currFighterEntity->def;
    const auto power = Model<CombatPowerModel>();
    // The member outlives a refresh, so the earlier attributes are cleared before the new ones go
    // in.
    fighterAttr_.Clear();
    int64_t shownPower = 0;
    // The preview takes default power and the entity's own attributes; the normal view asks the
    // models about the player's fighter, with emptyEquipped_ as the equipment.
    if (IsPreview()) {
        shownPower = power ? power->GetDefaultFighterPower(def.id) : 0;
        EquipExtensions::AddToBattleAttrWithBase(*currFighterEntity, fighterAttr_);
    } else {
        shownPower = power ? power->GetFighterPower(def.id) : 0;
        if (const auto fighters = Model<FighterModel>())
            fighters->AddToUnitBattleAttr(def.id, emptyEquipped_, fighterAttr_);
    }
    SetKey(m_NameText, def.name);
    SetText(m_PowerText, std::to_string(shownPower));
    ShowFighterStars(m_StarImgs, currFighterEntity->star, viewState == ViewState::Star);
    if (viewState == ViewState::Star)
        ShowStarTab();
    else
        ShowLevelTab();
    // A fighter without an inherent skill leaves the skill icon and text as they were.
    if (const auto fighters = Model<FighterModel>())
        if (const auto skill = fighters->GetInherentExtraSkill(def.id)) {
            if (engine::Image* icon = m_SkillIcon.get()) {
                icon->SetSprite(
                    UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_BATTLE_REWARD, skill->iconRes));
                icon->SetNativeSize();
            }
            SetKey(m_SkillText, skill->describe);
        }
}

// Shows level, attack and HP with the gains of the next level row, or plain values and the maximum
// label when there is no next row.
void FighterDetailVC::ShowLevelTab() {
    SetKey(m_LevelCaption, "level");
    SetKey(m_MaterialCaption, "ui_plane_attrmaterial");
    SetKey(m_UpgradeBtnText, "ui_plane_attrLevels");
    const int64_t attack = ShownAttack(fighterAttr_);
    const int64_t hp = ShownHp(fighterAttr_);
    const int32_t level = currFighterEntity->level;
    const bool preview = IsPreview();
    if (nextAttrLevel != nullptr) {
        const int32_t gain =
            nextAttrLevel->levelValue - (currAttrLevel != nullptr ? currAttrLevel->levelValue : 0);
        // The cap comes from the current star row. If that is missing or gives less than 1, the
        // last level row stands in; with no level rows either, the cap is 0.
        int32_t cap = currStarAttrLevel != nullptr ? currStarAttrLevel->maxLevel : 0;
        const auto& levels = currFighterEntity->def->attrLevels;
        if (cap < 1 && !levels.empty()) cap = levels.back().levelValue;
        if (gain < 1)
            SetKey(m_LevelText, "level_format", {std::to_string(level), std::to_string(cap)});
        else
            SetText(m_LevelText, engine::Format(kGainFormat, level, gain, cap));
        SetText(m_AtkText, WithGain(attack, Gain(nextAttrLevel, currAttrLevel, &AttributeLevel::pointAtk)));
        SetText(m_HpText, WithGain(hp, Gain(nextAttrLevel, currAttrLevel, &AttributeLevel::pointHpMAX)));
        // Shown again explicitly, because the other branch may have hidden it on an earlier
        // refresh.
        SetShown(m_BottomBlock, !preview);
        SetShown(m_Line2, !preview);
        SetShown(m_MaxLabel, false);
    } else {
        SetText(m_LevelText, std::to_string(level));
        SetText(m_AtkText, std::to_string(attack));
        SetText(m_HpText, std::to_string(hp));
        SetShown(m_BottomBlock, false);
        SetShown(m_Line2, false);
        SetKey(m_MaxLabel, "fighter_maxlv");
        SetShown(m_MaxLabel, !preview);
    }
    // The price of going up is stored in the row being left, so the current row is passed and not
    // the next. The upgrade request sends the same row's items.
    ShowMaterials(currAttrLevel, false);
}

// The star tab puts the level cap where the level tab puts the level, because a higher star raises
// that cap.
void FighterDetailVC::ShowStarTab() {
    SetKey(m_LevelCaption, "level_limit");
    SetKey(m_MaterialCaption, "ui_plane_starmaterial");
    SetKey(m_UpgradeBtnText, "ui_plane_starLevels");
    const int64_t attack = ShownAttack(fighterAttr_);
    const int64_t hp = ShownHp(fighterAttr_);
    const bool preview = IsPreview();
    const int32_t currCap = currStarAttrLevel != nullptr ? currStarAttrLevel->maxLevel : 0;
    if (nextStarAttrLevel != nullptr) {
        // With caps of 40 now and 50 at the next star, the text gets 40 and a gain of 10; a cap
        // that does not rise is shown alone.
        const int32_t capGain = nextStarAttrLevel->maxLevel - currCap;
        if (capGain < 1)
            SetText(m_LevelText, std::to_string(currCap));
        else
            SetKey(m_LevelText, "level_format2", {std::to_string(currCap), std::to_string(capGain)});
        SetText(m_AtkText,
                WithGain(attack, Gain(nextStarAttrLevel, currStarAttrLevel, &AttributeLevel::pointAtk)));
        SetText(m_HpText,
                WithGain(hp, Gain(nextStarAttrLevel, currStarAttrLevel, &AttributeLevel::pointHpMAX)));
        SetShown(m_BottomBlock, !preview);
        SetShown(m_Line2, !preview);
        SetShown(m_MaxLabel, false);
        ShowFighterStars(m_NewStarImgs, nextStarAttrLevel->levelValue);
    } else {
        // At the highest star the cap shown is the last level row's value, or 0 when the fighter
        // has no level rows.
        const auto& levels = currFighterEntity->def->attrLevels;
        SetText(m_LevelText, std::to_string(levels.empty() ? 0 : levels.back().levelValue));
        SetText(m_AtkText, std::to_string(attack));
        SetText(m_HpText, std::to_string(hp));
        SetShown(m_BottomBlock, false);
        SetShown(m_Line2, false);
        SetKey(m_MaxLabel, "fighter_star_maxlv");
        SetShown(m_MaxLabel, !preview);
    }
    // Progress is a fraction scaled to a percentage for the text: 0.125 becomes 12.5 and shows as
    // 12%, while 0.375 becomes 37.5 and shows as 38%.
    const float progress = currStarAttrLevel != nullptr ? currStarAttrLevel->progress : 0.0f;
    if (engine::Slider* bar = m_StarProgress.get()) bar->SetValue(progress);
    // A percentage with no decimals; a half takes the even neighbour.
    SetText(m_StarProgressText,
            currStarAttrLevel != nullptr
                ? std::to_string(static_cast<int32_t>(std::nearbyint(progress * 100.0f))) + "%"
                : std::string("0%"));
    ShowMaterials(currStarAttrLevel, true);
}

// Shows the cost items of a row. There is one material cell and one value text, so if several
// items match the same place, the last in the row stays visible. A null row leaves the earlier
// texts as they are.
void FighterDetailVC::ShowMaterials(const AttributeLevel* row, bool piecesToo) {
    if (row == nullptr) return;
    const auto baseConfig = Model<BaseConfig>();
    const auto common = Model<CommonModel>();
    for (const QVConfig::ItemBundle& item : row->updConsumeItems) {
        // Modules count on both tabs, fighter pieces only when the star tab asks for them.
        const bool cellItem = ItemUtil::IsFighterModule(item.itemType) ||
                              (piecesToo && ItemUtil::IsFighterPiece(item.itemType));
        if (cellItem) {
            const auto def =
                baseConfig ? baseConfig->GetItemDef(baseConfig->ToItemId(item.itemType)) : nullptr;
            // An item without a definition is logged and passed over, and the rest of the row is
            // still shown.
            if (!def) {
                engine::Debug::LogError(
                    engine::Format("[FighterDetailVC] No item row of type {0}", item.itemType));
                continue;
            }
            if (materialCell_)
                materialCell_->RefreshWithItemVI(ItemUtil::ToItemViewInfoByItemDef(*def, 0, 1));
            const int32_t owned = common ? common->GetItemCount(item.itemType) : 0;
            // Owning 3 of 5 shows a coloured 3; owning 5 of 5 shows a plain 5.
            const std::string ownedText =
                owned < item.itemCount ? engine::Format(kShortOfFormat, owned) : std::to_string(owned);
            SetKey(
                m_MaterialText, "upgrade_module",
                {TextLocalization::GetLocalization(def->nameKey), ownedText, std::to_string(item.itemCount)});
        } else if (item.itemType == static_cast<int32_t>(Veltrane::Data::ItemType::Star)) {
            // The cost in stars has its own text and is shown without comparing it with what the
            // player owns.
            SetText(m_ValueText, engine::Format("x{0}", item.itemCount));
        }
    }
}

// Reflects only whether the open tab's cost can be paid. The star needed for the next level is
// tested later, at the press, by CheckLevelUpgrade.
void FighterDetailVC::RefreshUpgradeBtns() {
    const bool star = viewState == ViewState::Star;
    const bool affordable = Owns(star ? currStarAttrLevel : currAttrLevel);
    if (ButtonPlus* up = m_UpgradeBtn.get()) up->SetBtnDisplay(affordable);
    if (ButtonPlus* quick = m_QuickUpgradeBtn.get()) quick->SetBtnDisplay(affordable && !star);
}

// Both marks come from the entity's flags and do not depend on the open tab.
void FighterDetailVC::RefreshMarks() {
    if (!currFighterEntity) return;
    SetShown(m_LevelUpgradeMark, currFighterEntity->upgradable);
    SetShown(m_StarUpgradeMark, currFighterEntity->starUpgradable);
}

// ---- controls ----

void FighterDetailVC::OnCloseBtnClick() { UI_Close(); }

// Index 1 is the star tab; any other index falls to the level tab.
void FighterDetailVC::OnToggleChanged(int32_t index) {
    viewState = index == 1 ? ViewState::Star : ViewState::Level;
    ShowTabState();
}

// Tests maximum level, then required star, then materials, and shows a tip for the first that
// fails. A true result guarantees that nextAttrLevel and currAttrLevel are both non-null, which
// the callers use without a further test.
bool FighterDetailVC::CheckLevelUpgrade() {
    if (nextAttrLevel == nullptr) {
        Tip("fighter_maxlv");
        return false;
    }
    // A missing star row counts as star 0. If the next level requires star 3 and the fighter has
    // 2, the upgrade stops here with a tip naming 3.
    const int32_t star = currStarAttrLevel != nullptr ? currStarAttrLevel->levelValue : 0;
    if (star < nextAttrLevel->requiredStar) {
        Tip("fighter_lv_requiredstar", {std::any(int32_t{nextAttrLevel->requiredStar})});
        return false;
    }
    if (!Owns(currAttrLevel)) {
        Tip("Equip_material_insufficient");
        return false;
    }
    return true;
}

// Sends the upgrade that belongs to the open tab. Nothing is redrawn here; the screen follows
// through OnItemDataChanged and OnCoreDataChanged.
void FighterDetailVC::OnUpgradeBtnClick() {
    const auto fighters = Model<FighterModel>();
    if (!currFighterEntity || !fighters) return;
    const int32_t id = currFighterEntity->def->id;
    if (viewState == ViewState::Level) {
        if (CheckLevelUpgrade()) fighters->UpgradeFighterLevel(id, false, currAttrLevel->updConsumeItems);
        return;
    }
    if (nextStarAttrLevel == nullptr) {
        Tip("fighter_star_maxlv");
        return;
    }
    // Besides the materials this covers a null current row, so the dereference in the request
    // below holds.
    if (!Owns(currStarAttrLevel)) {
        Tip("fighter_ascend_not_enough");
        return;
    }
    fighters->UpgradeFighterStar(id, currStarAttrLevel->updConsumeItems);
}

void FighterDetailVC::OnQuickUpgradeBtnClick() {
    const auto fighters = Model<FighterModel>();
    // The star tab hides the button; a press that reaches it there does nothing.
    if (viewState != ViewState::Level || !currFighterEntity || !fighters) return;
    // Same conditions as a single upgrade; the true argument is what sets the quick request apart
    // from the one in OnUpgradeBtnClick.
    if (CheckLevelUpgrade())
        fighters->UpgradeFighterLevel(currFighterEntity->def->id, true, currAttrLevel->updConsumeItems);
}

// ---- events ----

void FighterDetailVC::OnItemDataChanged(int32_t flag) {
    // The flag is a bit mask, and changes to other items are ignored. Item counts do not move the
    // fighter to another row, so the tab is redrawn without FetchRows.
    if (currFighterEntity && (flag & (ItemChangeFlag::Star | ItemChangeFlag::FighterModules)) != 0)
        ShowTabState();
}

void FighterDetailVC::OnCoreDataChanged(int32_t flag) {
    if (!currFighterEntity) return;
    const bool level = (flag & CoreDataChangeFlag::FighterLevel) != 0;
    const bool star = (flag & CoreDataChangeFlag::FighterStar) != 0;
    // Other core data does not affect this screen, so the lists and rows are left alone.
    if (!level && !star) return;
    // The list entries carry copies: the model's unlocked states go in before the cells are told.
    const auto fighters = Model<FighterModel>();
    // Pairs entry i with items[i] and stops at the shorter of the two, so a model that returns
    // fewer items leaves the remaining entries untouched.
    const auto notify = [](Kestrum::UI::UIListView* list, std::vector<UnitData::FighterExtraItem>& items) {
        if (list == nullptr) return;
        for (int32_t i = 0; i < list->ItemCount() && i < static_cast<int32_t>(items.size()); ++i)
            if (const auto entry = list->GetItem(i)) {
                // Must come before the notification, because the cell ignores the arguments it is
                // given and reads the unlocked state from this object.
                entry->SetCustomObject(std::any(items[i]));
                entry->NotifyPropertyChanged("unlocked", std::any(items[i].unlocked), std::any());
            }
    };
    if (level) {
        extraItems.clear();
        if (fighters) fighters->GetExtraItems(currFighterEntity->def->id, extraItems);
        notify(m_ExtraListView.get(), extraItems);
    }
    if (star) {
        starExtraItems.clear();
        if (fighters) fighters->GetStarExtraItems(currFighterEntity->def->id, starExtraItems);
        notify(m_StarExtraListView.get(), starExtraItems);
    }
    // The old row pointers still describe the level or star before the change. Drawing without
    // this step would show outdated gains and costs.
    FetchRows();
    ShowTabState();
}

// Counts and tracks a finished level upgrade. The level reported is the one in currAttrLevel, as
// FetchRows last set it; this handler neither fetches nor redraws the tab, it only updates the
// marks.
void FighterDetailVC::OnFighterLevelUpgraded(int32_t) {
    if (!currFighterEntity || currAttrLevel == nullptr) return;
    if (const auto proxy = Model<IModelProxy>())
        proxy->SetUpgradeFighterCount(proxy->UpgradeFighterCount() + 1);
    const int32_t id = currFighterEntity->def->id;
    Veltrane::Data::AnalyticsProxy::TrackFighterLevelUpgrade(
        id, TextLocalization::GetLocalization(currFighterEntity->def->name), currAttrLevel->levelValue);
    RefreshMarks();
}

// Tracks the star from the current star row along with the entity's progress. Unlike the level
// handler it keeps no count in the proxy.
void FighterDetailVC::OnFighterStarUpgraded(int32_t) {
    if (!currFighterEntity || currStarAttrLevel == nullptr) return;
    const int32_t id = currFighterEntity->def->id;
    Veltrane::Data::AnalyticsProxy::TrackFighterStarUpgrade(
        id, TextLocalization::GetLocalization(currFighterEntity->def->name), currStarAttrLevel->levelValue,
        currFighterEntity->starProgress);
    RefreshMarks();
}

// ---- the read-only preview ----

void FighterDetailPreview::OnPropertiesSet() {
    // Bound first, so the early return for a missing fighter still leaves a working close button.
    Replace<&FighterDetailPreview::OnCloseBtnClick>(m_CloseBtn, this);
    const int32_t id = Properties()->fighterId;
    const auto fighters = Model<FighterModel>();
    // The default entity is shown here, not the player's own.
    currFighterEntity = fighters ? fighters->GetDefaultEntity(id) : nullptr;
    if (!currFighterEntity || !currFighterEntity->def) {
        engine::Debug::LogError(engine::Format("[FighterDetailPreview] No fighter {0} to show", id));
        currFighterEntity.reset();
        return;
    }
    const UnitData::FighterDef& def = *currFighterEntity->def;
    // The rows stay local, since no later handler of this screen needs them.
    const AttributeLevel* curr = EquipExtensions::GetAttrLevel(*currFighterEntity);
    const AttributeLevel* next = EquipExtensions::GetNextAttrLevel(*currFighterEntity);
    if (auto hub = Model<IFighterPanelHub>())
        if (PreviewGenerator* preview = hub->fighterPreview()) ShowFighterPreview(*preview, id, m_PreviewImage.get());
    const bool suit = currFighterEntity->suitDef != nullptr;
    SetShown(m_Line0, suit);
    SetShown(m_SuitGroup, suit);
    const auto power = Model<CombatPowerModel>();
    // A fresh local object, so there is nothing to clear as in FighterDetailVC::ShowInfo.
    BattleAttr attr;
    EquipExtensions::AddToBattleAttrWithBase(*currFighterEntity, attr);
    SetText(m_PowerText, std::to_string(power ? power->GetDefaultFighterPower(id) : 0));
    SetKey(m_NameText, def.name);
    ShowFighterStars(m_StarImgs, currFighterEntity->star);
    // The cap here is the last level row's value, not the current star's cap as on the detail
    // screen; it is 0 if there are no level rows.
    SetKey(m_LevelText, "level_format",
           {std::to_string(currFighterEntity->level),
            std::to_string(def.attrLevels.empty() ? 0 : def.attrLevels.back().levelValue)});
    // Without a next row the plain numbers are shown, with no gain behind them.
    if (next != nullptr) {
        SetText(m_AtkText, WithGain(ShownAttack(attr), Gain(next, curr, &AttributeLevel::pointAtk)));
        SetText(m_HpText, WithGain(ShownHp(attr), Gain(next, curr, &AttributeLevel::pointHpMAX)));
    } else {
        SetText(m_AtkText, std::to_string(ShownAttack(attr)));
        SetText(m_HpText, std::to_string(ShownHp(attr)));
    }
    if (fighters)
        if (const auto skill = fighters->GetInherentExtraSkill(id)) {
            if (engine::Image* icon = m_SkillIcon.get()) {
                icon->SetSprite(
                    UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_BATTLE_REWARD, skill->iconRes));
                icon->SetNativeSize();
            }
            SetKey(m_SkillText, skill->describe);
        }
    if (engine::Image* icon = m_SuitIcon.get()) {
        if (suit)
            icon->SetSprite(
                UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_EQUIPS, currFighterEntity->suitDef->iconRes));
        icon->SetEnabled(suit);
    }
    // fighters cannot be null at this point, since currFighterEntity was obtained from it.
    if (suit && m_SuitGroup)
        m_SuitGroup->SetSuitGroupData(*currFighterEntity->suitDef, fighters->UsedFighterId() == id);
}

void FighterDetailPreview::OnCloseBtnClick() { UI_Close(); }

// ---- the extra-skill cells ----

void FighterExtraItemView::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    // Kept because the property and language handlers are not given the entry and have to read it
    // again.
    item_ = item;
    const auto* extra = item ? std::any_cast<UnitData::FighterExtraItem>(&item->CustomObject()) : nullptr;
    // ShowTexts dereferences attr, so an entry without one is not drawn.
    if (extra == nullptr || !extra->attr) return;
    ShowTexts(*extra);
    ShowLook(extra->unlocked);
}

void FighterExtraItemView::OnDataPropertyChanged(const std::string&, const std::any&, const std::any&) {
    // The arguments are ignored and the entry's object is read instead, so whoever notifies must
    // replace that object first. Only the locked or unlocked look is redrawn.
    const auto* extra = item_ ? std::any_cast<UnitData::FighterExtraItem>(&item_->CustomObject()) : nullptr;
    if (extra != nullptr) ShowLook(extra->unlocked);
}

void FighterExtraItemView::OnEnable() {
    UIListItemViewBase::OnEnable();
    // Removed before being added, so repeated enabling leaves a single registration.
    Common::EventCenter::OnChangeLanguage.RemoveListener<&FighterExtraItemView::OnChangeLanguage>(this);
    Common::EventCenter::OnChangeLanguage.AddListener<&FighterExtraItemView::OnChangeLanguage>(this);
}

void FighterExtraItemView::OnDisable() {
    // Ends the registration while the cell is disabled; OnEnable takes it up again.
    Common::EventCenter::OnChangeLanguage.RemoveListener<&FighterExtraItemView::OnChangeLanguage>(this);
    UIListItemViewBase::OnDisable();
}

// The look does not depend on the language, so only the texts are set again.
void FighterExtraItemView::OnChangeLanguage() {
    const auto* extra = item_ ? std::any_cast<UnitData::FighterExtraItem>(&item_->CustomObject()) : nullptr;
    if (extra != nullptr && extra->attr) ShowTexts(*extra);
}

void FighterExtraItemView::ShowTexts(const UnitData::FighterExtraItem& item) {
    const UnitData::FighterExtraAttr& attr = *item.attr;
    const bool all = attr.affect == UnitData::ExtraSkillAffect::All;
    SetShown(m_SharedMark, all);
    SetKey(m_RequiredText, "lv_required", {std::to_string(attr.unlockValue)});
    const std::string describe =
        attr.extraSkill ? TextLocalization::GetLocalization(attr.extraSkill->describe) : "";
    // A skill that affects all fighters gets the localized "all_plane" text and four spaces in
    // front of its description. An attribute without a skill gives an empty description.
    SetText(m_DescText, all ? TextLocalization::GetLocalization("all_plane") + "    " + describe : describe);
}

void FighterExtraItemView::ShowLook(bool unlocked) {
    if (m_Background) m_Background->SetColor(unlocked ? m_UnlockedColor : m_LockedColor);
    if (m_DescText) m_DescText->SetColor(unlocked ? m_UnlockedTextColor : m_LockedTextColor);
    if (m_RequiredText) m_RequiredText->SetColor(unlocked ? m_UnlockedTextColor : m_LockedTextColor);
    SetShown(m_UnlockedMark, unlocked);
    if (engine::Image* locked = m_LockedMark.get()) {
        // The lock mark is hidden through its alpha, keeping the image enabled and its other
        // colour channels as they were.
        engine::Color c = locked->color();
        c.a = unlocked ? 0.0f : 1.0f;
        locked->SetColor(c);
    }
}

void FighterStarExtraItemView::ShowTexts(const UnitData::FighterExtraItem& item) {
    const UnitData::FighterExtraAttr& attr = *item.attr;
    const bool all = attr.affect == UnitData::ExtraSkillAffect::All;
    SetShown(m_SharedMark, all);
    const std::string describe =
        attr.extraSkill ? TextLocalization::GetLocalization(attr.extraSkill->describe) : "";
    SetText(m_DescText, all ? TextLocalization::GetLocalization("all_plane") + "    " + describe : describe);
    // The required value is drawn as stars here, where FighterExtraItemView writes it as a level
    // text.
    ShowFighterStars(m_StarImgs, attr.unlockValue);
    // The mark is switched by enabling the image, not through its alpha.
    if (engine::Image* locked = m_LockedMark.get()) locked->SetEnabled(!item.unlocked);
}

void FighterMatItemView::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    const auto* bundle = item ? std::any_cast<QVConfig::ItemBundle>(&item->CustomObject()) : nullptr;
    const auto baseConfig = Model<BaseConfig>();
    // An entry holding anything other than an ItemBundle is left undrawn.
    if (bundle == nullptr || !baseConfig) return;
    const auto def = baseConfig->GetItemDef(baseConfig->ToItemId(bundle->itemType));
    // The early return leaves the cell's icon and texts unchanged.
    if (!def) {
        engine::Debug::LogError(
            engine::Format("[FighterMatItemView] No item row of type {0}", bundle->itemType));
        return;
    }
    if (m_Icon) m_Icon->SetSprite(UIUtil::AtlasSprite("UISprite/Battling", def->iconRes));
    // The name is localized once, at commit; this class's code here does not listen for a language
    // change.
    SetText(m_NameText, TextLocalization::GetLocalization(def->nameKey));
    SetText(m_CountText, engine::Format("x{0}", bundle->itemCount));
}
