/*
 * Shows the upgraded parts of a quick grade upgrade and draws the entries of the result lists. An
 * opening empties both lists and refills the part list from the window's record. An entry later
 * takes its item info back out of the list item and passes it to a script cell. Both buttons end
 * in the same close handler, which empties the lists before the window is closed.
 */
#include "ui/screens/hangar/QuickUpgradeGradeResultVC.h"

#include <any>

#include "config/ItemViewInfo.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/screens/common/ScreenScripts.h"

ENGINE_COMPONENT_DEFINE(QuickUpgradeGradeResultVC)
ENGINE_COMPONENT_DEFINE(QuickUpgradeGradeResultItemView)

void QuickUpgradeGradeResultVC::Awake() {
    AWindowControllerT::Awake();
    if (engine::Button* b = btnClose.get()) b->onClick().AddListener<&QuickUpgradeGradeResultVC::OnClickClose>(this);
    if (engine::Button* b = btnConfirm.get())
        b->onClick().AddListener<&QuickUpgradeGradeResultVC::OnClickClose>(this);
}

void QuickUpgradeGradeResultVC::OnPropertiesSet() {
    Kestrum::UI::UIListView* equips = listViewEquip.get();
    Kestrum::UI::UIListView* items = listViewItem.get();
    // Only the first opening initialises the lists; later ones just empty and refill them.
    if (showCount == 0) {
        if (equips != nullptr) equips->Init();
        if (items != nullptr) items->Init();
    }
    ++showCount;
    if (equips != nullptr) equips->RemoveAllItems();
    if (items != nullptr) items->RemoveAllItems();
    if (equips != nullptr) {
        // The info is stored by value because OnCommitData casts to exactly this type; another
        // type would leave the entry undrawn.
        for (const QVConfig::ItemViewInfo& info : Properties()->itemViewInfoList) equips->AddItem("", info, true);
        equips->ScrollTo(engine::Vector2(0.0f, 1.0f));
    }
    if (items != nullptr) items->ScrollTo(engine::Vector2(0.0f, 0.0f));
}

void QuickUpgradeGradeResultVC::OnClickClose() {
    if (Kestrum::UI::UIListView* l = listViewEquip.get()) l->RemoveAllItems();
    if (Kestrum::UI::UIListView* l = listViewItem.get()) l->RemoveAllItems();
    if (Veltrane::UIManager* ui = Veltrane::UIManager::main(); ui != nullptr && ui->frame() != nullptr)
        ui->frame()->CloseWindow(ScreenId());
    else if (auto* frame = GetComponentInParent<Ombrel::UIFramework::UIFrame>())
        frame->CloseWindow(ScreenId());
    else
        UI_Close();
}

void QuickUpgradeGradeResultItemView::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    const auto* info = item ? std::any_cast<QVConfig::ItemViewInfo>(&item->CustomObject()) : nullptr;
    if (info == nullptr) return;
    engine::Transform* root = cellRoot ? cellRoot->transform() : transform();
    // The cell is created on the first usable commit and kept, so a view that is given another
    // item only refreshes it.
    if (!cell_) cell_ = ScreenScripts::Get().NewCell(ScriptCellKind::Base, root);
    if (cell_) cell_->RefreshWithItemVI(*info);
}
