#pragma once

// The fighter upgrade window: one fighter's level tab (level cap, attack and HP gains, the level
// materials, the extra skills levels unlock) and star tab (the level-cap gain of the next star, star
// progress, the star materials, the extra skills stars unlock), its 3D preview, power, name, stars,
// inherent extra skill and, for a suit fighter, its suit. Upgrades go to the fighter model; the window
// refreshes on the proxy's events. In its suit-preview form it shows the fighter's default state without
// the upgrade parts. The two extra-skill cells live here too.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/AttributeLevel.h"
#include "config/BattleAttr.h"
#include "config/UnitData.h"
#include "data/UserEquippedData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/frame/UIToggle.h"
#include "ui/framework/list/UIListItemViewBase.h"
#include "ui/framework/list/UIListView.h"
#include "ui/framework/widgets/ButtonPlus.h"
#include "ui/framework/widgets/QuadGraphic.h"

class IScriptCell;
class TitanSuitGroup;

class FighterDetailVC : public Ombrel::UIFramework::AWindowControllerT<FighterDetailProperties> {
    ENGINE_COMPONENT_DECLARED(FighterDetailVC)
public:
    enum class ViewState : int32_t { Level = 0, Star = 1 };
    using EntityPtr = std::shared_ptr<UnitData::FighterEntity>;

    // -- editor-set --
    engine::Ptr<engine::Button> m_CloseBtn;
    engine::Ptr<QuadGraphic> m_PreviewImage;
    engine::Ptr<Ombrel::UIFramework::UIToggleGroup> m_ToggleGroup;
    engine::Ptr<Kestrum::UI::UIListView> m_ExtraListView;
    engine::Ptr<Kestrum::UI::UIListView> m_StarExtraListView;
    engine::Ptr<engine::Slider> m_StarProgress;
    engine::Ptr<engine::Text> m_StarProgressText;
    engine::Ptr<engine::GameObject> m_StarArrow;
    engine::Ptr<engine::GameObject> m_NewStarRow;
    std::vector<engine::Ptr<engine::Image>> m_NewStarImgs;
    std::vector<engine::Ptr<engine::Image>> m_StarImgs;
    engine::Ptr<engine::Text> m_NameText;
    engine::Ptr<engine::Text> m_PowerText;
    engine::Ptr<engine::Text> m_LevelCaption;
    engine::Ptr<engine::Text> m_LevelText;
    engine::Ptr<engine::Text> m_AtkText;
    engine::Ptr<engine::Text> m_HpText;
    engine::Ptr<engine::Text> m_MaterialCaption;
    engine::Ptr<engine::GameObject> m_MaterialIcon;
    engine::Ptr<engine::Text> m_MaterialText;
    engine::Ptr<engine::Text> m_ValueText;
    engine::Ptr<engine::Text> m_MaxLabel;
    engine::Ptr<ButtonPlus> m_UpgradeBtn;
    engine::Ptr<engine::Text> m_UpgradeBtnText;
    engine::Ptr<ButtonPlus> m_QuickUpgradeBtn;
    engine::Ptr<engine::GameObject> m_LevelUpgradeMark;
    engine::Ptr<engine::GameObject> m_StarUpgradeMark;
    engine::Ptr<engine::GameObject> m_Line0;
    engine::Ptr<engine::GameObject> m_Line1;
    engine::Ptr<engine::GameObject> m_Line2;
    engine::Ptr<engine::GameObject> m_TabBar;
    engine::Ptr<engine::GameObject> m_MidBlock;
    engine::Ptr<engine::GameObject> m_BottomBlock;
    engine::Ptr<engine::GameObject> m_MidPreviewBlock;
    engine::Ptr<TitanSuitGroup> m_SuitGroup;
    engine::Ptr<engine::Image> m_SuitIcon;
    engine::Ptr<engine::Image> m_SkillIcon;
    engine::Ptr<engine::Text> m_SkillText;

    // -- controls --
    void OnCloseBtnClick();
    void OnUpgradeBtnClick();
    void OnQuickUpgradeBtnClick();
    void OnToggleChanged(int32_t index);

    // -- the proxy's events --
    void OnItemDataChanged(int32_t flag);
    void OnCoreDataChanged(int32_t flag);
    void OnFighterLevelUpgraded(int32_t fighterId);
    void OnFighterStarUpgraded(int32_t fighterId);

    // -- run-time state, for tests and tools --
    ViewState viewState = ViewState::Level;
    EntityPtr currFighterEntity;
    const AttributeLevel* currAttrLevel = nullptr;
    const AttributeLevel* nextAttrLevel = nullptr;
    const AttributeLevel* currStarAttrLevel = nullptr;
    const AttributeLevel* nextStarAttrLevel = nullptr;
    std::vector<UnitData::FighterExtraItem> extraItems;
    std::vector<UnitData::FighterExtraItem> starExtraItems;
    int32_t extraListInitedId = -1;
    IScriptCell* materialCell() const { return materialCell_.get(); }

protected:
    void AddListeners() override;
    void RemoveListeners() override;
    void OnPropertiesSet() override;

private:
    bool IsPreview();
    void FetchRows();
    void BuildExtraLists();
    void ShowTabState();
    void ShowInfo();
    void ShowLevelTab();
    void ShowStarTab();
    void ShowMaterials(const AttributeLevel* row, bool piecesToo);
    void RefreshUpgradeBtns();
    void RefreshMarks();
    // The refusals of the level upgrade, in order; true when it may be sent.
    bool CheckLevelUpgrade();
    void ListenProxy(bool on);

    std::shared_ptr<IScriptCell> materialCell_;
    BattleAttr fighterAttr_;
    UserEquippedData emptyEquipped_;

    BOOST_DESCRIBE_CLASS(FighterDetailVC, (Ombrel::UIFramework::AWindowControllerT<FighterDetailProperties>),
                         (m_CloseBtn, m_PreviewImage, m_ToggleGroup, m_ExtraListView, m_StarExtraListView,
                          m_StarProgress, m_StarProgressText, m_StarArrow, m_NewStarRow, m_NewStarImgs,
                          m_StarImgs, m_NameText, m_PowerText, m_LevelCaption, m_LevelText, m_AtkText,
                          m_HpText, m_MaterialCaption, m_MaterialIcon, m_MaterialText, m_ValueText,
                          m_MaxLabel, m_UpgradeBtn, m_UpgradeBtnText, m_QuickUpgradeBtn, m_LevelUpgradeMark,
                          m_StarUpgradeMark, m_Line0, m_Line1, m_Line2, m_TabBar, m_MidBlock, m_BottomBlock,
                          m_MidPreviewBlock, m_SuitGroup, m_SuitIcon, m_SkillIcon, m_SkillText),
                         (), ())
};

// The read-only window of a fighter's default state: power, attributes with the next level's gains,
// name, stars, level, inherent extra skill and, for a suit fighter, the suit.
class FighterDetailPreview : public Ombrel::UIFramework::AWindowControllerT<FighterDetailPreviewProperties> {
    ENGINE_COMPONENT_DECLARED(FighterDetailPreview)
public:
    engine::Ptr<engine::Button> m_CloseBtn;
    engine::Ptr<QuadGraphic> m_PreviewImage;
    std::vector<engine::Ptr<engine::Image>> m_StarImgs;
    engine::Ptr<engine::Text> m_NameText;
    engine::Ptr<engine::Text> m_PowerText;
    engine::Ptr<engine::Text> m_LevelText;
    engine::Ptr<engine::Text> m_AtkText;
    engine::Ptr<engine::Text> m_HpText;
    engine::Ptr<engine::GameObject> m_Line0;
    engine::Ptr<TitanSuitGroup> m_SuitGroup;
    engine::Ptr<engine::Image> m_SuitIcon;
    engine::Ptr<engine::Image> m_SkillIcon;
    engine::Ptr<engine::Text> m_SkillText;

    void OnCloseBtnClick();

    std::shared_ptr<UnitData::FighterEntity> currFighterEntity;

protected:
    void OnPropertiesSet() override;

    BOOST_DESCRIBE_CLASS(FighterDetailPreview,
                         (Ombrel::UIFramework::AWindowControllerT<FighterDetailPreviewProperties>),
                         (m_CloseBtn, m_PreviewImage, m_StarImgs, m_NameText, m_PowerText, m_LevelText,
                          m_AtkText, m_HpText, m_Line0, m_SuitGroup, m_SuitIcon, m_SkillIcon, m_SkillText),
                         (), ())
};

// One extra skill of the level list (and, as its base, of the star list): the shared mark, the required
// level, the description, and the unlocked or locked look.
class FighterExtraItemView : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(FighterExtraItemView)
public:
    engine::Ptr<engine::Image> m_Background;
    engine::Ptr<engine::GameObject> m_SharedMark;
    engine::Ptr<engine::Text> m_RequiredText;
    engine::Ptr<engine::Text> m_DescText;
    engine::Ptr<engine::GameObject> m_UnlockedMark;
    engine::Ptr<engine::Image> m_LockedMark;
    engine::Color m_UnlockedColor{0.172549f, 0.0392157f, 0.0f, 1.0f};
    engine::Color m_LockedColor{0.1137255f, 0.1137255f, 0.1137255f, 1.0f};
    engine::Color m_UnlockedTextColor{0.9960784f, 0.8627451f, 0.5960785f, 1.0f};
    engine::Color m_LockedTextColor{0.9960784f, 0.8627451f, 0.5960785f, 0.5f};

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;
    void OnDataPropertyChanged(const std::string& key, const std::any& newValue,
                               const std::any& oldValue) override;
    void OnChangeLanguage();

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void ShowTexts(const UnitData::FighterExtraItem& item);
    void ShowLook(bool unlocked);
    Kestrum::UI::ListItemPtr item_;

    BOOST_DESCRIBE_CLASS(FighterExtraItemView, (Kestrum::UI::UIListItemViewBase),
                         (m_Background, m_SharedMark, m_RequiredText, m_DescText, m_UnlockedMark,
                          m_LockedMark, m_UnlockedColor, m_LockedColor, m_UnlockedTextColor,
                          m_LockedTextColor),
                         (), ())
};

// A material cell: the item's icon, name and count.
class FighterMatItemView : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(FighterMatItemView)
public:
    engine::Ptr<engine::Image> m_Icon;
    engine::Ptr<engine::Text> m_NameText;
    engine::Ptr<engine::Text> m_CountText;

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;

    BOOST_DESCRIBE_CLASS(FighterMatItemView, (Kestrum::UI::UIListItemViewBase),
                         (m_Icon, m_NameText, m_CountText), (), ())
};

// One extra skill of the star list: its unlock star count as star images instead of a required level.
class FighterStarExtraItemView : public FighterExtraItemView {
    ENGINE_COMPONENT_DECLARED(FighterStarExtraItemView)
public:
    std::vector<engine::Ptr<engine::Image>> m_StarImgs;

protected:
    void ShowTexts(const UnitData::FighterExtraItem& item) override;

    BOOST_DESCRIBE_CLASS(FighterStarExtraItemView, (FighterExtraItemView), (m_StarImgs), (), ())
};
