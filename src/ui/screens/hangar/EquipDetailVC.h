#pragma once

// The equipment detail window: one owned part with the actions on it (equip or take off, upgrade one
// level or to the grade's top, decompose, restore a grade, the suit window) and the tutorial's equipment
// steps 7 to 10. Every change goes to the equipment model; the window refreshes on the proxy's events.
// Its two item views live here too: a line of the extra-effect list and one returned item.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/AttributeLevel.h"
#include "config/EquipData.h"
#include "config/ItemBundle.h"
#include "config/ItemViewInfo.h"
#include "config/SkillBase.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/list/UIListItemViewBase.h"

class ButtonPlus;
class IScriptCell;
class TextLocalization;
class TitanSuitGroup;
namespace Kestrum::UI {
class UIListView;
}
namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The custom object of one extra-effect line.
struct EquipExtraEffectData {
    bool enable = false;  // the part's grade reaches the effect's unlock grade
    int32_t rarity = 0;   // the rarity of the unlock grade
    std::shared_ptr<const BattleExtraSkill> extraSkill;
};

class EquipDetailVC : public Ombrel::UIFramework::AWindowControllerT<EquipDetailProperties> {
    ENGINE_COMPONENT_DECLARED(EquipDetailVC)
public:
    using CompEntity = QVConfig::EquipData::CompEntity;
    using AttributeLevelPtr = std::shared_ptr<const AttributeLevel>;

    // -- controls --
    void OnEquipBtnClick();
    void OnUpdBtnClick();
    void OnQuickUpdBtnClick();
    void OnDecomposeBtnClick();
    void OnRestoreBtnClick();
    void OnSuitDetailBtnClick();
    void OnCloseBtnClick();

    // -- the proxy's events --
    void OnEquipDataChanged(int32_t flag);
    void OnEquipUpgraded(int32_t compEntityId);
    void OnEquipRollback(const QVConfig::EquipData::RollbackGradeData& data);
    void OnEquipPreRollback(const std::vector<int32_t>& ids);

    // The cost of the next upgrade: nothing to pay during the tutorial's upgrade steps.
    std::vector<QVConfig::ItemBundle> GetConsumeItems() const;

    // -- run-time state, for tests and tools --
    std::optional<CompEntity> currEntity;
    AttributeLevelPtr currAttrLevel;
    AttributeLevelPtr nextAttrLevel;
    int32_t levelInRating = 0;
    int32_t levelMaxInRating = 0;
    engine::Vector3 hintOrigPos;
    QVConfig::ItemViewInfo curItemViewInfo;
    engine::Color topBtnTextColor{73.0f / 255.0f, 170.0f / 255.0f, 1.0f, 1.0f};
    engine::Color topBtnTextDisableColor{159.0f / 255.0f, 159.0f / 255.0f, 159.0f / 255.0f, 1.0f};
    bool upgradeBtnsLookEnabled() const { return upgradeBtnsLookEnabled_; }
    IScriptCell* itemCell() const { return baseItemCell.get(); }

    // -- editor-set --
    engine::Ptr<engine::Text> m_NameText;
    engine::Ptr<engine::Text> m_DescText;
    engine::Ptr<TextLocalization> m_AttrLevelInfoText;
    engine::Ptr<engine::Text> m_PowerInfoText;
    engine::Ptr<engine::Text> m_AttrPointValueText;
    engine::Ptr<engine::Text> m_AttrPointValueText2;
    engine::Ptr<engine::Text> m_AttrPointValueText3;
    engine::Ptr<engine::Image> m_AttrPointValueIcon;
    engine::Ptr<engine::Image> m_UpgradeModuleImg;
    engine::Ptr<engine::Text> m_UpgradeConsumeMatText;
    engine::Ptr<engine::Text> m_UpdUpdConsumeValueText;
    engine::Ptr<engine::GameObject> m_EquipItemCell;
    engine::Ptr<engine::GameObject> m_UpdEffect;
    engine::Ptr<engine::Animation> m_UpdAnim;
    engine::Ptr<engine::Button> m_EquipBtn;
    engine::Ptr<TextLocalization> m_EquipBtnText;
    engine::Ptr<ButtonPlus> m_UpdBtn;
    engine::Ptr<ButtonPlus> m_QuickUpdBtn;
    engine::Ptr<engine::Button> m_CloseBtn;
    engine::Ptr<engine::Button> m_DecomposeButton;
    engine::Ptr<engine::Button> m_GradeRestoreBtn;
    engine::Ptr<engine::Button> m_SuitDetailBtn;
    engine::Ptr<engine::GameObject> m_MatLine;
    engine::Ptr<engine::GameObject> m_MatGroup;
    engine::Ptr<Kestrum::UI::UIListView> m_ExtraEffectListView;
    engine::Ptr<engine::GameObject> m_MidContent;
    engine::Ptr<engine::GameObject> m_SuitLine;
    engine::Ptr<TitanSuitGroup> m_SuitGroup;
    engine::Ptr<engine::GameObject> m_HintGroup;
    engine::Ptr<engine::Text> m_HintText;
    engine::Vector2 m_HintInOffset{0.0f, 50.0f};

protected:
    void AddListeners() override;
    void RemoveListeners() override;
    void OnPropertiesSet() override;
    void WhileHiding() override;
    void OnEnable() override;

private:
    bool IsPreview();
    bool InGuideUpgradeSteps() const;
    // The three refusals of both upgrade buttons, in order; true when the upgrade may be sent.
    bool CheckUpgrade();
    void UpdateWindowStatus();
    void UpdateInfoDisplay();
    void DrawInfo();
    void UpdateStartBtnDisplay();
    void RefreshTopBtns();
    void RefreshDecomposeBtn();
    void SetupExtraEffectList();
    void ListenProxy(bool on);
    void CloseSelf();
    void TrackRollback(int32_t entityId, bool pre);
    engine::Routine AfterEquipped();
    engine::Routine CheckGuide();

    std::shared_ptr<IScriptCell> baseItemCell;
    bool upgradeBtnsLookEnabled_ = false;
    int32_t openings_ = 0;

    BOOST_DESCRIBE_CLASS(EquipDetailVC, (Ombrel::UIFramework::AWindowControllerT<EquipDetailProperties>),
                         (m_NameText, m_DescText, m_AttrLevelInfoText, m_PowerInfoText, m_AttrPointValueText,
                          m_AttrPointValueText2, m_AttrPointValueText3, m_AttrPointValueIcon, m_UpgradeModuleImg,
                          m_UpgradeConsumeMatText, m_UpdUpdConsumeValueText, m_EquipItemCell, m_UpdEffect,
                          m_UpdAnim, m_EquipBtn, m_EquipBtnText, m_UpdBtn, m_QuickUpdBtn, m_CloseBtn,
                          m_DecomposeButton, m_GradeRestoreBtn, m_SuitDetailBtn, m_MatLine, m_MatGroup,
                          m_ExtraEffectListView, m_MidContent, m_SuitLine, m_SuitGroup, m_HintGroup, m_HintText,
                          m_HintInOffset),
                         (), ())
};

// One line of the extra-effect list: the unlock grade's badge (or a lock) and the effect's text.
class EquipExtraEffectItemView : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(EquipExtraEffectItemView)
public:
    engine::Ptr<engine::Image> icon;
    engine::Ptr<engine::Text> effectText;

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;
    engine::Vector2 MeasureSize(const Kestrum::UI::ListItemPtr& item) override;

    BOOST_DESCRIBE_CLASS(EquipExtraEffectItemView, (Kestrum::UI::UIListItemViewBase), (icon, effectText), (), ())
};

// One item that decomposing gives back: its icon and "x" with the count.
class DecomposeItemView : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(DecomposeItemView)
public:
    engine::Ptr<engine::Image> m_IconImage;
    engine::Ptr<engine::Text> m_CountText;

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;

    BOOST_DESCRIBE_CLASS(DecomposeItemView, (Kestrum::UI::UIListItemViewBase), (m_IconImage, m_CountText), (), ())
};
