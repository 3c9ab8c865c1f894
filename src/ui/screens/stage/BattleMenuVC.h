#pragma once

// The pause menu ("BattleMenuView"), opened from the battle window's pause button: the battle stands
// still from its opening to its close; it holds the four play switches (stored and applied at once), the
// skill cards taken in this battle and, in an endless stage, the equipment parts in use, and lets the
// player leave the stage after a confirmation. Its list cells live here too.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/EquipData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/framework/frame/BattleViewProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/list/UIListItemViewBase.h"

class IScriptCell;
class SettingToggle;
namespace Kestrum::UI {
class UIListView;
}
namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Veltrane::UI {

class BattleMenuVC : public Ombrel::UIFramework::AWindowControllerT<BattleMenuProperties> {
    ENGINE_COMPONENT_DECLARED(BattleMenuVC)
public:
    engine::Ptr<engine::RectTransform> topContTrans;
    engine::Ptr<Kestrum::UI::UIListView> rewardListView;
    engine::Ptr<Kestrum::UI::UIListView> equipListView;
    engine::Ptr<SettingToggle> musicT;
    engine::Ptr<SettingToggle> soundT;
    engine::Ptr<SettingToggle> shakeT;
    engine::Ptr<SettingToggle> showDmgT;
    engine::Ptr<engine::Button> closeBtn;
    engine::Ptr<engine::Button> resumeBtn;
    engine::Ptr<engine::Button> exitBtn;

    // Unpauses, then closes the window (also the close and resume buttons).
    void UI_Close();
    void OnMusicToggleClick();
    void OnSoundToggleClick();
    void OnShakeToggleClick();
    void OnShowDmgToggleClick();
    // Asks in the common dialog whether to leave the stage.
    void OnExitBtnClick();

    // -- run-time state, for tests and tools --
    std::vector<QVConfig::EquipData::CompEntity> compEntities;

protected:
    void OnPropertiesSet() override;
    // However the frame closes the menu, the battle goes on.
    void WhileHiding() override;

private:
    void Resume();
    void Leave();
    void LayoutLists();
    void FillEquipList();
    void FillSkillList();

    bool holdsBattle_ = false;

    BOOST_DESCRIBE_CLASS(BattleMenuVC, (Ombrel::UIFramework::AWindowControllerT<BattleMenuProperties>),
                         (topContTrans, rewardListView, equipListView, musicT, soundT, shakeT, showDmgT, closeBtn,
                          resumeBtn, exitBtn),
                         (), ())
};

// A cell of the menu's skill list: one skill card taken in this battle, its icon and name.
class BattleMenuSkillItemView : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(BattleMenuSkillItemView)
public:
    engine::Ptr<engine::Image> m_IconImage;
    engine::Ptr<engine::Text> m_NameText;

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;

    BOOST_DESCRIBE_CLASS(BattleMenuSkillItemView, (Kestrum::UI::UIListItemViewBase), (m_IconImage, m_NameText), (),
                         ())
};

// A cell of a list filled with item view records: the scripts' item cell drawn with the record.
class BattleMenuItemCellView : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(BattleMenuItemCellView)
public:
    engine::Ptr<engine::RectTransform> m_CellRoot;

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;
    IScriptCell* cell() const { return cell_.get(); }

private:
    std::shared_ptr<IScriptCell> cell_;

    BOOST_DESCRIBE_CLASS(BattleMenuItemCellView, (Kestrum::UI::UIListItemViewBase), (m_CellRoot), (), ())
};

// A list cell for one equipment part: the level within its grade, name, icon and one star per grade.
class BattlePauseEquipListItem : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(BattlePauseEquipListItem)
public:
    engine::Ptr<engine::Text> m_LvText;
    engine::Ptr<engine::Image> m_IconImage;
    engine::Ptr<engine::Text> m_NameText;
    engine::Ptr<engine::CanvasGroup> m_StarGroup;
    engine::Ptr<engine::Image> m_StarSymbolTmpl;

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;
    void OnDataPropertyChanged(const std::string& key, const std::any& newValue, const std::any& oldValue) override;

private:
    void ApplyAlpha();

    BOOST_DESCRIBE_CLASS(BattlePauseEquipListItem, (Kestrum::UI::UIListItemViewBase),
                         (m_LvText, m_IconImage, m_NameText, m_StarGroup, m_StarSymbolTmpl), (), ())
};

}  // namespace Veltrane::UI
