/*
 * Sells equipment, equipment upgrades, skills and battle-star packs during an endless battle.
 * Opening the panel collects the offers through the callbacks in its properties, and ShowTab
 * rebuilds the cell list for the chosen tab. A clicked cell calls back into the panel, which
 * charges the price, applies the purchase, updates its own copies of the offers and then redraws.
 * Battle stars pay for the first three kinds at once; star packs go through a product exchange,
 * for diamonds or after a reward video, and their goods arrive later in
 * OnBattingStorePurchaseFinish.
 */
#include "ui/screens/stage/InfiniteBattleShopVC.h"

#include <exception>
#include <string>
#include <utility>

#include "config/BaseConfig.h"
#include "config/GameConst.h"
#include "config/ItemDef.h"
#include "config/ItemType.h"
#include "config/ItemUtil.h"
#include "data/CommonModel.h"
#include "data/IModelProxy.h"
#include "data/ProductModel.h"
#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GameContext.h"
#include "foundation/ObjExtensions.h"
#include "platform/AdManager.h"
#include "platform/AdPoint.h"
#include "platform/AnalyticsProxy.h"
#include "stage/BattleData.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/IHubGameController.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/framework/frame/UIUtil.h"
#include "ui/framework/frame/ViewConst.h"
#include "ui/screens/common/ScreenScripts.h"

namespace {

using ButtonListener = engine::Button::ButtonClickedEvent::Listener;
using Veltrane::Data::AnalyticsProxy;
using Veltrane::Data::ItemType;
using Tab = InfiniteBattleShopTab;

constexpr int32_t kBattleStar = static_cast<int32_t>(ItemType::BattleStar);
constexpr int32_t kDiamond = static_cast<int32_t>(ItemType::Diamond);

// The widget pointers of this screen may be unset; these helpers let a cell or the panel lack a
// part without a check at each call.
void SetShown(engine::GameObject* go, bool on) {
    if (go != nullptr) go->SetActive(on);
}
void SetShown(engine::Component* c, bool on) {
    if (c != nullptr) c->gameObject()->SetActive(on);
}

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->SetText(value);
}

// A tip by language key through the game controller, or the UI front without one.
void Tip(const std::string& key) {
    if (auto hub = GameContext::TryRetrieve<IHubGameController>())
        hub->ShowTipsText(key, {});
    else if (Veltrane::UIManager* ui = Veltrane::UIManager::main())
        ui->ShowTipsText(key);
}

// The fallback tells what an absent price means to the caller: SelectEquipPrice passes 0, so the
// piece costs nothing, while SkillPrice passes -1 for no price at all.
int32_t FirstCount(const std::vector<QVConfig::ItemBundle>& items, int32_t fallback) {
    return items.empty() ? fallback : items.front().itemCount;
}

// An item bundle's item type, also when the bundle names the item by id only (the tables' rows and the
// server's answers do); 0 for what is no item or no known one.
int32_t ItemTypeOf(const QVConfig::ItemDropBundle& bundle) {
    if (!bundle.isItem()) return 0;
    // The bundle's own type wins; the table is asked when the type is missing and the id is
    // positive. For example, type 0 with id 12 is looked up, and an id without a row gives 0,
    // which callers drop with their type > 0 test.
    if (bundle.itemType > 0 || bundle.itemId <= 0) return bundle.itemType;
    const auto base = GameContext::TryRetrieve<BaseConfig>();
    const auto row = base ? base->GetItemDef(bundle.itemId) : nullptr;
    return row ? row->type : 0;
}

// The equipment type: offers of one type replace each other in the battle.
int32_t TypeOf(const battleviews::CompEntity& entity) {
    // Entities without a definition all share type 0.
    return entity.ownerDef ? static_cast<int32_t>(entity.ownerDef->compType) : 0;
}

// The in-battle equipment detail, opened over the shop through the frame the shop stands in.
void ShowEquipDetail(engine::Component* from, const battleviews::CompEntity& entity) {
    auto* frame = from->GetComponentInParent<Ombrel::UIFramework::UIFrame>();
    if (frame == nullptr) {
        engine::Debug::LogWarning("InfiniteBattleShopView: no UI frame to open the equipment detail in.");
        return;
    }
    auto record = std::make_shared<BattleEquipDetailProperties>();
    ViewConst::Bind(frame->CurrentWindows(), *record);
    // Written after the binding, so whatever Bind fills in, the record ends up holding the piece
    // that was pressed.
    record->compEntity = entity;
    frame->OpenWindow(std::string(ViewConst::VIEW_BATTLE_EQUIP_DETAIL), record);
}

}  // namespace

// ---------------------------------------------------------------- cell

int32_t BattleShopItemCell::SelectEquipPrice(const CompEntity& entity) { return FirstCount(entity.battleCostItems, 0); }

// The price of leaving a level stands on that level's own row: for battleLevel 2 the row with
// levelValue 2 is searched for a battle-star cost. A level of 0 or below, missing tables, no
// matching row or a row without such a cost gives -1, which OnClickUpgradeEquipCell refuses to
// sell. A cost of 0 is a real price and is not refused.
int32_t BattleShopItemCell::UpgradePrice(const CompEntity& entity) {
    if (entity.battleLevel <= 0 || !entity.ownerDef || !entity.ownerDef->battleAttrLevels) return -1;
    for (const auto& level : *entity.ownerDef->battleAttrLevels) {
        if (!level || level->levelValue != entity.battleLevel) continue;
        for (const QVConfig::ItemBundle& cost : level->costItems)
            if (cost.itemType == kBattleStar) return cost.itemCount;
        return -1;
    }
    return -1;
}

int32_t BattleShopItemCell::SkillPrice(const battleviews::SkillPtr& skill) {
    return skill ? FirstCount(skill->battleCostItems, -1) : -1;
}

// Missing or empty level tables count as the top, so such a piece is drawn as fully upgraded and
// its click is ignored. The comparison is with the last row alone, which relies on the rows being
// in rising order of level.
bool BattleShopItemCell::AtTopBattleLevel(const CompEntity& entity) {
    if (!entity.ownerDef || !entity.ownerDef->battleAttrLevels || entity.ownerDef->battleAttrLevels->empty())
        return true;
    const auto& last = entity.ownerDef->battleAttrLevels->back();
    return last == nullptr || entity.battleLevel == last->levelValue;
}

// Each Init stores the tab type and the data of that tab, then draws. ResetCell and OnClickCell
// both switch on tabType, so the type and its data have to be in place before ResetCell runs.
void BattleShopItemCell::InitSelectEquip(const CompEntity& entity, EquipCallback callback) {
    tabType = Tab::SelectEquip;
    selectEquipEntity = entity;
    equipCallback = std::move(callback);
    ResetCell();
}

void BattleShopItemCell::InitUpgradeEquip(const CompEntity& entity, EquipCallback callback) {
    tabType = Tab::UpgradeEquip;
    upgradeEquipEntity = entity;
    upgradeCallback = std::move(callback);
    ResetCell();
}

void BattleShopItemCell::InitSkill(int32_t cardId, battleviews::SkillPtr skill, battleviews::BattleDataPtr data,
                                   SkillCallback callback) {
    tabType = Tab::Skill;
    skillCardId = cardId;
    _skill = std::move(skill);
    // Kept so that every redraw can ask the battle for the card's current state.
    battleData = std::move(data);
    skillCallback = std::move(callback);
    ResetCell();
}

void BattleShopItemCell::InitStar(StarRow row, bool bought, StarCallback callback) {
    tabType = Tab::Star;
    battleStarShopDef = std::move(row);
    isBought = bought;
    starCallback = std::move(callback);
    ResetCell();
}

// Takes one of the three item roots and hides the other two by comparing pointers, so a root that
// is not set is simply passed over.
void BattleShopItemCell::ShowOnly(engine::GameObject* shown) {
    SetShown(EquipItem.get(), EquipItem.get() == shown);
    SetShown(SkillItem.get(), SkillItem.get() == shown);
    SetShown(BattleStarItem.get(), BattleStarItem.get() == shown);
}

// Undoes what an earlier draw left behind, so that ResetCell can run on the same cell again and
// again. Every property that a tab's branch or the bought look changes on the button, price, label
// or name has to be put back here, or it would leak into the next draw.
void BattleShopItemCell::RestoreNormalLook() {
    // The normal look is read once, on the first reset, before a branch has recoloured anything.
    // Reading it again later would take the bought or replace colours for the normal ones.
    if (!captured_) {
        captured_ = true;
        if (buttonImage) normalButtonSprite_ = buttonImage->spriteShared();
        if (priceIcon) normalPriceIconColor_ = priceIcon->color();
        if (priceText) normalPriceColor_ = priceText->color();
        if (funcText) normalFuncColor_ = funcText->color();
        if (nameText) normalNameColor_ = nameText->color();
        if (funcText)
            if (auto* rect = dynamic_cast<engine::RectTransform*>(funcText->transform()))
                normalFuncPos_ = rect->anchoredPosition();
    }
    // Every image back on its own material; the bought look greys them all.
    for (engine::Image* image : gameObject()->GetComponentsInChildren<engine::Image>(true)) image->SetMaterial(nullptr);
    if (buttonImage) buttonImage->SetSprite(normalButtonSprite_);
    if (priceIcon) priceIcon->SetColor(normalPriceIconColor_);
    if (priceText) priceText->SetColor(normalPriceColor_);
    if (funcText) funcText->SetColor(normalFuncColor_);
    if (nameText) nameText->SetColor(normalNameColor_);
    if (funcText)
        if (auto* rect = dynamic_cast<engine::RectTransform*>(funcText->transform()))
            rect->SetAnchoredPosition(normalFuncPos_);
    // The base state shows price, icon and label and hides the two parts that belong to star
    // packs; the branches of ResetCell start from it and switch over what they need.
    SetShown(priceText.get(), true);
    SetShown(priceIcon.get(), true);
    SetShown(starPriceIcon.get(), false);
    SetShown(adGroup.get(), false);
    SetShown(funcText.get(), true);
    if (cellBtn) cellBtn->SetInteractable(true);
}

// Used where the price beside the label is hidden: the label goes to x 0 and keeps its height.
// RestoreNormalLook puts the saved position back.
void BattleShopItemCell::CentreFuncText() {
    if (!funcText) return;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(funcText->transform()))
        rect->SetAnchoredPosition(engine::Vector2(0.0f, rect->anchoredPosition().y));
}

// Has to come after the tab's own texts are set, because it overwrites the label and hides the
// price. It leaves the price icon as the branch set it, and it disables the button, so the cell
// takes no further clicks until a reset enables it.
void BattleShopItemCell::ShowBoughtLook() {
    for (engine::Image* image : gameObject()->GetComponentsInChildren<engine::Image>(true)) image->SetMaterial(greyMat);
    SetShown(priceText.get(), false);
    if (nameText) nameText->SetColor(engine::Color(0.79f, 0.79f, 0.79f, 1.0f));
    CentreFuncText();
    if (funcText) {
        funcText->SetColor(engine::Color(0.24f, 0.24f, 0.24f, 1.0f));
        funcText->SetText(TextLocalization::GetLocalization("battle_shop_bought"));
    }
    if (cellBtn) cellBtn->SetInteractable(false);
}

void BattleShopItemCell::ShowEquipCommon(const CompEntity& entity) {
    ShowOnly(EquipItem.get());
    if (EquipItem) {
        // The equipment face is created on the first draw and only refreshed afterwards, since a
        // cell is redrawn many times in its life.
        if (!equipItemTable) equipItemTable = ScreenScripts::Get().NewCell(ScriptCellKind::Equip, EquipItem->transform());
        if (equipItemTable) {
            try {
                equipItemTable->RefreshWithItemVI(Veltrane::Data::ItemUtil::EquipToItemViewInfo(entity, 1));
            } catch (const std::exception& e) {
                // A piece the tables do not know keeps the cell's face empty; the offer still shows.
                engine::Debug::LogError(std::string("InfiniteBattleShopView: no face for equipment ") +
                                        std::to_string(entity.compId) + ": " + e.what());
            }
        }
    }
    if (equipDetailBtn) {
        // Every redraw wires the button again, so the former listener goes first. The lambda holds
        // its own copy of the entity; after an upgrade it is the redraw that gives it the new
        // level.
        equipDetailBtn->onClick().RemoveAllListeners();
        const CompEntity shown = entity;
        equipDetailBtn->onClick().AddListener(ButtonListener([this, shown] { ShowEquipDetail(this, shown); }));
    }
    SetText(nameText.get(), entity.ownerDef ? TextLocalization::GetLocalization(entity.ownerDef->name) : "");
}

// Draws the cell from its stored state, starting from the normal look each time. Callers change
// the state first (the entity, its flag, isBought or the battle's card state) and call this
// afterwards; calling it without a change just draws the same face again.
void BattleShopItemCell::ResetCell() {
    RestoreNormalLook();
    switch (tabType) {
        case Tab::SelectEquip: {
            const CompEntity& entity = selectEquipEntity;
            ShowEquipCommon(entity);
            SetText(funcText.get(), TextLocalization::GetLocalization("infinite_buy"));
            SetText(priceText.get(), std::to_string(SelectEquipPrice(entity)));
            // Bought is tested first. A piece that was bought and then replaced by another of its
            // type carries both marks and still has to be drawn as bought.
            if (entity.IsBought()) {
                ShowBoughtLook();
            } else if (entity.HasSameEquip()) {
                SetText(funcText.get(), TextLocalization::GetLocalization("infinite_replace"));
                if (buttonImage) buttonImage->SetSprite(buttonSprite2);
                if (priceIcon) priceIcon->SetColor(buttonColor2);
                if (priceText) priceText->SetColor(buttonColor2);
                if (funcText) funcText->SetColor(buttonColor2);
            }
            break;
        }
        case Tab::UpgradeEquip: {
            const CompEntity& entity = upgradeEquipEntity;
            ShowEquipCommon(entity);
            // At the top there is no next price, so price and icon go away and the button is
            // disabled; the label alone is left and is centred.
            if (AtTopBattleLevel(entity)) {
                SetShown(priceText.get(), false);
                SetShown(priceIcon.get(), false);
                if (cellBtn) cellBtn->SetInteractable(false);
                SetText(funcText.get(), TextLocalization::GetLocalization("battle_shop_maxlevel"));
                CentreFuncText();
            } else {
                SetText(funcText.get(), TextLocalization::GetLocalization("upgrade"));
                SetText(priceText.get(), std::to_string(UpgradePrice(entity)));
            }
            break;
        }
        case Tab::Skill: {
            ShowOnly(SkillItem.get());
            SetText(funcText.get(), TextLocalization::GetLocalization("infinite_buy"));
            if (skillIcon && _skill)
                if (auto sprite = UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_BATTLE_REWARD, _skill->iconRes))
                    skillIcon->SetSprite(sprite);
            SetText(nameText.get(), _skill ? TextLocalization::GetLocalization(_skill->name) : "");
            SetText(priceText.get(), std::to_string(SkillPrice(_skill)));
            // A card in any state but UNUSED is drawn as bought. The state is read from the battle
            // at each draw, so a skill taken a moment ago turns grey without a mark on the cell
            // itself.
            if (battleData && battleData->GetSkillCardState(skillCardId) != IBattleSkillSelector::UNUSED)
                ShowBoughtLook();
            break;
        }
        case Tab::Star: {
            ShowOnly(BattleStarItem.get());
            const StarRow& row = battleStarShopDef;
            SetText(nameText.get(), row ? TextLocalization::GetLocalization(row->nameKey) : "");
            if (icon)
                if (auto sprite = UIUtil::AtlasSprite(GameConst::UI_SPRITE_ATLAS_BATTLESHOP, "BattleShopStar")) {
                    icon->SetSprite(sprite);
                    icon->SetNativeSize();
                }
            SetText(countText.get(), row ? std::to_string(row->number.itemCount) : "");
            // A pack with isad is paid for by watching a video, so the ad group takes the place of
            // price and label. The other packs show their price with starPriceIcon instead of the
            // usual price icon.
            if (row && row->isad) {
                SetShown(adGroup.get(), true);
                if (buttonImage) buttonImage->SetSprite(buttonSprite2);
                SetShown(priceText.get(), false);
                SetShown(funcText.get(), false);
            } else {
                SetText(funcText.get(), TextLocalization::GetLocalization("infinite_buy"));
                SetText(priceText.get(), row ? std::to_string(row->price.itemCount) : "");
                SetShown(priceIcon.get(), false);
                SetShown(starPriceIcon.get(), true);
            }
            if (isBought) {
                // The video pack hides its text; the bought look names the state.
                SetShown(funcText.get(), true);
                ShowBoughtLook();
            }
            break;
        }
    }
}

// Plays the effect that belongs to the cell's tab. For a star pack it also sets isBought, so the
// next ResetCell draws it as bought; the other tabs take that state from the entity or the battle.
// It does not redraw by itself.
void BattleShopItemCell::OnPurchaseSuccess() {
    switch (tabType) {
        case Tab::SelectEquip:
            if (selectEff) selectEff->Play();
            break;
        case Tab::UpgradeEquip:
            if (upgradeEff) upgradeEff->Play();
            break;
        case Tab::Skill:
            if (skillEff) skillEff->Play();
            break;
        case Tab::Star:
            isBought = true;
            if (starEff) starEff->Play();
            break;
    }
}

void BattleShopItemCell::OnClickCell() {
    if (cellAnim) {
        // Rewound first, so a click during the animation starts it over instead of going unseen.
        cellAnim->Rewind();
        cellAnim->Play();
    }
    // The cell sells nothing itself. It hands its stored offer and its own pointer to the panel,
    // which uses the pointer to play the effect on the right cell.
    switch (tabType) {
        case Tab::SelectEquip:
            if (equipCallback) equipCallback(selectEquipEntity, this);
            break;
        case Tab::UpgradeEquip:
            if (upgradeCallback) upgradeCallback(upgradeEquipEntity, this);
            break;
        case Tab::Skill:
            if (skillCallback) skillCallback(skillCardId, _skill, this);
            break;
        case Tab::Star:
            if (starCallback) starCallback(battleStarShopDef, this);
            break;
    }
}

// ---------------------------------------------------------------- shop

void InfiniteBattleShopVC::SetToggleTextColor(Ombrel::UIFramework::UIToggleBase* toggle, bool isOn) {
    // The label is found by the child name Text, and a toggle without one is left alone. The
    // colours are 0 to 255 channels scaled to 0 to 1: 201 / 255 is about 0.79.
    if (toggle == nullptr) return;
    engine::Transform* child = toggle->transform()->Find("Text");
    engine::Text* text = child != nullptr ? child->gameObject()->GetComponent<engine::Text>() : nullptr;
    if (text == nullptr) return;
    text->SetColor(isOn ? engine::Color(255 / 255.0f, 201 / 255.0f, 38 / 255.0f, 1.0f)
                        : engine::Color(181 / 255.0f, 124 / 255.0f, 65 / 255.0f, 1.0f));
}

// Used for the analytics calls, which get wave 0 when no battle is set.
int32_t InfiniteBattleShopVC::WaveIndex() {
    const auto& data = Properties()->battleData;
    return data ? data->currWaveIndex : 0;
}

// Prepares one opening. Counters and offers start afresh, then the listeners are wired, and the
// tab is shown last because ShowTab and SetupRefreshBtn read all of that.
void InfiniteBattleShopVC::OnPropertiesSet() {
    const std::shared_ptr<InfiniteBattleShopProperties>& p = Properties();
    // The models are looked up at the first opening and kept for later ones. Either may come back
    // null, so their users check before each use.
    if (!modelsTaken_) {
        modelsTaken_ = true;
        commonModel_ = GameContext::TryRetrieve<CommonModel>();
        productModel_ = GameContext::TryRetrieve<ProductModel>();
    }
    infStageTmpl = p->battleData ? p->battleData->currInfStageConf : nullptr;
    if (!p->battleData) engine::Debug::LogWarning("InfiniteBattleShopView: opened without a running battle.");
    equipRefreshCount = 0;
    skillRefreshCount = 0;

    upgradeableEquips.clear();
    if (p->GetUpgradeableEquipEntities) p->GetUpgradeableEquipEntities(upgradeableEquips);
    selectEquips.clear();
    // The 0 is the number of reselections made so far; OnClickRefreshBtn passes 1, 2 and so on
    // through the same callback. SelectBattleSkills below follows the same count.
    if (p->SelectEquipEntities) p->SelectEquipEntities(0, selectEquips);
    battleSkillDefDic.clear();
    if (p->SelectBattleSkills && infStageTmpl) p->SelectBattleSkills(infStageTmpl->skillMaxCount, 0, battleSkillDefDic);
    // Every star pack starts as not bought at each opening. The keys of this map are also the list
    // from which the Star tab is built.
    battleStarShopDic.clear();
    if (p->battleShopConfig)
        for (const auto& [id, row] : p->battleShopConfig->BattleStarShopDefDic) battleStarShopDic.insert_or_assign(id, false);

    using Changed = Ombrel::UIFramework::UIToggleBase::ToggleEvent::Listener;
    // Clearing first keeps a reopened panel from handling one change twice. The label is coloured
    // once by hand at the end, because the event reports later changes and not the state the
    // toggle is in now.
    auto rewire = [](Ombrel::UIFramework::UIToggle* toggle, Changed listener) {
        if (toggle == nullptr) return;
        toggle->onChanged.RemoveAllListeners();
        toggle->onChanged.AddListener(listener);
        // The tab's label follows its state.
        toggle->onChanged.AddListener(Changed([toggle](bool on) { SetToggleTextColor(toggle, on); }));
        SetToggleTextColor(toggle, toggle->selected());
    };
    rewire(equipToggle.get(), Changed::Bind<&InfiniteBattleShopVC::OnEquipToggle>(this));
    rewire(upgradeToggle.get(), Changed::Bind<&InfiniteBattleShopVC::OnUpgradeToggle>(this));
    rewire(skillToggle.get(), Changed::Bind<&InfiniteBattleShopVC::OnSkillToggle>(this));
    rewire(starToggle.get(), Changed::Bind<&InfiniteBattleShopVC::OnStarToggle>(this));
    if (closeBtn) {
        closeBtn->onClick().RemoveAllListeners();
        closeBtn->onClick().AddListener(ButtonListener::Bind<&InfiniteBattleShopVC::OnClickCloseBtn>(this));
    }
    if (refreshBtn) {
        refreshBtn->onClick().RemoveAllListeners();
        refreshBtn->onClick().AddListener(ButtonListener::Bind<&InfiniteBattleShopVC::OnClickRefreshBtn>(this));
    }

    // The old proxy is let go before the new one is stored. In the other order the panel would
    // stay subscribed to the former proxy with no pointer left to unsubscribe by.
    ListenProxy(false);
    listenedProxy_ = p->userDataProxy;
    ListenProxy(true);
    if (diamondText && commonModel_) diamondText->SetText(std::to_string(commonModel_->DiamondCount()));

    // The equipment toggle stands at index 1 of the group; selecting it raises its change, unless it is the
    // selection already.
    if (toggleGroup && toggleGroup->selectedIndex() != 1) toggleGroup->Select(1);
    // Called directly because no change is raised when index 1 is already selected. If Select did
    // raise one, the tab is built a second time, which ends in the same list since ShowTab clears
    // the cells first.
    ShowTab(Tab::SelectEquip);
}

// Removes before it adds, so a call with true leaves one subscription per event however often it
// is made. Without a proxy it does nothing.
void InfiniteBattleShopVC::ListenProxy(bool on) {
    if (!listenedProxy_) return;
    listenedProxy_->onItemDataChanged().RemoveListener<&InfiniteBattleShopVC::OnItemDataChanged>(this);
    listenedProxy_->onBattingStorePurchaseFinish().RemoveListener<&InfiniteBattleShopVC::OnBattingStorePurchaseFinish>(
        this);
    if (!on) return;
    listenedProxy_->onItemDataChanged().AddListener<&InfiniteBattleShopVC::OnItemDataChanged>(this);
    listenedProxy_->onBattingStorePurchaseFinish().AddListener<&InfiniteBattleShopVC::OnBattingStorePurchaseFinish>(
        this);
}

// The proxy is shared and may live on after the panel, so the subscriptions have to end here,
// while the pointer to it is still held.
void InfiniteBattleShopVC::OnDestroy() {
    ListenProxy(false);
    listenedProxy_.reset();
    APanelControllerT::OnDestroy();
}

void InfiniteBattleShopVC::OnItemDataChanged(int32_t) {
    // The changed item's id is ignored; the diamond total is simply read again on every change.
    if (diamondText && commonModel_) diamondText->SetText(std::to_string(commonModel_->DiamondCount()));
}

// The toggle being left reports off, which is ignored here and in the three handlers below, so a
// switch of tabs builds the new tab alone.
void InfiniteBattleShopVC::OnEquipToggle(bool on) {
    if (on) ShowTab(Tab::SelectEquip);
}
void InfiniteBattleShopVC::OnUpgradeToggle(bool on) {
    if (on) ShowTab(Tab::UpgradeEquip);
}
void InfiniteBattleShopVC::OnSkillToggle(bool on) {
    if (on) ShowTab(Tab::Skill);
}
void InfiniteBattleShopVC::OnStarToggle(bool on) {
    if (on) ShowTab(Tab::Star);
}

// Works from currTab, so ShowTab sets that first. Upgrades and star packs have no reselection, and
// the button is hidden for them.
void InfiniteBattleShopVC::SetupRefreshBtn() {
    const auto& data = Properties()->battleData;
    const bool equipTab = currTab == Tab::SelectEquip;
    const bool skillTab = currTab == Tab::Skill;
    if (!equipTab && !skillTab) {
        SetShown(refreshBtn.get(), false);
        return;
    }
    const int32_t done = equipTab ? equipRefreshCount : skillRefreshCount;
    // Without a battle the maximum is 0, so the check below returns before data is dereferenced.
    const int32_t max = !data ? 0 : equipTab ? data->GetEquipReselectMaxCount() : data->GetSkillReselectMaxCount();
    if (done >= max) {
        SetShown(refreshBtn.get(), false);
        return;
    }
    // Costs are asked for by the number of the coming reselection, counted from 1. With a maximum
    // of 3, none done asks for cost 1 and two done asks for cost 3; with three done the check
    // above has already hidden the button.
    const auto cost = equipTab ? data->GetEquipReselectCost(done + 1) : data->GetSkillReselectCost(done + 1);
    // A reselection without a price leaves the button as it stood.
    if (!cost || cost->empty()) return;
    SetShown(refreshBtn.get(), true);
    // Kept for OnClickRefreshBtn, which charges this stored value and does not ask for the cost
    // again.
    currRefreshCost = cost->front().itemCount;
    SetText(refreshCost.get(), std::to_string(currRefreshCost));
}

// Walks the children from the end, because detaching one shifts those after it. The cell list is
// emptied together with the objects, since MakeCell takes the next cell's number from its size.
void InfiniteBattleShopVC::ClearCells() {
    if (itemContent) {
        // The template may stand under the content; it is kept.
        for (int32_t i = itemContent->childCount() - 1; i >= 0; --i) {
            engine::GameObject* child = itemContent->GetChild(i)->gameObject();
            if (battleShopItemPrefab && child == battleShopItemPrefab->gameObject()) continue;
            // Gone from the content at once, so a tab shown in the same frame lists only its own offers.
            child->transform()->SetParent(nullptr, false);
            engine::Object::Destroy(child);
        }
    }
    battleShopItemCells.clear();
}

// Returns null when the template or the content is not set or the copy fails, and callers then
// leave out that offer. With two cells in the list, the next one gets the template's name followed
// by 3.
BattleShopItemCell* InfiniteBattleShopVC::MakeCell() {
    if (!battleShopItemPrefab || !itemContent) return nullptr;
    BattleShopItemCell* cell = engine::Instantiate(battleShopItemPrefab.get(), itemContent.get(), false);
    if (cell == nullptr) return nullptr;
    cell->gameObject()->SetActive(true);
    // Numbered in the shown order, so each offer has a path of its own to be pressed by.
    cell->gameObject()->SetName(battleShopItemPrefab->gameObject()->name() +
                                std::to_string(battleShopItemCells.size() + 1));
    if (cell->cellBtn) {
        // The copy may bring listeners along from the template, so they are cleared before the
        // cell's own is added.
        cell->cellBtn->onClick().RemoveAllListeners();
        cell->cellBtn->onClick().AddListener(ButtonListener::Bind<&BattleShopItemCell::OnClickCell>(cell));
    }
    battleShopItemCells.emplace_back(cell);
    return cell;
}

// The order matters: SetupRefreshBtn reads currTab, and the old cells must be gone before MakeCell
// numbers the new ones. The cells receive copies of the offers, so a later change to the panel's
// lists has to be carried over to them by the click handlers.
void InfiniteBattleShopVC::ShowTab(TabType tab) {
    currTab = tab;
    SetupRefreshBtn();
    ClearCells();
    const std::shared_ptr<InfiniteBattleShopProperties>& p = Properties();
    switch (tab) {
        case Tab::SelectEquip:
            for (const CompEntity& entity : selectEquips)
                if (BattleShopItemCell* cell = MakeCell())
                    cell->InitSelectEquip(entity, [this](const CompEntity& e, BattleShopItemCell* c) {
                        OnClickSelectEquipCell(e, c);
                    });
            break;
        case Tab::UpgradeEquip:
            // Asked for again on each visit, because a piece bought on the equipment tab can
            // change what the battle has to upgrade.
            upgradeableEquips.clear();
            if (p->GetUpgradeableEquipEntities) p->GetUpgradeableEquipEntities(upgradeableEquips);
            for (const CompEntity& entity : upgradeableEquips)
                if (BattleShopItemCell* cell = MakeCell())
                    cell->InitUpgradeEquip(entity, [this](const CompEntity& e, BattleShopItemCell* c) {
                        OnClickUpgradeEquipCell(e, c);
                    });
            break;
        case Tab::Skill:
            for (const auto& [cardId, skill] : battleSkillDefDic)
                if (BattleShopItemCell* cell = MakeCell())
                    cell->InitSkill(cardId, skill, p->battleData,
                                    [this](int32_t id, battleviews::SkillPtr s, BattleShopItemCell* c) {
                                        OnClickSkillCell(id, std::move(s), c);
                                    });
            break;
        case Tab::Star:
            for (const auto& [id, bought] : battleStarShopDic) {
                const auto row = p->battleShopConfig ? p->battleShopConfig->GetBattleStarShopDef(id) : nullptr;
                // An id whose row the configuration does not return is passed over without using
                // up a cell number.
                if (!row) continue;
                if (BattleShopItemCell* cell = MakeCell())
                    cell->InitStar(row, bought, [this](BattleStarShopConfig::DefPtr r, BattleShopItemCell* c) {
                        OnClickStarCell(std::move(r), c);
                    });
            }
            break;
    }
}

// Redraws the shown cells in place, without building them again, so effects just started on a cell
// are not lost with its object.
void InfiniteBattleShopVC::ResetAllCells() {
    for (const auto& cell : battleShopItemCells)
        if (cell) cell->ResetCell();
}

// The gate for every payment in battle stars: callers go on only when it returns true. A refusal
// shows the tip, and so does a call with no battle set.
bool InfiniteBattleShopVC::TryConsumeStar(int32_t cost) {
    const auto& data = Properties()->battleData;
    if (data && data->TryConsumeBattleStar(cost)) return true;
    Tip("battle_star_not_enough");
    return false;
}

// The panel is hidden first and the battle told afterwards, so FinishBattleShop runs when the shop
// has already been asked to leave. Outside a frame the panel hides itself.
void InfiniteBattleShopVC::OnClickCloseBtn() {
    if (auto* frame = GetComponentInParent<Ombrel::UIFramework::UIFrame>())
        frame->HidePanel(ScreenId());
    else
        Hide(false);
    if (Properties()->FinishBattleShop) Properties()->FinishBattleShop();
}

void InfiniteBattleShopVC::OnClickRefreshBtn() {
    const std::shared_ptr<InfiniteBattleShopProperties>& p = Properties();
    if (currTab != Tab::SelectEquip && currTab != Tab::Skill) return;
    // The price paid: redisplaying the tab moves the shown price on to the next reselection's.
    const int32_t paid = currRefreshCost;
    // Paid before the old offers are cleared, so a refused payment leaves the tab and its counter
    // untouched.
    if (!TryConsumeStar(paid)) return;
    int32_t count = 0;
    if (currTab == Tab::Skill) {
        battleSkillDefDic.clear();
        // Raised before the call, so the first reselection passes 1, where the opening passed 0.
        // ShowTab then sees the new count and works out the next price from it.
        count = ++skillRefreshCount;
        if (p->SelectBattleSkills && infStageTmpl) p->SelectBattleSkills(infStageTmpl->skillMaxCount, count, battleSkillDefDic);
        ShowTab(Tab::Skill);
    } else {
        selectEquips.clear();
        count = ++equipRefreshCount;
        if (p->SelectEquipEntities) p->SelectEquipEntities(count, selectEquips);
        ShowTab(Tab::SelectEquip);
    }
    AnalyticsProxy::TrackBattleRefreshStore(WaveIndex(), paid, static_cast<int32_t>(currTab), count);
}

void InfiniteBattleShopVC::OnClickSelectEquipCell(const CompEntity& entity, BattleShopItemCell* cell) {
    const std::shared_ptr<InfiniteBattleShopProperties>& p = Properties();
    const int32_t price = BattleShopItemCell::SelectEquipPrice(entity);
    if (!TryConsumeStar(price)) return;
    if (p->UseEquipEntity) p->UseEquipEntity(entity, true);
    // The offers are the shop's own copies: they take the marks the battle gave its pieces, the bought one
    // and the others of its type now replacing it.
    const int32_t type = TypeOf(entity);
    // Say offers A and B are of one type and C of another: buying A marks A as bought and B as a
    // replacement, and leaves C alone. Marks are only added, so an earlier purchase keeps its
    // bought mark when a second piece of that type is bought.
    for (CompEntity& offer : selectEquips) {
        if (offer.id == entity.id)
            offer.flag |= CompEntity::kFlagBought;
        else if (TypeOf(offer) == type)
            offer.flag |= CompEntity::kFlagSameEquip;
    }
    // The cells hold copies too, so the marks are carried over by id; without this the redraw
    // below would show the old state.
    for (const auto& shown : battleShopItemCells) {
        if (!shown || shown->tabType != Tab::SelectEquip) continue;
        for (const CompEntity& offer : selectEquips)
            if (offer.id == shown->selectEquipEntity.id) shown->selectEquipEntity.flag = offer.flag;
    }
    // The skill offers go through the battle after the new piece is in use, as it may swap some of
    // them; the Skill tab shows the result when it is next built from this map.
    if (p->battleData) p->battleData->ReplaceToEquivalentSkills(battleSkillDefDic);
    if (cell != nullptr) cell->OnPurchaseSuccess();
    ResetAllCells();
    AnalyticsProxy::TrackBattleStarCost(WaveIndex(), price, static_cast<int32_t>(Tab::SelectEquip), entity.compId,
                                        entity.battleLevel);
}

void InfiniteBattleShopVC::OnClickUpgradeEquipCell(const CompEntity& entity, BattleShopItemCell* cell) {
    const std::shared_ptr<InfiniteBattleShopProperties>& p = Properties();
    // Both refusals come before the payment, so a piece at its top level or without a price never
    // costs stars.
    if (BattleShopItemCell::AtTopBattleLevel(entity)) return;
    const int32_t price = BattleShopItemCell::UpgradePrice(entity);
    // An upgrade the tables put no battle-star price on is not for sale.
    if (price < 0) return;
    if (!TryConsumeStar(price)) return;
    if (p->UpgradeEquipEntity) p->UpgradeEquipEntity(entity, true);
    upgradeableEquips.clear();
    if (p->GetUpgradeableEquipEntities) p->GetUpgradeableEquipEntities(upgradeableEquips);
    // Taken before the cells are overwritten, as entity may refer to the clicked cell's own
    // record. If the piece is no longer in the battle's list, this old level is the one reported.
    int32_t levelAfter = entity.battleLevel;
    // The cells hold copies: each takes its piece as the battle now has it.
    for (const auto& shown : battleShopItemCells) {
        if (!shown || shown->tabType != Tab::UpgradeEquip) continue;
        for (const CompEntity& now : upgradeableEquips)
            if (now.id == shown->upgradeEquipEntity.id) shown->upgradeEquipEntity = now;
    }
    for (const CompEntity& now : upgradeableEquips)
        if (now.id == entity.id) levelAfter = now.battleLevel;
    if (cell != nullptr) cell->OnPurchaseSuccess();
    ResetAllCells();
    AnalyticsProxy::TrackBattleStarCost(WaveIndex(), price, static_cast<int32_t>(Tab::UpgradeEquip), entity.compId,
                                        levelAfter);
}

// A skill without a cost is not for sale, unlike equipment, where a missing cost counts as 0.
void InfiniteBattleShopVC::OnClickSkillCell(int32_t cardId, battleviews::SkillPtr skill, BattleShopItemCell* cell) {
    const std::shared_ptr<InfiniteBattleShopProperties>& p = Properties();
    if (!skill || skill->battleCostItems.empty()) return;
    const int32_t price = skill->battleCostItems.front().itemCount;
    if (!TryConsumeStar(price)) return;
    // The battle has to take the card before the redraw, since ResetCell asks it for the card's
    // state to decide on the bought look.
    if (p->battleData) p->battleData->UseBattleSkill(cardId, skill, false, true);
    if (cell != nullptr) cell->OnPurchaseSuccess();
    ResetAllCells();
    AnalyticsProxy::TrackBattleStarCost(WaveIndex(), price, static_cast<int32_t>(Tab::Skill), skill->id, 0);
}

// Starts the exchange and marks the pack, but adds no stars to the battle;
// OnBattingStorePurchaseFinish does that with what the exchange returns.
void InfiniteBattleShopVC::ExchangeStarPack(BattleStarShopConfig::DefPtr row, BattleShopItemCell* cell) {
    if (productModel_)
        productModel_->ExchangeBattingStoreItems(row->id);
    else
        engine::Debug::LogWarning("InfiniteBattleShopView: no product model to exchange star pack " +
                                  std::to_string(row->id));
    // The map keeps the mark when the cell is gone, for example after a change of tab, and ShowTab
    // hands it to the cell built next.
    battleStarShopDic.insert_or_assign(row->id, true);
    if (cell != nullptr) {
        cell->OnPurchaseSuccess();
        // Bought at once: the pack cannot be asked for twice while the exchange is under way.
        cell->ResetCell();
    }
}

void InfiniteBattleShopVC::OnClickStarCell(BattleStarShopConfig::DefPtr row, BattleShopItemCell* cell) {
    if (!row) return;
    // The map decides here, not the look of the cell, so a click that still gets through for a
    // marked pack ends without a second exchange.
    const auto bought = battleStarShopDic.find(row->id);
    if (bought != battleStarShopDic.end() && bought->second) return;
    if (row->isad) {
        // The video ends after this method has returned, and the panel or the cell may be
        // destroyed by then. The callback therefore holds engine pointers, not the raw ones, and
        // tests the panel before using it.
        engine::Ptr<BattleShopItemCell> kept(cell);
        engine::Ptr<InfiniteBattleShopVC> self(this);
        AdManagerBase::Inst().ShowRewardAd(AdPoint::BattleStarShop, [self, kept, row](bool done) {
            // A video not watched to its end gives nothing; the offer stays as it was.
            if (!done || !self) return;
            self->ExchangeStarPack(row, kept.get());
        });
        return;
    }
    // Checks the total without lowering it: with 50 diamonds a pack at 60 stops at the tip, and
    // one at 50 goes on to the exchange. Without a model the total counts as 0.
    const int32_t diamonds = commonModel_ ? commonModel_->DiamondCount() : 0;
    if (diamonds < row->price.itemCount) {
        Tip("diamond_not_enough");
        return;
    }
    ExchangeStarPack(row, cell);
}

void InfiniteBattleShopVC::SuccessPurchasedStar(BattleStarShopConfig::DefPtr row, BattleShopItemCell* cell) {
    if (!row) return;
    if (const auto& data = Properties()->battleData)
        if (const int32_t type = ItemTypeOf(row->number); type > 0)
            data->AcquireItem(static_cast<ItemType>(type), row->number.itemCount, nullptr);
    battleStarShopDic.insert_or_assign(row->id, true);
    if (cell != nullptr) cell->OnPurchaseSuccess();
    ResetAllCells();
}

void InfiniteBattleShopVC::OnBattingStorePurchaseFinish(int32_t, const std::vector<QVConfig::ItemDropBundle>& consumed,
                                                        const std::vector<QVConfig::ItemDropBundle>& got, bool) {
    // Diamond spending is reported from what the exchange says it consumed, not from the pack's
    // price, so a pack paid for by video adds an entry only if diamonds really were taken.
    for (const QVConfig::ItemDropBundle& item : consumed)
        if (ItemTypeOf(item) == kDiamond && item.itemCount > 0)
            AnalyticsProxy::TrackDiamondCost(static_cast<int32_t>(GameConst::DiamondCostPoint::BuyStarBattle),
                                             item.itemCount, "");
    // The shop may have been closed since it asked: the goods still belong to the battle it asked for.
    const auto& data = Properties() ? Properties()->battleData : nullptr;
    // Each received item is added under its resolved type; an entry that is no item, or whose type
    // stays 0, is skipped.
    if (data)
        for (const QVConfig::ItemDropBundle& item : got)
            if (const int32_t type = ItemTypeOf(item); type > 0)
                data->AcquireItem(static_cast<ItemType>(type), item.itemCount, nullptr);
    ResetAllCells();
}

ENGINE_COMPONENT_DEFINE(BattleShopItemCell)
ENGINE_COMPONENT_DEFINE(InfiniteBattleShopVC)
