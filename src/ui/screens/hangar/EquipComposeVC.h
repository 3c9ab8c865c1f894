/*
 * Declares one hub window as a controller on top of a base that holds editor-set references. Input
 * arrives in the click and toggle handlers, which work on shared state: the main part, the placed
 * materials and the transfer picks. Results come back as arguments to OnEquipUpgradeGrade,
 * OnEquipQuickUpgradeGrade and OnEquipChange. Most steps return nothing and pass their work on
 * through members, so order matters: gather the entities, show the entries, then set the lock and
 * red-dot marks. Both classes publish their editor fields through Boost.Describe lists kept by
 * hand.
 */
#pragma once

// The equipment compose window. Tab 0 merges an owned part into the next grade: the player picks a main
// part, fills the places its grade asks for with parts (or materials standing in for them) and sends the
// grade upgrade; the quick grade upgrade proposes triples of equal low-grade parts from the same list.
// Tab 1 transfers between two parts of one type (the server decides what moves). Both tabs share the part
// list, the type filter and the back button. Every change on screen comes from the models' answers.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/EquipData.h"
#include "config/ItemDropBundle.h"
#include "config/ItemViewInfo.h"
#include "data/CorePrstData.h"
#include "platform/AnalyticsProxy.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/list/ListItem.h"

// Forward declarations are enough here because the header uses these types only through pointers,
// and std::shared_ptr accepts an incomplete type. A source that calls their methods still has to
// include the full definitions.
class ButtonPlus;
class IScriptCell;
class IModelProxy;
class BaseConfig;
class EquipModel;
class GemModel;
class TalentModel;
class CommonModel;
namespace Kestrum::UI {
class UIListView;
}
namespace Ombrel::UIFramework {
class UIToggleGroup;
}
namespace engine {
class Animation;
class Button;
class Image;
class Material;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
namespace Veltrane::UI {
class EquipComposeItemCell;
}

// The window's editor-set references of its merge popup and of its transfer tab: a base of their own only
// because one described class holds at most 52 fields.
class EquipComposeVCRefs : public Ombrel::UIFramework::AWindowControllerT<EquipComposeProperties> {
public:
    // -- editor-set: the merge popup --
    engine::Ptr<engine::Animation> m_MergeAnimation;
    engine::Ptr<engine::GameObject> m_MergeAnimationPop;
    engine::Ptr<engine::GameObject> m_BeforMergePlanel;
    engine::Ptr<engine::GameObject> m_MergeDonePlanel;
    engine::Ptr<engine::Text> m_EquipNameText;
    // These nine widgets, from here to m_ParamChangeBox, match the widget parameters of
    // FillLevelBlock in type and order. The m_Preview... fields of the derived class form a second
    // set of the same shape.
    engine::Ptr<engine::Text> m_OldLvText;
    engine::Ptr<engine::Text> m_NewLvText;
    engine::Ptr<engine::Image> m_LvArrowImg;
    engine::Ptr<engine::RectTransform> m_LvChangeBox;
    engine::Ptr<engine::Text> m_ParamNameText;
    engine::Ptr<engine::Text> m_OldParamText;
    engine::Ptr<engine::Text> m_NewParamText;
    engine::Ptr<engine::Image> m_ParamArrowImg;
    engine::Ptr<engine::RectTransform> m_ParamChangeBox;
    engine::Ptr<engine::GameObject> m_backDesc;
    engine::Ptr<engine::RectTransform> m_BackStarBox;
    engine::Ptr<engine::Image> m_BackStarImg;
    engine::Ptr<engine::Text> m_BackStarText;
    engine::Ptr<engine::RectTransform> m_BackModuleBox;
    engine::Ptr<engine::Image> m_BackModuleImg;
    engine::Ptr<engine::Text> m_BackModuleText;

    // -- editor-set: transfer tab --
    engine::Ptr<engine::Button> m_ChangeBtn;
    engine::Ptr<engine::Button> m_ChangeTipsBtn;
    engine::Ptr<engine::GameObject> m_FreeBtnContent;
    engine::Ptr<engine::Text> m_FreeNum;
    engine::Ptr<engine::GameObject> m_CostDiamondBtnContent;
    engine::Ptr<engine::Text> m_CostDiamondNum;
    engine::Ptr<engine::Transform> m_MainChangeEquip;
    engine::Ptr<engine::Transform> m_AssistantChangeEquip;
    engine::Ptr<engine::Button> m_MainChangeBtn;
    engine::Ptr<engine::Button> m_AssistantChangeBtn;
    engine::Ptr<engine::GameObject> m_Info;
    engine::Ptr<engine::GameObject> ChangeNoEquipText;
    // The transfer button's grey look; the buttons' shared grey material when none is set.
    std::shared_ptr<engine::Material> m_GrayMat;


    // The list is written by hand: a renamed field breaks the build, but a new field left out
    // compiles and stays invisible to code that walks the descriptors. The 33 fields here and the
    // 28 of the derived class make 61, which is why one class could not describe them under the
    // limit of 52.
    BOOST_DESCRIBE_CLASS(EquipComposeVCRefs, (Ombrel::UIFramework::AWindowControllerT<EquipComposeProperties>),
                         (m_MergeAnimation, m_MergeAnimationPop, m_BeforMergePlanel, m_MergeDonePlanel, m_EquipNameText,
                          m_OldLvText, m_NewLvText, m_LvArrowImg, m_LvChangeBox, m_ParamNameText, m_OldParamText,
                          m_NewParamText, m_ParamArrowImg, m_ParamChangeBox, m_backDesc, m_BackStarBox, m_BackStarImg,
                          m_BackStarText, m_BackModuleBox, m_BackModuleImg, m_BackModuleText, m_ChangeBtn,
                          m_ChangeTipsBtn, m_FreeBtnContent, m_FreeNum, m_CostDiamondBtnContent, m_CostDiamondNum,
                          m_MainChangeEquip, m_AssistantChangeEquip, m_MainChangeBtn, m_AssistantChangeBtn, m_Info,
                          ChangeNoEquipText),
                         (), ())
};

class EquipComposeVC : public EquipComposeVCRefs {
    ENGINE_COMPONENT_DECLARED(EquipComposeVC)
public:
    using CompEntity = QVConfig::EquipData::CompEntity;
    using CompType = QVConfig::EquipData::CompType;
    using ItemViewInfo = QVConfig::ItemViewInfo;
    using ListItemPtr = Kestrum::UI::ListItemPtr;
    using ItemCell = Veltrane::UI::EquipComposeItemCell;

    // The quick grade upgrade takes parts up to this grade, in triples of this many.
    static constexpr int32_t MAX_QUICK_UPGRADE_GRADE = 3;
    // Seven equal parts, for example, hold two full triples with one part left over.
    static constexpr int32_t QUICK_UPGRADE_CONSUME_COUNT = 3;
    // How long the merge popup plays when its animation has no clip of its own to time it.
    static constexpr float kMergeAnimationFallbackSec = 1.5f;

    // -- editor-set: compose tab --
    std::vector<engine::Ptr<ItemCell>> m_UncomposePlaceViews;
    engine::Ptr<ItemCell> m_composedPlacePreview;
    // The popup has its own cells, apart from m_UncomposePlaceViews. Nothing in the types keeps
    // the two vectors equally long, so bound an index by the size of the vector it is used on.
    std::vector<engine::Ptr<ItemCell>> m_UncomposePlacePopViews;
    engine::Ptr<ItemCell> m_ComposedPlaceView;
    engine::Ptr<Kestrum::UI::UIListView> m_EquipListView;
    engine::Ptr<Kestrum::UI::UIListView> m_EquipTypeListView;
    engine::Ptr<engine::Button> m_BtnShowDrop;
    engine::Ptr<engine::Text> m_TypeDropText;
    engine::Ptr<engine::Text> m_MyBagText;
    engine::Ptr<engine::Button> m_BackButton;
    engine::Ptr<engine::Button> m_TipsBtn;
    engine::Ptr<ButtonPlus> m_ComposeBtn;
    engine::Ptr<ButtonPlus> m_BtnQuickUpgrade;
    engine::Ptr<engine::GameObject> m_QuickRedDot;
    engine::Ptr<engine::Button> m_CloseMergeAnimationPopBtn;
    engine::Ptr<engine::GameObject> m_PreviewInfoObj;
    engine::Ptr<engine::Text> m_PreviewOldLvText;
    engine::Ptr<engine::Text> m_PreviewNewLvText;
    engine::Ptr<engine::Image> m_PreviewLvArrowImg;
    engine::Ptr<engine::RectTransform> m_PreviewLvChangeBox;
    engine::Ptr<engine::Text> m_PreviewParamNameText;
    engine::Ptr<engine::Text> m_PreviewOldParamText;
    engine::Ptr<engine::Text> m_PreviewNewParamText;
    engine::Ptr<engine::Image> m_PreviewParamArrowImg;
    engine::Ptr<engine::RectTransform> m_PreviewParamChangeBox;
    engine::Ptr<Ombrel::UIFramework::UIToggleGroup> m_ToggleGroup;
    std::vector<engine::Ptr<engine::GameObject>> m_ComposeViews;
    std::vector<engine::Ptr<engine::GameObject>> m_ChangeViews;

    // -- state --
    bool composed = false;
    int32_t readyEntityCount = 3;
    int32_t lastOpenPanelIndex = 0;
    CompType currCompType = CompType::Unknown;
    // Empty while no main part is chosen, so test it before reading. It holds a CompEntity of its
    // own, not a reference into the lists below, and replacing an element there does not update
    // it.
    std::optional<CompEntity> currComposeEntity;
    ListItemPtr currComposeListItem;
    std::vector<ItemViewInfo> costIV;
    std::vector<CompEntity> allComposeEnities;
    std::vector<CompEntity> normalEntities;
    // The key is a plain integer. Reading an absent key with operator[] would insert an empty
    // group, so use find for a pure lookup.
    std::map<int32_t, std::vector<CompEntity>> compTypeDic;
    std::vector<ItemViewInfo> equipMatInfos;
    std::vector<ItemViewInfo> compTypeEquipMatInfos;
    std::vector<ItemViewInfo> normalInfos;
    // Holds the list items themselves, not their indexes, because an index changes meaning once
    // the list is reordered. IndexOfEntry gives the current position of an item.
    std::vector<ListItemPtr> enabledMatiralItemList;
    std::vector<int32_t> compEntityIds;
    std::vector<PrstData::PieceRecord> equipMats;
    // A vector of pairs, because a std::map would sort by id and lose the placing order. Placing
    // materials 7, 4 and 7 gives (7, 2), (4, 1). Nothing in the type prevents a repeated id, so
    // adding one means searching for its pair first and raising the count.
    std::vector<std::pair<int32_t, int32_t>> equipMatDic;  // material id and count, in first-placed order

    // Quick grade upgrade scratch.
    std::vector<CompEntity> collectEquipListTemp;
    // Groups of parts by string key, kept in the order they were added. As with equipMatDic, a key
    // has to be searched for before a new group is appended.
    std::vector<std::pair<std::string, std::vector<CompEntity>>> collectEquipEntityDictTemp;
    std::vector<std::vector<CompEntity>> finalCollectQuickUpgradeGradeList;
    std::vector<QVConfig::ItemDropBundle> ItemDropBundleListTemp;

    // Transfer state.
    std::vector<CompEntity> allChagneEntities;
    std::vector<CompEntity> showChagneEntities;
    std::vector<ItemViewInfo> chagneInfos;
    std::vector<ItemViewInfo> currChagneItemViewInfo;
    std::vector<ListItemPtr> currChagneListItem;
    std::shared_ptr<IScriptCell> MainItemCell;
    std::shared_ptr<IScriptCell> AssistantItemCell;
    ItemViewInfo m_EmptyIV;

    // -- compose tab --
    void UpdateListData(CompType compType, bool scrollToTop);
    // Index 0 is the compose tab and index 1 the transfer tab.
    void OnToggleChanged(int32_t index);
    void InitCompTypeDrop();
    void OnCompTypeDropItemClick(const ListItemPtr& itemData);
    void OnEquipListViewItemClick(const ListItemPtr& itemData);
    void SetMainPlace();
    void UpdatePlaceCount();
    void UpdateComposePlacePreview();
    bool IsComposeFull() const;
    void RefreshComposeBtnState();
    void OnPlaceItemButtonClick(ItemCell* itemCell);
    void RefreshListItemStatus(ItemCell* itemCell);
    // Starting at 0 covers every place; a higher index leaves the places before it as they are.
    void CleanAllPlace(int32_t startIndex);
    void RefreshAllListItemLockStatus();
    void RearrangeList();
    // The index holds only for the list as it stands. Look it up again after RearrangeList or a
    // refill by ShowEntries.
    int32_t GetListItemIndexByItemViewInfo(const ItemViewInfo& itemViewInfo) const;
    bool IsHaveSameEquipMatInCells(const ItemViewInfo& itemViewInfo) const;
    // Call this after the list is filled, not before: ShowEntries clears the flags of its entries,
    // so an earlier mark would be lost.
    void UpdateItemLockStage(int32_t index, bool isLocked);
    void UpdateItemRedSpotStage(int32_t index, bool showRedDot);
    void SetUpgradeInfo(bool isShow);
    void OnComposeBtnClick();
    void OnEquipUpgradeGrade(const QVConfig::EquipData::UpgradeGradeData& upgradeGradeData);
    // Takes a pointer, so a caller can pass null when there is no upgrade result. SetNewEquipInfo
    // takes a reference and needs a real one.
    void UpdateTopDisplay(const QVConfig::EquipData::UpgradeGradeData* upgradeGradeData);
    void SetNewEquipInfo(const QVConfig::EquipData::UpgradeGradeData& upgradeGradeData);
    void ReplayAnimation();
    void MergeAnimationDone();
    void OnCloseMergeAnimationPopBtnClick();
    void UpdateMyBagText();
    void OnBackBtnClick();
    void OnTipsBtnClick();
    void changeViews(bool isShow);

    // -- quick grade upgrade --
    bool CheckCouldQuickUpgradeGrade(int32_t rating, int32_t count);
    // Returns nothing, so the parts it gathers reach the next step through the scratch members. It
    // has to run before FinalCollectQuickUpgradeGradeList, which cuts the gathered groups into
    // sets of count parts.
    void CollectEquipEntityByRating(int32_t rating);
    void FinalCollectQuickUpgradeGradeList(int32_t count);
    void OnClickQuickUpgradeGrade();
    void OnEquipQuickUpgradeGrade(const QVConfig::EquipData::QuickUpgradeGradeData& result);

    // -- transfer tab --
    void UpdateListDataByChange(CompType compType, bool scrollToTop);
    // Sorts the caller's vector in place and, being static, uses no window state. The order must
    // be settled before the infos are built from the entities, or the list shows the old one.
    static void SortByChange(std::vector<CompEntity>& equipCompEntities);
    void OnEquipListViewItemClickByChange(const ListItemPtr& listItem);
    void RefreshChangeEquipInfo(const ListItemPtr& listItem, const ItemViewInfo& itemViewInfo);
    void RefreshChangeEquipStatus();
    bool isSelectedEquip(const ItemViewInfo& itemViewInfo) const;
    void RefreshTopInfo();
    void RefreshTopEquip();
    // The cell is passed by value, so a cell created inside reaches the caller only through the
    // return value. Assign the result back to MainItemCell or AssistantItemCell.
    std::shared_ptr<IScriptCell> addBaseItemCell(std::shared_ptr<IScriptCell> cell, engine::Transform* t);
    void OnChangeBtnClick();
    // Takes no arguments, so the parts to transfer come from the window's state at the moment of
    // the call, not from the moment of the click.
    void SendChangeMessage();
    void OnChangeTipsBtnClick();
    void OnChangeMainEquipBtnClick();
    void OnChangeAssistantEquipBtnClick();
    // Entities copied into the window's vectors before this answer do not change by themselves;
    // they have to be replaced from the result or read again.
    void OnEquipChange(const std::vector<CompEntity>& result);

    // -- for tests and tools --
    // The infos of the list's entries, top first.
    std::vector<ItemViewInfo> ListedInfos() const;
    // Reports the window's own flag, not the look of the button, so code that changes one must
    // change the other.
    bool changeBtnGreyed() const { return changeBtnGreyed_; }
    bool mergeAnimationPlaying() const { return mergeRoutine_.IsRunning(); }

protected:
    void AddListeners() override;
    void RemoveListeners() override;
    void OnPropertiesSet() override;
    void WhileHiding() override;

private:
    // Attach and detach calls must pair up. Handlers left attached would still be called for
    // answers after the window has stopped listening elsewhere.
    void ListenModels(bool on);
    void SetTypeCaption();
    void SetTypeListShown(bool on);
    // The flag is chosen by name, so one method can serve both the lock and the red-dot mark. A
    // misspelt name still compiles.
    void SetEntryFlag(int32_t index, const char* flag, int32_t value, const char* notice);
    // Returns a copy: editing it leaves the list entry unchanged.
    ItemViewInfo EntryInfo(int32_t index) const;
    // Both tabs' list: one entry per info, each with its own flags, all cleared.
    void ShowEntries(const std::vector<ItemViewInfo>& infos, bool scrollToTop);
    int32_t IndexOfEntry(const ListItemPtr& item) const;
    // The pointer is not const, so a write through it changes the stored entity itself, not a
    // copy.
    CompEntity* ComposeEntityOf(int32_t entityId);
    // Several neighbouring parameters share a type, such as oldLv and newLv, or paramName,
    // oldParam and newParam. Swapped arguments compile and only show up as wrong text on screen.
    void FillLevelBlock(const CompEntity& oldPart, const CompEntity& newPart, engine::Text* oldLv, engine::Text* newLv,
                        engine::Image* lvArrow, engine::RectTransform* lvBox, engine::Text* paramName,
                        engine::Text* oldParam, engine::Text* newParam, engine::Image* paramArrow,
                        engine::RectTransform* paramBox);
    // The coroutine behind the merge popup. Its handle belongs in mergeRoutine_, since
    // mergeAnimationPlaying looks only there; a run started without storing it would be reported
    // as not playing.
    engine::Routine MergeAnimationRoutine();

    // These shared pointers start out null, so nothing that uses a model may run before they are
    // filled. Once filled, they keep the models alive for as long as the window holds them.
    std::shared_ptr<IModelProxy> userDataProxy;
    std::shared_ptr<BaseConfig> baseConfig;
    std::shared_ptr<EquipModel> equipModel;
    std::shared_ptr<GemModel> gemModel;
    std::shared_ptr<TalentModel> talentModel;
    std::shared_ptr<CommonModel> commonModel;
    engine::Coroutine mergeRoutine_;
    // Starts greyed, as no parts have been picked for a transfer yet.
    bool changeBtnGreyed_ = true;
    bool listening_ = false;

    // Naming EquipComposeVCRefs as the base lets a walk that includes inherited members reach its
    // fields too. The state members are public but not listed, so descriptor-based code does not
    // see them.
    BOOST_DESCRIBE_CLASS(EquipComposeVC, (EquipComposeVCRefs),
                         (m_UncomposePlaceViews, m_composedPlacePreview, m_UncomposePlacePopViews, m_ComposedPlaceView,
                          m_EquipListView, m_EquipTypeListView, m_BtnShowDrop, m_TypeDropText, m_MyBagText,
                          m_BackButton, m_TipsBtn, m_ComposeBtn, m_BtnQuickUpgrade, m_QuickRedDot,
                          m_CloseMergeAnimationPopBtn, m_PreviewInfoObj, m_PreviewOldLvText, m_PreviewNewLvText,
                          m_PreviewLvArrowImg, m_PreviewLvChangeBox, m_PreviewParamNameText, m_PreviewOldParamText,
                          m_PreviewNewParamText, m_PreviewParamArrowImg, m_PreviewParamChangeBox, m_ToggleGroup,
                          m_ComposeViews, m_ChangeViews),
                         (), ())
};
