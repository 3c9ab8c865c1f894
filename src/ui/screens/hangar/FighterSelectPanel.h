#pragma once

// The hangar's fighters tab: every opened fighter in one list (those the player can compose first, then
// the owned ones with the fighter in use at their head, then the locked ones), the selected fighter as a
// live preview with its level or piece progress, stars, rarity, power, attack, HP and extra skill, and
// the actions on it: use, upgrade (the upgrade window), reset (the script reset dialog), buy pieces (the
// script product controller), its show (the show window) and its equipment suit (the script suit window).
// The hangar window activates it and calls OnShow when the tab is chosen.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/BattleAttr.h"
#include "config/ItemViewInfo.h"
#include "config/UnitData.h"
#include "data/UserEquippedData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/TransArg.h"
#include "ui/framework/list/UIListView.h"
#include "ui/framework/widgets/QuadGraphic.h"

class IModelProxy;

// How n star images show a star count: every image takes the sprite of the tier, and the first `shown`
// images are on. Star 0 is tier 0 with none shown; a full tier shows every image.
struct FighterStarLook {
    int32_t tier = 0;
    int32_t shown = 0;
};
FighterStarLook FighterStarLookOf(int32_t imageCount, int32_t star);
// Puts a star count on the images: the tier's sprite on each, the first `shown` on, the rest off.
// `atLeastOne` keeps the first image on for star 0 (the upgrade window's star tab).
void ShowFighterStars(const std::vector<engine::Ptr<engine::Image>>& images, int32_t star,
                      bool atLeastOne = false);

class FighterSelectPanel : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(FighterSelectPanel)
public:
    using FighterEntity = UnitData::FighterEntity;
    using EntityPtr = std::shared_ptr<FighterEntity>;
    using ItemViewInfo = QVConfig::ItemViewInfo;
    using ListItemPtr = Kestrum::UI::ListItemPtr;

    // -- editor-set --
    engine::Ptr<QuadGraphic> m_FighterGraphic;
    engine::Ptr<Kestrum::UI::UIListView> m_FighterListView;
    engine::Ptr<engine::GameObject> m_StarGroup;
    std::vector<engine::Ptr<engine::Image>> m_StarImgs;
    engine::Ptr<engine::GameObject> m_PieceGroup;
    engine::Ptr<engine::Image> m_PieceIcon;
    engine::Ptr<engine::Text> m_PieceText;
    engine::Ptr<engine::Text> m_NameText;
    engine::Ptr<engine::Text> m_PowerText;
    engine::Ptr<engine::Text> m_HpText;
    engine::Ptr<engine::Text> m_AtkText;
    engine::Ptr<engine::Text> m_LevelText;
    engine::Ptr<engine::Transform> m_RarityGroup;
    engine::Ptr<engine::Text> m_ExtraSkillTitle;
    engine::Ptr<engine::Image> m_ExtraSkillBorder;
    engine::Ptr<engine::Image> m_ExtraSkillIcon;
    engine::Ptr<engine::Text> m_ExtraSkillName;
    engine::Ptr<engine::Text> m_ExtraSkillDetail;
    engine::Ptr<engine::Button> m_ExtraSkillDetailBtn;
    engine::Ptr<engine::Button> m_ExtraSkillShowBtn;
    engine::Ptr<engine::GameObject> m_ExtraSkillTip;
    engine::Ptr<engine::Button> m_UseBtn;
    engine::Ptr<engine::Button> m_UpgradeBtn;
    engine::Ptr<engine::Button> m_BuyPiecesBtn;
    engine::Ptr<engine::Button> m_ResetBtn;
    engine::Ptr<engine::Button> m_SuitBtn;
    engine::Ptr<engine::Image> m_UpgradeBadge;
    std::shared_ptr<engine::Material> m_DisabledMaterial;

    // Called by the hangar window each time the tab opens.
    void OnShow(std::shared_ptr<IModelProxy> userData);
    bool IsSuitFighter() const { return currFighterEntity && currFighterEntity->suitDef != nullptr; }

    // -- controls --
    void OnListItemClick(const ListItemPtr& item);
    void OnExtraSkillDetailBtnClick();
    void OnExtraSkillShowBtnClick();
    void OnUpgradeBtnClick();
    void OnBuyPiecesBtnClick();
    void OnUseBtnClick();
    void OnResetBtnClick();
    void OnSuitBtnClick();

    // -- events --
    void OnItemDataChanged(int32_t flag);
    void OnCoreDataChanged(int32_t flag);
    void OnResetFighter(const UnitData::ResetFighterData& data);
    void OnUpdatePlayerExtralInfo(TransArg kind, TransArg value);

    // -- run-time state, for tests and tools --
    EntityPtr currFighterEntity;
    std::vector<EntityPtr> fighterEntities;
    std::vector<ItemViewInfo> canComposeList;
    std::vector<ItemViewInfo> unlockList;
    std::vector<ItemViewInfo> lockedList;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BindListeners();
    void ListenProxy(bool on);
    void BuildList();
    void RefreshInfo();
    void RefreshBtnState();
    void RefreshResetBtn();
    void SetTipShown(bool on);
    void SetUseLook(bool usable);
    // The disabled-look material: the template's, else the buttons' shared grey one.
    std::shared_ptr<engine::Material> DisabledLook() const;

    std::shared_ptr<IModelProxy> modelProxy_;
    BattleAttr fighterBattleAttr_;
    UserEquippedData emptyEquipped_;
    bool listInited_ = false;

    BOOST_DESCRIBE_CLASS(FighterSelectPanel, (engine::MonoBehaviour),
                         (m_FighterGraphic, m_FighterListView, m_StarGroup, m_StarImgs, m_PieceGroup,
                          m_PieceIcon, m_PieceText, m_NameText, m_PowerText, m_HpText, m_AtkText, m_LevelText,
                          m_RarityGroup, m_ExtraSkillTitle, m_ExtraSkillBorder, m_ExtraSkillIcon,
                          m_ExtraSkillName, m_ExtraSkillDetail, m_ExtraSkillDetailBtn, m_ExtraSkillShowBtn,
                          m_ExtraSkillTip, m_UseBtn, m_UpgradeBtn, m_BuyPiecesBtn, m_ResetBtn, m_SuitBtn,
                          m_UpgradeBadge, m_DisabledMaterial),
                         (), ())
};
