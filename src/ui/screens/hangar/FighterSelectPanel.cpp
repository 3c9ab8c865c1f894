/*
 * Runs the fighter selection panel: a list of fighters in three groups, beside the details,
 * preview and buttons of the one held in currFighterEntity. OnShow is the entry point: it picks
 * the fighter in use, hooks up the listeners, builds the list and refreshes the details. A tap on
 * a row swaps currFighterEntity and runs the same refreshes, which read the fighter from that
 * field, so it must be set before they are called. Buttons pass requests to the fighter model, the
 * hub or a script screen, and changes come back through the proxy's events and one broadcast.
 * Hiding the panel drops its rows and entities but keeps those listeners, which come off in
 * OnDestroy.
 */
#include "ui/screens/hangar/FighterSelectPanel.h"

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
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GameContext.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/QVMessage.h"
#include "platform/AnalyticsProxy.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/IFighterPanelHub.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/UIUtil.h"
#include "ui/framework/frame/ViewConst.h"
#include "ui/framework/widgets/ButtonPlus.h"
#include "ui/framework/widgets/PreviewGenerator.h"
#include "ui/screens/common/ScreenObjects.h"
#include "ui/screens/common/ScreenScripts.h"
#include "ui/screens/common/ScreenTexts.h"

ENGINE_COMPONENT_DEFINE(FighterSelectPanel)

namespace {

using ButtonListener = engine::Button::ButtonClickedEvent::Listener;
using Veltrane::Data::EquipExtensions;
using Veltrane::Data::ItemUtil;

using screenobjects::Model;

using screenobjects::SetShown;

void SetText(const engine::Ptr<engine::Text>& text, const std::string& value) {
    screentexts::SetDynamicText(text.get(), value);
}

// Makes Method the button's one listener. OnShow runs this on every showing, so without the
// removal one tap would call the handler once per showing so far. It also drops listeners that
// other code put on the same button. An unset button is skipped.
template <auto Method>
void Replace(const engine::Ptr<engine::Button>& button, FighterSelectPanel* panel) {
    if (engine::Button* b = button.get()) {
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener(ButtonListener::Bind<Method>(panel));
    }
}

// attack = truncate((1 + dAtkP) x dAtk) and HP likewise, in single precision as the game shows them.
int64_t ShownAttack(const BattleAttr& attr) {
    // The cast cuts the fraction off and does not round: dAtk 101 with dAtkP 0.25 gives 126.25,
    // shown as 126. Doing this in double could change the last digit where the product lies close
    // to a whole number.
    return static_cast<int64_t>((1.0f + attr.dAtkP()) * static_cast<float>(attr.dAtk()));
}
int64_t ShownHp(const BattleAttr& attr) {
    return static_cast<int64_t>((1.0f + attr.dHpMAXP()) * static_cast<float>(attr.dHpMAX()));
}

}  // namespace

// Splits a star count into a tier, which picks the sprite, and the number of images lit in that
// tier. The tier is the count divided by the images, rounded up. With 5 images, 7 stars give tier
// 2 with 2 lit. No images or no stars give the default look.
FighterStarLook FighterStarLookOf(int32_t imageCount, int32_t star) {
    FighterStarLook look;
    if (imageCount <= 0 || star <= 0) return look;
    look.tier = (star + imageCount - 1) / imageCount;
    look.shown = star % imageCount;
    // A full tier leaves remainder 0 but must light the whole row: with 5 images, 10 stars give
    // tier 2 and 10 % 5 = 0, which becomes 5.
    if (look.tier > 0 && look.shown == 0) look.shown = imageCount;
    return look;
}

// Gives all the images the one sprite of the tier and switches on the first ones up to the shown
// count. With atLeastOne the first image stays on even for a fighter without stars. A null entry
// is skipped but still takes up its position in the count.
void ShowFighterStars(const std::vector<engine::Ptr<engine::Image>>& images, int32_t star, bool atLeastOne) {
    const FighterStarLook look = FighterStarLookOf(static_cast<int32_t>(images.size()), star);
    const int32_t shown = atLeastOne ? std::max(look.shown, 1) : look.shown;
    const auto sprite =
        UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_COMMON, UIUtil::GetFighterStarSprite(look.tier));
    for (size_t i = 0; i < images.size(); ++i) {
        engine::Image* image = images[i].get();
        if (image == nullptr) continue;
        image->SetSprite(sprite);
        image->gameObject()->SetActive(static_cast<int32_t>(i) < shown);
    }
}

// ---- showing ----

void FighterSelectPanel::OnShow(std::shared_ptr<IModelProxy> userData) {
    // Without the fighter model or a proxy, nothing is touched and the panel keeps its former
    // state. A null userData falls back to the registered proxy.
    const auto fighters = Model<FighterModel>();
    if (!userData) userData = Model<IModelProxy>();
    if (!fighters || !userData) {
        engine::Debug::LogError("[FighterSelectPanel] shown before the player data exists");
        return;
    }
    // ListenProxy works on modelProxy_, so the old proxy must be let go before the field is
    // overwritten; afterwards its handlers could no longer be reached to remove them.
    if (modelProxy_ && modelProxy_ != userData) ListenProxy(false);
    modelProxy_ = std::move(userData);
    // Each showing starts again from the fighter in use, whatever was picked last time. It comes
    // before BuildList, which looks for this fighter's row to select.
    currFighterEntity = fighters->GetFighterEntity(fighters->UsedFighterId());
    SetShown(m_SuitBtn, IsSuitFighter());
    SetShown(m_ExtraSkillShowBtn,
             currFighterEntity && currFighterEntity->def && !currFighterEntity->def->showSetting.empty());
    if (Kestrum::UI::UIListView* list = m_FighterListView.get()) {
        // Init runs once in the panel's life, and listInited_ also tells OnDisable whether the
        // list may be emptied. The rows themselves are dropped and rebuilt on every showing.
        if (!listInited_) list->Init();
        listInited_ = true;
        list->RemoveAllItems();
        list->SetAllowMultipleSelection(false);
    }
    BindListeners();
    // BuildList reads this field and does not fetch the entities itself, so it has to be filled
    // first. OnDisable empties it again.
    fighterEntities.clear();
    fighters->GetFighterEntities(fighterEntities, true);
    BuildList();
    SetTipShown(false);
    RefreshInfo();
    RefreshBtnState();
    RefreshResetBtn();
    if (auto hub = Model<IFighterPanelHub>())
        if (PreviewGenerator* preview = hub->fighterPreview())
            ShowFighterPreview(*preview, currFighterEntity && currFighterEntity->def ? currFighterEntity->def->id : -1,
                               m_FighterGraphic.get());
    // OnDisable leaves this registration in place, so a second showing would add it again.
    // Removing an equal delegate first keeps it to one call per broadcast.
    const MessageDispatcher::DelBroadcastDelivery2 onUse =
        MessageDispatcher::DelBroadcastDelivery2::Bind<&FighterSelectPanel::OnUpdatePlayerExtralInfo>(this);
    MessageDispatcher::RemoveListener2(QVMessage::UpdatePlayerInfo::UpdatePlayerExtralInfo, onUse);
    MessageDispatcher::AddListener2(QVMessage::UpdatePlayerInfo::UpdatePlayerExtralInfo, onUse);
}

void FighterSelectPanel::BindListeners() {
    ListenProxy(true);
    Replace<&FighterSelectPanel::OnExtraSkillDetailBtnClick>(m_ExtraSkillDetailBtn, this);
    Replace<&FighterSelectPanel::OnExtraSkillShowBtnClick>(m_ExtraSkillShowBtn, this);
    Replace<&FighterSelectPanel::OnUpgradeBtnClick>(m_UpgradeBtn, this);
    Replace<&FighterSelectPanel::OnBuyPiecesBtnClick>(m_BuyPiecesBtn, this);
    Replace<&FighterSelectPanel::OnUseBtnClick>(m_UseBtn, this);
    Replace<&FighterSelectPanel::OnResetBtnClick>(m_ResetBtn, this);
    Replace<&FighterSelectPanel::OnSuitBtnClick>(m_SuitBtn, this);
    if (Kestrum::UI::UIListView* list = m_FighterListView.get()) {
        list->onItemPointerClick.RemoveListener<&FighterSelectPanel::OnListItemClick>(this);
        list->onItemPointerClick.AddListener<&FighterSelectPanel::OnListItemClick>(this);
    }
}

// Turns the three proxy handlers on or off. Switching on removes them first, so repeated calls
// leave each handler registered once. Does nothing while no proxy is set.
void FighterSelectPanel::ListenProxy(bool on) {
    if (!modelProxy_) return;
    modelProxy_->onItemDataChanged().RemoveListener<&FighterSelectPanel::OnItemDataChanged>(this);
    modelProxy_->onCoreDataChanged().RemoveListener<&FighterSelectPanel::OnCoreDataChanged>(this);
    modelProxy_->onResetFighterEvent().RemoveListener<&FighterSelectPanel::OnResetFighter>(this);
    if (!on) return;
    modelProxy_->onItemDataChanged().AddListener<&FighterSelectPanel::OnItemDataChanged>(this);
    modelProxy_->onCoreDataChanged().AddListener<&FighterSelectPanel::OnCoreDataChanged>(this);
    modelProxy_->onResetFighterEvent().AddListener<&FighterSelectPanel::OnResetFighter>(this);
}

// Releases what the showing used: the preview, the tip, the rows and the entity pointers. The
// proxy and broadcast listeners stay, so their handlers can still run while the panel is hidden; a
// list rebuilt then comes out empty, since fighterEntities is.
void FighterSelectPanel::OnDisable() {
    if (auto hub = Model<IFighterPanelHub>())
        if (PreviewGenerator* preview = hub->fighterPreview()) preview->Deactive();
    SetTipShown(false);
    if (Kestrum::UI::UIListView* list = m_FighterListView.get(); list != nullptr && listInited_)
        list->RemoveAllItems();
    fighterEntities.clear();
}

// The listeners are bound to this object's raw pointer, so they must be gone before it is. The
// broadcast delegate is bound anew from the same method and object, to match the one OnShow added.
void FighterSelectPanel::OnDestroy() {
    ListenProxy(false);
    MessageDispatcher::RemoveListener2(
        QVMessage::UpdatePlayerInfo::UpdatePlayerExtralInfo,
        MessageDispatcher::DelBroadcastDelivery2::Bind<&FighterSelectPanel::OnUpdatePlayerExtralInfo>(this));
}

// ---- the list ----

void FighterSelectPanel::BuildList() {
    // Sorts the entities from OnShow into three groups: pieces complete but not yet owned, owned,
    // and short of pieces. Ownership and piece counts are read afresh on each call, so a rebuild
    // moves a fighter to its new group without fetching the entities again.
    const auto fighters = Model<FighterModel>();
    const auto common = Model<CommonModel>();
    const auto baseConfig = Model<BaseConfig>();
    canComposeList.clear();
    unlockList.clear();
    lockedList.clear();
    for (const EntityPtr& entity : fighterEntities) {
        if (!entity || !entity->def) continue;
        if (entity->owned) {
            unlockList.push_back(ItemUtil::FighterToItemViewInfo(*entity));
            continue;
        }
        const int32_t owned = common ? common->GetItemCount(entity->def->pieceItemType) : 0;
        const int32_t needed = entity->def->getRequiredItems.itemCount;
        // A fighter whose piece the item table lacks has no face; the rest of the list stands.
        if (!baseConfig || !baseConfig->GetItemDef(entity->def->pieceItemType)) {
            engine::Debug::LogError(
                engine::Format("[FighterSelectPanel] fighter {0} not listed: no item row of its "
                               "piece type {1}",
                               entity->def->id, static_cast<int32_t>(entity->def->pieceItemType)));
            continue;
        }
        // Having exactly the needed count is enough: with 30 needed, 30 pieces go to
        // canComposeList and 29 to lockedList.
        ItemViewInfo info = ItemUtil::FighterPieceToItemViewInfo(*entity, owned, needed);
        (owned >= needed ? canComposeList : lockedList).push_back(std::move(info));
    }
    // The sort is stable, so fighters with equal sortId keep their order in fighterEntities and do
    // not swap places between rebuilds.
    const auto bySortId = [](const ItemViewInfo& a, const ItemViewInfo& b) { return a.sortId < b.sortId; };
    std::stable_sort(canComposeList.begin(), canComposeList.end(), bySortId);
    std::stable_sort(unlockList.begin(), unlockList.end(), bySortId);
    std::stable_sort(lockedList.begin(), lockedList.end(), bySortId);
    const int32_t usedId = fighters ? fighters->UsedFighterId() : 0;
    const auto used = std::find_if(unlockList.begin(), unlockList.end(),
                                   [usedId](const ItemViewInfo& i) { return i.id == usedId; });
    // The fighter in use is lifted out of its sorted place and put at the head of the owned group.
    // This has to follow the sorts, which would move it back. If it is not found, the blank entry
    // goes in instead.
    ItemViewInfo head;  // id 0: dropped below
    if (used != unlockList.end()) {
        head = *used;
        unlockList.erase(used);
    }
    unlockList.insert(unlockList.begin(), head);

    Kestrum::UI::UIListView* list = m_FighterListView.get();
    if (list == nullptr) return;
    list->RemoveAllItems();
    const int32_t currId = currFighterEntity && currFighterEntity->def ? currFighterEntity->def->id : 0;
    // Counts the rows really added, so blank entries do not shift it. With 2 composable fighters
    // and the one in use being shown, that row is index 2. A shown fighter that is not owned gives
    // no match and leaves selected at -1.
    int32_t selected = -1;
    int32_t index = 0;
    for (const auto* group : {&canComposeList, &unlockList, &lockedList})
        for (const ItemViewInfo& info : *group) {
            if (info.id <= 0) continue;
            if (group == &unlockList && info.id == currId) selected = index;
            list->AddItem(0, std::any(info));
            ++index;
        }
    // The list is brought up to date before its content size is read, so the height fits the new
    // rows. Setting both the rect and the layout's minimum height makes the list as tall as its
    // content.
    list->UpdateNow();
    if (auto* rect = dynamic_cast<engine::RectTransform*>(list->transform())) {
        const float height = list->ContentSize().y;
        rect->SetSizeDelta(engine::Vector2(rect->sizeDelta().x, height));
        if (auto* layout = list->GetComponent<engine::LayoutElement>()) layout->SetMinHeight(height);
    }
    if (selected >= 0) list->SelectItem(selected);
}

// ---- the fighter shown ----

void FighterSelectPanel::RefreshInfo() {
    // Redraws the details of currFighterEntity. An owned fighter shows stars and level; one not
    // owned shows its piece count in their place. Button states other than the reset button's
    // visibility are left to RefreshBtnState and RefreshResetBtn.
    const EntityPtr& entity = currFighterEntity;
    if (!entity || !entity->def) return;
    const UnitData::FighterDef& def = *entity->def;
    const auto fighterConfig = Model<Veltrane::Data::FighterConfig>();
    const auto baseConfig = Model<BaseConfig>();
    screentexts::SetKeyText(m_ExtraSkillTitle.get(), def.extraSkillTitle);
    screentexts::SetKeyText(m_NameText.get(), def.name);
    ShowFighterStars(m_StarImgs, entity->star);
    SetShown(m_StarGroup, entity->owned);
    SetShown(m_PieceGroup, !entity->owned);
    if (entity->owned) {
        const AttributeLevel* starRow = EquipExtensions::GetStarAttrLevel(*entity);
        // The level cap comes from the fighter's current star row. When there is no such row, or
        // its cap is not positive, the level of the last attrLevels entry serves instead.
        int32_t cap = starRow != nullptr ? starRow->maxLevel : 0;
        if (cap <= 0 && !def.attrLevels.empty()) cap = def.attrLevels.back().levelValue;
        screentexts::SetKeyText(m_LevelText.get(), "Fighter_Level",
                                {std::to_string(entity->level), std::to_string(cap)});
    } else {
        const int32_t owned =
            Model<CommonModel>() ? Model<CommonModel>()->GetItemCount(def.pieceItemType) : 0;
        const int32_t needed = def.getRequiredItems.itemCount;
        if (baseConfig)
            if (const auto piece = baseConfig->GetItemDef(def.pieceItemType); piece && m_PieceIcon)
                m_PieceIcon->SetSprite(
                    UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_EQUIPS, piece->cornerIcon));
        SetText(m_PieceText, UIUtil::DisplayRequireCount(owned, needed));
    }
    const auto power = Model<CombatPowerModel>();
    SetText(m_PowerText, std::to_string(power ? power->GetFighterPower(def.id) : 0));
    if (const auto rarity = entity->rarityDef(); rarity && m_ExtraSkillBorder)
        m_ExtraSkillBorder->SetSprite(
            UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_EQUIPS, rarity->sSkillBorder));
    if (m_RarityGroup && def.rarityDef) UIUtil::DisplayFighterRarity(def, m_RarityGroup.get());
    // The attribute object is a member reused for each fighter, so it is cleared before the model
    // adds to it; otherwise values of the fighter shown before could remain in the sums.
    fighterBattleAttr_.Clear();
    if (const auto fighters = Model<FighterModel>())
        fighters->AddToUnitBattleAttr(def.id, emptyEquipped_, fighterBattleAttr_);
    SetText(m_AtkText, std::to_string(ShownAttack(fighterBattleAttr_)));
    SetText(m_HpText, std::to_string(ShownHp(fighterBattleAttr_)));
    if (const auto skill = fighterConfig ? fighterConfig->GetExtraSkill(def.extraSkillId) : nullptr) {
        if (m_ExtraSkillIcon)
            m_ExtraSkillIcon->SetSprite(
                UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_BATTLE_REWARD, skill->iconRes));
        screentexts::SetKeyText(m_ExtraSkillName.get(), skill->name);
        screentexts::SetKeyText(m_ExtraSkillDetail.get(), skill->describe);
    }
    if (auto hub = Model<IFighterPanelHub>())
        if (PreviewGenerator* preview = hub->fighterPreview()) preview->Refresh(def.id, 0);
    SetShown(m_ResetBtn, entity->owned);
}

// A material set on the panel takes precedence over the shared grey one. The fallback uses the
// aliasing constructor with an empty owner: the pointer has no reference count, and dropping the
// last copy deletes nothing.
std::shared_ptr<engine::Material> FighterSelectPanel::DisabledLook() const {
    if (m_DisabledMaterial) return m_DisabledMaterial;
    // The asset layer owns the shared grey material: the images hold it without owning it.
    return std::shared_ptr<engine::Material>(std::shared_ptr<void>(), ButtonPlus::greyMat());
}

// Sets the click state and the look together so they cannot drift apart. A null material takes the
// disabled look off again.
void FighterSelectPanel::SetUseLook(bool usable) {
    engine::Button* use = m_UseBtn.get();
    if (use == nullptr) return;
    use->SetInteractable(usable);
    if (auto* image = use->GetComponent<engine::Image>())
        image->SetMaterial(usable ? nullptr : DisabledLook());
}

// Chooses the buttons by ownership. An owned fighter gets upgrade, plus use unless it is already
// in use. One not owned gets at most the buy button, and only if the item it requires is a fighter
// piece.
void FighterSelectPanel::RefreshBtnState() {
    const EntityPtr& entity = currFighterEntity;
    if (!entity || !entity->def) return;
    const auto fighters = Model<FighterModel>();
    const bool used = fighters && fighters->UsedFighterId() == entity->def->id;
    if (entity->owned) {
        SetShown(m_BuyPiecesBtn, false);
        SetShown(m_UpgradeBtn, true);
        SetShown(m_UseBtn, !used);
        SetUseLook(!used);
        // One badge covers both kinds of upgrade, so either a possible level or a possible star
        // lights it.
        if (m_UpgradeBadge) m_UpgradeBadge->SetEnabled(entity->upgradable || entity->starUpgradable);
        return;
    }
    SetShown(m_UseBtn, false);
    SetShown(m_UpgradeBtn, false);
    SetShown(m_BuyPiecesBtn, ItemUtil::IsFighterPiece(entity->def->getRequiredItems.itemType));
}

void FighterSelectPanel::RefreshResetBtn() {
    engine::Button* reset = m_ResetBtn.get();
    if (reset == nullptr || !currFighterEntity) return;
    // There is something to reset once any progress exists: level 1 with 0 stars and progress 0
    // greys the button, while level 1 with progress 0.2 enables it.
    const bool resettable =
        currFighterEntity->level > 1 || currFighterEntity->star > 0 || currFighterEntity->starProgress > 0.0f;
    reset->SetInteractable(resettable);
    if (auto* image = reset->GetComponent<engine::Image>())
        image->SetMaterial(resettable ? nullptr : DisabledLook());
}

void FighterSelectPanel::SetTipShown(bool on) { SetShown(m_ExtraSkillTip, on); }

// ---- controls ----

void FighterSelectPanel::OnListItemClick(const ListItemPtr& item) {
    if (!item) return;
    // The pointer form of any_cast gives null for a row holding another type, where the value form
    // would throw.
    const auto* info = std::any_cast<ItemViewInfo>(&item->CustomObject());
    const auto fighters = Model<FighterModel>();
    if (info == nullptr || !fighters) return;
    EntityPtr picked = fighters->GetFighterEntity(info->id);
    if (!picked || !picked->def) return;
    SetShown(m_ExtraSkillShowBtn, !picked->def->showSetting.empty());
    SetTipShown(false);
    // The refreshes below and IsSuitFighter read this field, so the assignment has to come first.
    // The show button above uses picked directly, before it is moved from.
    currFighterEntity = std::move(picked);
    RefreshBtnState();
    RefreshInfo();
    RefreshResetBtn();
    SetShown(m_SuitBtn, IsSuitFighter());
}

void FighterSelectPanel::OnExtraSkillDetailBtnClick() {
    if (engine::GameObject* tip = m_ExtraSkillTip.get()) tip->SetActive(!tip->activeSelf());
}

void FighterSelectPanel::OnExtraSkillShowBtnClick() {
    SetTipShown(false);
    if (!currFighterEntity || !currFighterEntity->def) return;
    auto props = std::make_shared<FighterShowProperties>();
    props->fighterId = currFighterEntity->def->id;
    Veltrane::UIManager* ui = Veltrane::UIManager::main();
    if (Ombrel::UIFramework::UIFrame* frame = ui != nullptr ? ui->frame() : nullptr)
        frame->OpenWindow(std::string(ViewConst::VIEW_FIGHTER_SHOW), props);
}

void FighterSelectPanel::OnUpgradeBtnClick() {
    SetTipShown(false);
    Kestrum::UI::UIListView* list = m_FighterListView.get();
    const ListItemPtr selected = list != nullptr ? list->SelectedItem() : nullptr;
    // The selected row takes priority over the shown fighter, and the id is 0 when neither exists.
    // The info pointer refers into the selected item, which stays alive through the local shared
    // pointer.
    const auto* info = selected ? std::any_cast<ItemViewInfo>(&selected->CustomObject()) : nullptr;
    // The list selects only owned fighters by itself; a tapped entry is the one shown.
    const int32_t id = info != nullptr
                           ? info->id
                           : (currFighterEntity && currFighterEntity->def ? currFighterEntity->def->id : 0);
    if (auto hub = Model<IFighterPanelHub>()) hub->HandleFighterUpgradeBtnClick(id);
}

void FighterSelectPanel::OnBuyPiecesBtnClick() {
    if (!currFighterEntity || !currFighterEntity->def) return;
    ScreenScripts::Get().SendProduct(QVMessage::ProductController::ExchangeFighter,
                                     std::any(int32_t{currFighterEntity->def->id}));
}

// Only asks the model to switch and redraws nothing here. The buttons and the list order change
// when OnUpdatePlayerExtralInfo arrives.
void FighterSelectPanel::OnUseBtnClick() {
    const auto fighters = Model<FighterModel>();
    if (fighters && currFighterEntity && currFighterEntity->def)
        fighters->UseFighter(currFighterEntity->def->id);
}

void FighterSelectPanel::OnResetBtnClick() {
    auto hub = Model<IFighterPanelHub>();
    if (!hub || !currFighterEntity) return;
    engine::Ptr<FighterSelectPanel> self(this);
    EntityPtr entity = currFighterEntity;
    // The callback holds its own pointer to the entity, so a confirmation resets the fighter that
    // was shown at the tap, even if another row has been picked since. The model is looked up only
    // when the callback runs.
    hub->OpenResetFighterWindow(entity, [entity] {
        if (const auto fighters = Model<FighterModel>()) fighters->ResetFighter(*entity);
    });
}

void FighterSelectPanel::OnSuitBtnClick() {
    // This is the one check before suitDef is dereferenced below, so IsSuitFighter must be true
    // only when both currFighterEntity and its suitDef are set.
    if (!IsSuitFighter()) return;
    ScreenScripts::Get().OpenWindow(
        std::string(ViewConst::VIEW_EQUIP_SUIT_SHOW),
        ScriptFields{{"suitId", std::any(int32_t{currFighterEntity->suitDef->id})}});
}

// ---- events ----

void FighterSelectPanel::OnItemDataChanged(int32_t flag) {
    // The flag is a bit mask, and either of these two bits calls for new groups, as piece counts
    // decide them. Other item changes skip the rebuild and just update the reset button.
    if ((flag & (ItemChangeFlag::Star | ItemChangeFlag::FighterModules)) != 0) BuildList();
    RefreshResetBtn();
}

void FighterSelectPanel::OnCoreDataChanged(int32_t flag) {
    // The handler stays registered while the panel is hidden, so it leaves early then; the next
    // OnShow redraws everything anyway.
    if (!gameObject()->activeInHierarchy()) return;
    // A fighter just gained may be the one on show: its piece count gives way to stars and level,
    // its buttons change, and its row moves to the owned group.
    if ((flag & CoreDataChangeFlag::NewFighter) != 0) {
        SetTipShown(false);
        RefreshInfo();
        RefreshBtnState();
        BuildList();
    }
    RefreshResetBtn();
}

void FighterSelectPanel::OnUpdatePlayerExtralInfo(TransArg kind, TransArg value) {
    // The broadcast carries several arguments' worth of meaning in kind; values other than "2" are
    // ignored here.
    if (kind.stringVal != "2") return;
    const auto fighters = Model<FighterModel>();
    // The broadcast names the fighter now in use; the one shown stands in only when it names none (the
    // shown fighter may have changed while the request was out).
    const int32_t shown = currFighterEntity && currFighterEntity->def ? currFighterEntity->def->id : 0;
    const int32_t used = value.settedInt ? value.intVal : shown;
    // The model must know the new fighter before the two calls below, since both ask it for
    // UsedFighterId. If the broadcast says 5 while fighter 7 is shown, 5 goes to the head of the
    // owned rows and 7 keeps its use button.
    if (fighters && used > 0) fighters->SetUsedFighterId(used);
    RefreshBtnState();
    BuildList();
}

// Shows what a reset gave back and logs its cost. The fighter comes from the event data and not
// from currFighterEntity, as another one may be shown by now.
void FighterSelectPanel::OnResetFighter(const UnitData::ResetFighterData& data) {
    std::vector<QVConfig::ItemDropBundle> bundles;
    const auto baseConfig = Model<BaseConfig>();
    for (const QVConfig::ItemBundle& item : data.returnItems) {
        // Entries with a zero or negative count are left out of the reward window.
        if (item.itemCount <= 0) continue;
        QVConfig::ItemDropBundle bundle;
        bundle.itemType = item.itemType;
        bundle.itemId = baseConfig ? baseConfig->ToItemId(item.itemType) : 0;
        bundle.itemCount = item.itemCount;
        bundles.push_back(bundle);
    }
    if (auto hub = Model<IHubGameController>()) hub->ShowRewardWindow(bundles, GetRewardSource::Unknown);
    // Spending is tracked only when the reset price is in diamonds; a price in another item is not
    // reported.
    const EntityPtr& entity = data.fighterEntity;
    if (entity && entity->def &&
        entity->def->FighterReset.itemType == static_cast<int32_t>(Veltrane::Data::ItemType::Diamond))
        Veltrane::Data::AnalyticsProxy::TrackDiamondCost(
            static_cast<int32_t>(GameConst::DiamondCostPoint::ResetFighter),
            entity->def->FighterReset.itemCount, std::to_string(entity->def->id));
}
