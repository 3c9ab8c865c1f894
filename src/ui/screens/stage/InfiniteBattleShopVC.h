#pragma once

// The endless mode's battle shop, shown between waves when the battle pauses in its store wave. The
// player spends the battle stars of this run on new equipment, upgrades of the equipment in use and
// skill cards, and can get star packs for diamonds or for a rewarded video (exchanged with the game
// server; the goods go to the running battle). The offers come from the running battle; the shop shows
// them, takes the stars and calls back. Closing it lets the battle go on.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/BattleStarShopConfig.h"
#include "config/ItemDropBundle.h"
#include "config/StageData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Animation.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "engine/core/OrderedMap.h"
#include "ui/framework/frame/BattleViewProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/frame/UIToggle.h"

class IScriptCell;
class CommonModel;
class ProductModel;
class BattleModel;

// The shop's tabs, in the order of their numbers (the analytics report the number).
enum class InfiniteBattleShopTab : int32_t { SelectEquip = 0, UpgradeEquip = 1, Skill = 2, Star = 3 };

// One offer of the shop: a new equipment, an upgrade of one in use, a skill card or a star pack.
class BattleShopItemCell : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(BattleShopItemCell)
public:
    using CompEntity = battleviews::CompEntity;
    using StarRow = BattleStarShopConfig::DefPtr;
    using EquipCallback = std::function<void(const CompEntity&, BattleShopItemCell*)>;
    using SkillCallback = std::function<void(int32_t, battleviews::SkillPtr, BattleShopItemCell*)>;
    using StarCallback = std::function<void(StarRow, BattleShopItemCell*)>;

    engine::Ptr<engine::GameObject> EquipItem;
    engine::Ptr<engine::GameObject> SkillItem;
    engine::Ptr<engine::GameObject> BattleStarItem;
    engine::Ptr<engine::GameObject> adGroup;
    engine::Ptr<engine::GameObject> starGroup;
    engine::Ptr<engine::Image> equipStarImage;
    engine::Ptr<engine::Image> icon;
    engine::Ptr<engine::Image> skillIcon;
    engine::Ptr<engine::Image> buttonImage;
    engine::Ptr<engine::Image> priceIcon;
    engine::Ptr<engine::Image> starPriceIcon;
    std::shared_ptr<engine::Sprite> buttonSprite1;
    std::shared_ptr<engine::Sprite> buttonSprite2;
    engine::Color buttonColor1 = engine::Color::white();
    engine::Color buttonColor2 = engine::Color::white();
    std::shared_ptr<engine::Material> greyMat;
    engine::Ptr<engine::Text> nameText;
    engine::Ptr<engine::Text> countText;
    engine::Ptr<engine::Text> priceText;
    engine::Ptr<engine::Text> funcText;
    engine::Ptr<engine::Text> maxText;
    engine::Ptr<engine::Button> cellBtn;
    engine::Ptr<engine::Button> equipDetailBtn;
    engine::Ptr<engine::Animation> cellAnim;
    engine::Ptr<engine::ParticleSystem> selectEff;
    engine::Ptr<engine::ParticleSystem> upgradeEff;
    engine::Ptr<engine::ParticleSystem> skillEff;
    engine::Ptr<engine::ParticleSystem> starEff;

    InfiniteBattleShopTab tabType = InfiniteBattleShopTab::SelectEquip;
    CompEntity selectEquipEntity;
    CompEntity upgradeEquipEntity;
    battleviews::SkillPtr _skill;
    int32_t skillCardId = 0;
    battleviews::BattleDataPtr battleData;
    StarRow battleStarShopDef;
    bool isBought = false;
    EquipCallback equipCallback;
    EquipCallback upgradeCallback;
    SkillCallback skillCallback;
    StarCallback starCallback;
    std::shared_ptr<IScriptCell> equipItemTable;

    void InitSelectEquip(const CompEntity& entity, EquipCallback callback);
    void InitUpgradeEquip(const CompEntity& entity, EquipCallback callback);
    void InitSkill(int32_t cardId, battleviews::SkillPtr skill, battleviews::BattleDataPtr data,
                   SkillCallback callback);
    void InitStar(StarRow row, bool bought, StarCallback callback);
    // Re-applies the look of the cell's kind (after any purchase in the shop).
    void ResetCell();
    void OnPurchaseSuccess();
    void OnClickCell();

    // The battle-star price shown on an offer: a new equipment's first cost entry (0 without one), an
    // upgrade's battle-star cost at the entity's battle level (-1 without one), a card's first cost entry
    // (-1 without one).
    static int32_t SelectEquipPrice(const CompEntity& entity);
    static int32_t UpgradePrice(const CompEntity& entity);
    static int32_t SkillPrice(const battleviews::SkillPtr& skill);
    // Whether the entity stands at the last level of its battle levels (or has none).
    static bool AtTopBattleLevel(const CompEntity& entity);

private:
    void ShowEquipCommon(const CompEntity& entity);
    void ShowOnly(engine::GameObject* shown);
    void ShowBoughtLook();
    void RestoreNormalLook();
    void CentreFuncText();

    // The look of the template as first seen, which every reset starts from.
    bool captured_ = false;
    std::shared_ptr<engine::Sprite> normalButtonSprite_;
    engine::Color normalPriceIconColor_ = engine::Color::white();
    engine::Color normalPriceColor_ = engine::Color::white();
    engine::Color normalFuncColor_ = engine::Color::white();
    engine::Color normalNameColor_ = engine::Color::white();
    engine::Vector2 normalFuncPos_;

    BOOST_DESCRIBE_CLASS(BattleShopItemCell, (engine::MonoBehaviour),
                         (EquipItem, SkillItem, BattleStarItem, adGroup, starGroup, equipStarImage, icon, skillIcon,
                          buttonImage, priceIcon, starPriceIcon, buttonSprite1, buttonSprite2, buttonColor1,
                          buttonColor2, greyMat, nameText, countText, priceText, funcText, maxText, cellBtn,
                          equipDetailBtn, cellAnim, selectEff, upgradeEff, skillEff, starEff),
                         (), ())
};

class InfiniteBattleShopVC : public Ombrel::UIFramework::APanelControllerT<InfiniteBattleShopProperties> {
    ENGINE_COMPONENT_DECLARED(InfiniteBattleShopVC)
public:
    using TabType = InfiniteBattleShopTab;
    using CompEntity = battleviews::CompEntity;

    engine::Ptr<Ombrel::UIFramework::UIToggle> equipToggle;
    engine::Ptr<Ombrel::UIFramework::UIToggle> upgradeToggle;
    engine::Ptr<Ombrel::UIFramework::UIToggle> skillToggle;
    engine::Ptr<Ombrel::UIFramework::UIToggle> starToggle;
    engine::Ptr<Ombrel::UIFramework::UIToggleGroup> toggleGroup;
    engine::Ptr<BattleShopItemCell> battleShopItemPrefab;
    engine::Ptr<engine::Transform> itemContent;
    engine::Ptr<engine::Button> closeBtn;
    engine::Ptr<engine::Button> refreshBtn;
    engine::Ptr<engine::Text> refreshCost;
    engine::Ptr<engine::Text> diamondText;

    TabType currTab = TabType::SelectEquip;
    std::shared_ptr<const StageData::InfiniteConf> infStageTmpl;
    int32_t equipRefreshCount = 0;
    int32_t skillRefreshCount = 0;
    int32_t currRefreshCost = 0;
    std::vector<CompEntity> selectEquips;
    std::vector<CompEntity> upgradeableEquips;
    battleviews::SkillDic battleSkillDefDic;
    engine::OrderedMap<int32_t, bool> battleStarShopDic;  // star-pack id to bought in this opening
    std::vector<engine::Ptr<BattleShopItemCell>> battleShopItemCells;

    // Colours the toggle's child "Text" by its state; the toggles may be bound to it.
    static void SetToggleTextColor(Ombrel::UIFramework::UIToggleBase* toggle, bool isOn);

    void OnClickCloseBtn();
    void OnClickRefreshBtn();
    void SuccessPurchasedStar(BattleStarShopConfig::DefPtr row, BattleShopItemCell* cell);
    // The proxy's answer to a star-pack exchange: store id, consumed items, got items.
    void OnBattingStorePurchaseFinish(int32_t storeId, const std::vector<QVConfig::ItemDropBundle>& consumed,
                                      const std::vector<QVConfig::ItemDropBundle>& got, bool ok);
    void OnItemDataChanged(int32_t flags);

protected:
    void OnPropertiesSet() override;
    void OnDestroy() override;

private:
    void ShowTab(TabType tab);
    void SetupRefreshBtn();
    void ClearCells();
    BattleShopItemCell* MakeCell();
    void ResetAllCells();
    bool TryConsumeStar(int32_t cost);
    int32_t WaveIndex();
    void ListenProxy(bool on);

    void OnClickSelectEquipCell(const CompEntity& entity, BattleShopItemCell* cell);
    void OnClickUpgradeEquipCell(const CompEntity& entity, BattleShopItemCell* cell);
    void OnClickSkillCell(int32_t cardId, battleviews::SkillPtr skill, BattleShopItemCell* cell);
    void OnClickStarCell(BattleStarShopConfig::DefPtr row, BattleShopItemCell* cell);
    void ExchangeStarPack(BattleStarShopConfig::DefPtr row, BattleShopItemCell* cell);

    void OnEquipToggle(bool on);
    void OnUpgradeToggle(bool on);
    void OnSkillToggle(bool on);
    void OnStarToggle(bool on);

    bool modelsTaken_ = false;
    std::shared_ptr<CommonModel> commonModel_;
    std::shared_ptr<ProductModel> productModel_;
    std::shared_ptr<IModelProxy> listenedProxy_;

    BOOST_DESCRIBE_CLASS(InfiniteBattleShopVC,
                         (Ombrel::UIFramework::APanelControllerT<InfiniteBattleShopProperties>),
                         (equipToggle, upgradeToggle, skillToggle, starToggle, toggleGroup, battleShopItemPrefab,
                          itemContent, closeBtn, refreshBtn, refreshCost, diamondText),
                         (), ())
};
