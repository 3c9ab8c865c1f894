#pragma once

// The hangar's equipment tab: the fighter in use as a live preview, one cell per equipment place with the
// part it holds, the attack and HP summary, the owned parts not in use and the owned upgrade modules in
// one scroll view. From here the player opens a part's detail window or a module's, chooses the place of
// a part when the detail window asks for one, switches the list's order and opens the compose window and
// the suit window. It carries the equipment tutorial's steps 6 to 9.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "config/BattleAttr.h"
#include "config/EquipData.h"
#include "config/ItemViewInfo.h"
#include "data/EquipModel.h"
#include "data/UserEquippedData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/framework/list/UIListView.h"
#include "ui/framework/widgets/QuadGraphic.h"

class IModelProxy;
class IScriptCell;
namespace Ombrel::UIFramework {
class IUIScreenController;
}

namespace Veltrane::UI {

// One equipment place of the panel.
struct PlaceItemCell {
    int32_t id = 0;  // an EquipData::PlaceId
    // The object the place's script cell is drawn on.
    engine::Ptr<engine::Transform> root;
    // The place's button of the place-choice layer.
    engine::Ptr<engine::Button> ChosePlaceBtn;

    // An instantiated panel's cells point at its own objects, not the template's.
    void RemapTargets(const engine::ObjectRemap& map) {
        map.Remap(root);
        map.Remap(ChosePlaceBtn);
    }
};
BOOST_DESCRIBE_STRUCT(PlaceItemCell, (), (id, root, ChosePlaceBtn))

class EquipCompPanel : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(EquipCompPanel)
public:
    using CompEntity = QVConfig::EquipData::CompEntity;
    using EquipSortType = EquipModel::EquipSortType;
    // The hangar window that holds the panel; its show source decides the tutorial check.
    using HostWindow = Ombrel::UIFramework::IUIScreenController;

    // The smallest height of the equipment list while it follows the outer scroll.
    static constexpr float kMinEquipListHeight = 360.0f;
    // Place taps within this time open one detail window.
    static constexpr float kPlaceTapDelay = 0.2f;
    // The part the tutorial points at.
    static constexpr int32_t kGuideEquipCompId = 120;

    // -- editor-set --
    engine::Ptr<QuadGraphic> m_FighterGraphic;
    engine::Ptr<Kestrum::UI::UIListView> m_EquipListView;
    engine::Ptr<Kestrum::UI::UIListView> m_ModuleListView;
    engine::Ptr<engine::Text> m_AtkText;
    engine::Ptr<engine::Text> m_HpText;
    engine::Ptr<engine::Button> m_SortBtn;
    engine::Ptr<engine::Text> m_SortText;
    engine::Ptr<engine::Button> m_ComposeBtn;
    engine::Ptr<engine::GameObject> m_ComposeFlag;
    engine::Ptr<engine::Text> m_MyCollectText;
    engine::Ptr<engine::Button> m_EquipSuitBtn;
    std::vector<PlaceItemCell> placeItemCells;
    engine::Ptr<engine::ScrollRect> m_MainScrollRect;
    std::vector<engine::Ptr<engine::LayoutElement>> m_LayoutElements;
    engine::Ptr<engine::LayoutElement> m_EquipLayoutElement;
    engine::Ptr<engine::LayoutElement> m_ModuleLayoutElement;
    engine::Ptr<engine::GameObject> m_WaitChosePanel;
    engine::Ptr<engine::Button> m_CancelWaitChoseBtn;
    engine::Ptr<engine::Button> m_ButtonBarBtn;

    // -- the hangar's and the detail window's calls --
    void OnShow(std::shared_ptr<IModelProxy> userData, HostWindow* fighterView);
    void WaitForChangeEquip(const CompEntity& choseEquip);
    void ScrollToTop();
    void OpenCompDetailWindow(const CompEntity* compEntity);

    // -- controls and events --
    void OnEquipEntityClick(const Kestrum::UI::ListItemPtr& item);
    void OnModuleItemClick(const Kestrum::UI::ListItemPtr& item);
    void OnPlaceButtonClick(int32_t placeId);
    void OnChosePlaceBtnClick(int32_t placeId);
    void OnCancelWaitChoseBtn();
    void OnSortBtnClick();
    void OnComposeBtnClick();
    void OnEquipSuitBtnClick();
    void OnItemDataChanged(int32_t flag);
    void OnEquipDataChanged(int32_t flag);
    void OnViewBadgeStageChanged(int32_t flag);
    void OnMainScrollRectChanged(engine::Vector2 position);

    // -- state, for tests and tools --
    const std::vector<CompEntity>& ownedCompEntities() const { return ownedCompEntities_; }
    const std::vector<QVConfig::ItemViewInfo>& ownedModule() const { return ownedModule_; }
    EquipSortType curSortType() const { return curSortType_; }
    int32_t showCount() const { return showCount_; }
    bool waitForChangeEquipState() const { return waitForChangeEquipState_; }
    const CompEntity* curChoseEquip() const { return curChoseEquip_ ? &*curChoseEquip_ : nullptr; }
    bool openDetailPending() const { return openUpgCoroutine_.IsRunning(); }
    float elemHeight3() const { return elemHeight3_; }
    float allContentHeight() const { return allContentHeight_; }
    IScriptCell* placeCell(size_t index) const {
        return index < placeItemLuaTables_.size() ? placeItemLuaTables_[index].get() : nullptr;
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool IsUpgradeable(CompEntity& entity) const;
    void SortByType();
    void InitPlaceGroup();
    void UpdatePlacesDisplay();
    void UpdateSummary();
    void UpdateListItemUpgradeable();
    void UpdateListItemEquippable();
    void RefreshListItemFlag(std::string_view flag, int32_t (*value)(const CompEntity&));
    void UpdateComposeRedDot();
    void SetChoseEquipPanelActive();
    void SetMyCollectBarActive(bool active);
    void ClearChoice();
    void LayoutLists();
    void WireHandlers();
    void Listen(bool on);
    float ElementMinHeight(size_t index) const;
    void SetElementActive(size_t index, bool on);
    void SetMainScrollEnabled(bool on);
    engine::Routine OpenDetailView(int32_t placeId);
    engine::Routine DelayRefresh();
    engine::Routine CheckGuide();

    std::vector<CompEntity> ownedCompEntities_;
    std::vector<QVConfig::ItemViewInfo> ownedModule_;
    EquipSortType curSortType_ = EquipSortType::Place;
    int32_t showCount_ = 0;
    bool waitForChangeEquipState_ = false;
    std::optional<CompEntity> curChoseEquip_;
    engine::Coroutine openUpgCoroutine_;
    float elemHeight3_ = 0.0f;
    float allContentHeight_ = 0.0f;
    BattleAttr battleAttr_;
    UserEquippedData tmpEquipData_;
    std::vector<std::shared_ptr<IScriptCell>> placeItemLuaTables_;
    std::shared_ptr<IModelProxy> modelProxy_;
    // The hangar window, read only while its object lives.
    HostWindow* fighterView_ = nullptr;
    engine::Ptr<engine::GameObject> fighterViewObject_;
    bool listening_ = false;

    BOOST_DESCRIBE_CLASS(EquipCompPanel, (engine::MonoBehaviour),
                         (m_FighterGraphic, m_EquipListView, m_ModuleListView, m_AtkText, m_HpText, m_SortBtn,
                          m_SortText, m_ComposeBtn, m_ComposeFlag, m_MyCollectText, m_EquipSuitBtn,
                          placeItemCells, m_MainScrollRect, m_LayoutElements, m_EquipLayoutElement,
                          m_ModuleLayoutElement, m_WaitChosePanel, m_CancelWaitChoseBtn, m_ButtonBarBtn),
                         (), ())
};

}  // namespace Veltrane::UI
