/*
 * Lists the proposed upgrades with their ticks and sends the ones still ticked. An opening copies
 * the proposals from the record and makes a tick vector of the same length. An entry gets its
 * index and a share of that vector, so tick i speaks for proposal i. Confirming closes the window
 * first and then builds the request from the two.
 */
#include "ui/screens/hangar/QuickUpgradeGradeVC.h"

#include <memory>
#include <string>

#include "data/EquipModel.h"
#include "foundation/GameContext.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"

ENGINE_COMPONENT_DEFINE(QuickUpgradeGradeVC)

void QuickUpgradeGradeVC::Awake() {
    AWindowControllerT::Awake();
    if (engine::Button* b = btnClose.get()) b->onClick().AddListener<&QuickUpgradeGradeVC::OnClickClose>(this);
    if (engine::Button* b = btnCancel.get()) b->onClick().AddListener<&QuickUpgradeGradeVC::OnClickClose>(this);
    if (engine::Button* b = btnConfirm.get()) b->onClick().AddListener<&QuickUpgradeGradeVC::OnClickConfirm>(this);
}

void QuickUpgradeGradeVC::OnPropertiesSet() {
    Kestrum::UI::UIListView* list = listView.get();
    if (showCount == 0 && list != nullptr) list->Init();
    ++showCount;
    quickUpgradeDataArray = Properties()->quickUpgradeDataArray;
    if (list != nullptr) list->RemoveAllItems();
    // A new list each opening: the entries of an earlier opening keep the one they were made with.
    selectList = std::make_shared<std::vector<bool>>(quickUpgradeDataArray.size(), true);
    const std::shared_ptr<EquipModel> equip = GameContext::TryRetrieve<EquipModel>();
    for (size_t i = 0; i < quickUpgradeDataArray.size(); ++i) {
        auto entry = std::make_shared<QucikUpgradeGradeListItemData>();
        entry->idx = static_cast<int32_t>(i);
        entry->selectList = selectList;
        entry->quickUpgradeData = quickUpgradeDataArray[i];
        // The entry holds the model weakly, so a list item does not keep it alive.
        entry->equipModel = equip;
        if (list != nullptr) list->AddItem("", std::shared_ptr<QucikUpgradeGradeListItemData>(entry), false);
    }
    if (list != nullptr) list->ScrollTo(engine::Vector2(0.0f, 1.0f));
}

void QuickUpgradeGradeVC::OnClickClose() {
    if (Kestrum::UI::UIListView* list = listView.get()) list->RemoveAllItems();
    if (Veltrane::UIManager* ui = Veltrane::UIManager::main(); ui != nullptr && ui->frame() != nullptr)
        ui->frame()->CloseWindow(ScreenId());
    else if (auto* frame = GetComponentInParent<Ombrel::UIFramework::UIFrame>())
        frame->CloseWindow(ScreenId());
    else
        UI_Close();
}

void QuickUpgradeGradeVC::OnClickConfirm() {
    // Closing empties the list view only; the proposals and ticks are members of the window and
    // can still be read below.
    OnClickClose();
    finalData.clear();
    // With three proposals ticked yes, no, yes, proposals 0 and 2 are sent in that order. The
    // second bound keeps the index inside the tick vector if the lengths ever differ.
    for (size_t i = 0; i < quickUpgradeDataArray.size() && i < selectList->size(); ++i)
        if ((*selectList)[i]) finalData.push_back(quickUpgradeDataArray[i]);
    // Nothing ticked still asks: the server answers an empty list with an empty result.
    if (const auto equip = GameContext::TryRetrieve<EquipModel>()) equip->QuickUpgradeGrade(finalData);
}
