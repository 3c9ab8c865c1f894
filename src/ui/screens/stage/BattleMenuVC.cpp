/*
 * Pauses the battle while the menu is up, shows the switches, lists and buttons, and gives the
 * battle back once per opening. OnPropertiesSet does the whole set-up from callbacks in the
 * properties record, which may be empty and are tested before each use. holdsBattle_ ties the
 * pause to its release: UI_Close, Leave and WhileHiding all end in Resume, and the first to arrive
 * does the work. The list fillers wrap records in std::any, and the cells at the end draw a record
 * only when its type is the one they cast to.
 */
#include "ui/screens/stage/BattleMenuVC.h"

#include <algorithm>
#include <any>
#include <string>
#include <utility>

#include "config/EquipExtensions.h"
#include "config/GameConst.h"
#include "config/ItemUtil.h"
#include "config/ItemViewInfo.h"
#include "config/SkillBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/FrontViews.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/UIUtil.h"
#include "ui/framework/list/UIListView.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "ui/screens/common/ScreenScripts.h"

namespace Veltrane::UI {

namespace {

using ButtonListener = engine::Button::ButtonClickedEvent::Listener;
using Veltrane::Data::EquipExtensions;
using Veltrane::Data::ItemUtil;

// Clears the button before binding, because OnPropertiesSet can run on the same window again and a
// second listener would fire the method twice per click. The method is a template argument, so
// only vc is bound at run time.
template <auto Method>
void Replace(engine::Button* button, BattleMenuVC* vc) {
    if (button == nullptr) return;
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(ButtonListener::Bind<Method>(vc));
}

template <auto Method>
void ReplaceToggle(SettingToggle* toggle, BattleMenuVC* vc) {
    if (toggle != nullptr) Replace<Method>(toggle->m_Btn.get(), vc);
}

void ShowState(SettingToggle* toggle, const battleviews::GetSwitch& get) {
    if (toggle != nullptr && get) toggle->SetCurState(get());
}

// A click flips the switch and stores the new state at once.
void Flip(SettingToggle* toggle, const battleviews::SetSwitch& set) {
    if (toggle == nullptr) return;
    toggle->SetCurState(!toggle->CurState());
    if (set) set(toggle->CurState());
}

void SetHeight(engine::Component* c, float height) {
    auto* rect = c != nullptr ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
    if (rect == nullptr) return;
    engine::Vector2 size = rect->sizeDelta();
    size.y = height;
    rect->SetSizeDelta(size);
}

float HeightOf(engine::Component* c) {
    auto* rect = c != nullptr ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
    return rect != nullptr ? rect->rect().height : 0.0f;
}

}  // namespace

// ---- the pause menu ----

void BattleMenuVC::OnPropertiesSet() {
    const std::shared_ptr<BattleMenuProperties>& p = Properties();
    // Pauses only when this menu does not hold the battle yet, so properties set twice in a row
    // still make one pause for one release.
    if (p->setPause && !holdsBattle_) p->setPause(true);
    holdsBattle_ = true;
    Replace<&BattleMenuVC::UI_Close>(closeBtn.get(), this);
    Replace<&BattleMenuVC::UI_Close>(resumeBtn.get(), this);
    ReplaceToggle<&BattleMenuVC::OnMusicToggleClick>(musicT.get(), this);
    ReplaceToggle<&BattleMenuVC::OnSoundToggleClick>(soundT.get(), this);
    ReplaceToggle<&BattleMenuVC::OnShakeToggleClick>(shakeT.get(), this);
    ReplaceToggle<&BattleMenuVC::OnShowDmgToggleClick>(showDmgT.get(), this);
    Replace<&BattleMenuVC::OnExitBtnClick>(exitBtn.get(), this);
    ShowState(musicT.get(), p->getMusic);
    ShowState(soundT.get(), p->getSound);
    ShowState(shakeT.get(), p->getShake);
    ShowState(showDmgT.get(), p->getShowDmg);
    // The height of the skill list is settled before its items go in and it is scrolled to the
    // top.
    LayoutLists();
    FillSkillList();
}

// Gives the skill list the height left over in the top container. With a container of 1000, a top
// padding of 20 and a spacing of 10, it gets 970; in an endless stage an equipment list of 300
// also comes off, leaving 670. Without a container the count starts from 0.
void BattleMenuVC::LayoutLists() {
    float available = 0.0f;
    if (engine::RectTransform* top = topContTrans.get()) {
        available = top->rect().height;
        if (auto* layout = top->GetComponent<engine::VerticalLayoutGroup>())
            available -= static_cast<float>(layout->padding().top) + layout->spacing();
    }
    const bool endless = Properties()->stageType == StageData::StageType::Infinite;
    if (Kestrum::UI::UIListView* equips = equipListView.get()) {
        equips->gameObject()->SetActive(endless);
        if (endless) {
            FillEquipList();
            available -= HeightOf(equips);
        }
    }
    SetHeight(rewardListView.get(), available);
}

// LayoutLists calls this only with the equipment list present, so the pointer is used untested.
// compEntities is emptied first because the callback gets the same vector on each showing.
void BattleMenuVC::FillEquipList() {
    Kestrum::UI::UIListView* list = equipListView.get();
    list->Init();
    list->RemoveAllItems();
    compEntities.clear();
    if (const auto& get = Properties()->getEquipData) get(compEntities);
    for (size_t i = 0; i < compEntities.size(); ++i)
        list->AddItem(static_cast<int32_t>(i), std::any(ItemUtil::EquipToItemViewInfo(compEntities[i], true)));
}

void BattleMenuVC::FillSkillList() {
    Kestrum::UI::UIListView* list = rewardListView.get();
    if (list == nullptr) return;
    list->Init();
    list->RemoveAllItems();
    const auto& get = Properties()->getReward;
    const std::vector<battleviews::SkillPtr> skills = get ? get() : std::vector<battleviews::SkillPtr>{};
    for (size_t i = 0; i < skills.size(); ++i) list->AddItem(static_cast<int32_t>(i), std::any(skills[i]));
    list->ScrollTo(0);
}

void BattleMenuVC::UI_Close() {
    Resume();
    AWindowControllerT<BattleMenuProperties>::UI_Close();
}

// After UI_Close the battle is already released and Resume returns at once; this call matters when
// the frame hides the window by another way.
void BattleMenuVC::WhileHiding() { Resume(); }

// The flag drops before the callback runs, so a close set off from inside it cannot release the
// battle twice.
void BattleMenuVC::Resume() {
    if (!holdsBattle_) return;
    holdsBattle_ = false;
    if (const auto& pause = Properties()->setPause) pause(false);
}

void BattleMenuVC::OnMusicToggleClick() { Flip(musicT.get(), Properties()->setMusic); }
void BattleMenuVC::OnSoundToggleClick() { Flip(soundT.get(), Properties()->setSound); }
void BattleMenuVC::OnShakeToggleClick() { Flip(shakeT.get(), Properties()->setShake); }
void BattleMenuVC::OnShowDmgToggleClick() { Flip(showDmgT.get(), Properties()->setShowDmg); }

// The dialog's confirm side keeps the battle ("battle_menu_btn_close" only closes the dialog); its cancel
// side is the leave.
void BattleMenuVC::OnExitBtnClick() {
    Veltrane::UIManager* ui = Veltrane::UIManager::main();
    if (ui == nullptr) return;
    DialogViewParamDef param;
    param.content = TextLocalization::GetLocalization("retreat_info");
    param.title = TextLocalization::GetLocalization("tips_title");
    param.confirmBtnText = TextLocalization::GetLocalization("battle_menu_btn_close");
    param.cancelBtnText = TextLocalization::GetLocalization("battle_menu_btn_closed");
    // The dialog can outlast the menu, so the callback holds an engine pointer and leaves only if
    // the menu still exists.
    engine::Ptr<BattleMenuVC> self(this);
    param.cancelCallback = [self] {
        if (self) self->Leave();
    };
    param.needCancel = true;
    ui->ShowDialogView(param);
}

// The menu closes first, so the settlement runs with time flowing.
void BattleMenuVC::Leave() {
    // Copied before the close, since Properties() may no longer hold the record afterwards.
    std::function<bool()> exit = Properties()->exit;
    UI_Close();
    if (exit) exit();
}

// ---- cells ----

void BattleMenuSkillItemView::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a foreign
    // record leaves the cell undrawn.
    const auto* skill = item ? std::any_cast<battleviews::SkillPtr>(&item->CustomObject()) : nullptr;
    if (skill == nullptr || !*skill) return;
    if (engine::Image* icon = m_IconImage.get())
        icon->SetSprite(UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_BATTLE_REWARD, (*skill)->iconRes));
    if (engine::Text* name = m_NameText.get()) name->SetText(TextLocalization::GetLocalization((*skill)->name));
}

void BattleMenuItemCellView::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    const auto* info = item ? std::any_cast<QVConfig::ItemViewInfo>(&item->CustomObject()) : nullptr;
    if (info == nullptr) return;
    // List cells are committed again with other records; the script cell is made on the first
    // commit and then only refreshed. Without m_CellRoot it hangs under this cell's own transform.
    if (!cell_) {
        engine::Transform* root = m_CellRoot ? static_cast<engine::Transform*>(m_CellRoot.get()) : transform();
        cell_ = ScreenScripts::Get().NewCell(ScriptCellKind::Base, root);
    }
    if (cell_) cell_->RefreshWithItemVI(*info);
}

void BattlePauseEquipListItem::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    // This cell reads a CompEntity, not the ItemViewInfo that BattleMenuItemCellView reads, so a
    // list has to be filled with the type its cells expect.
    const auto* part = item ? std::any_cast<QVConfig::EquipData::CompEntity>(&item->CustomObject()) : nullptr;
    if (part == nullptr || !part->ownerDef) return;
    int32_t level = 0, maxLevel = 0;
    // Writes both numbers through its reference arguments; level 3 of 10 then reads as "3/10".
    EquipExtensions::GetLvInGrade(*part, level, maxLevel);
    if (engine::Text* lv = m_LvText.get()) lv->SetText(std::to_string(level) + "/" + std::to_string(maxLevel));
    if (engine::Text* name = m_NameText.get())
        name->SetText(TextLocalization::GetLocalization(EquipExtensions::GetName(*part)));
    if (engine::Image* icon = m_IconImage.get())
        icon->SetSprite(UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_EQUIP_COMP, EquipExtensions::GetIconRes(*part)));
    if (engine::CanvasGroup* stars = m_StarGroup.get())
        UIUtil::DisplayRatingItems(stars->transform(), m_StarSymbolTmpl.get(), EquipExtensions::GetGrade(*part));
    ApplyAlpha();
}

void BattlePauseEquipListItem::OnDataPropertyChanged(const std::string&, const std::any&, const std::any&) {
    // A property change redraws nothing but the alpha: level, name and stars change only with a
    // new commit.
    const Kestrum::UI::ListItemPtr& item = Data();
    if (item && std::any_cast<QVConfig::EquipData::CompEntity>(&item->CustomObject()) != nullptr) ApplyAlpha();
}

void BattlePauseEquipListItem::ApplyAlpha() {
    if (engine::CanvasGroup* stars = m_StarGroup.get()) stars->SetAlpha(1.0f);
    if (engine::Image* icon = m_IconImage.get()) {
        engine::Color c = icon->color();
        c.a = 1.0f;
        icon->SetColor(c);
    }
}

}  // namespace Veltrane::UI

ENGINE_COMPONENT_DEFINE(Veltrane::UI::BattleMenuVC)
ENGINE_COMPONENT_DEFINE(Veltrane::UI::BattleMenuSkillItemView)
ENGINE_COMPONENT_DEFINE(Veltrane::UI::BattleMenuItemCellView)
ENGINE_COMPONENT_DEFINE(Veltrane::UI::BattlePauseEquipListItem)
