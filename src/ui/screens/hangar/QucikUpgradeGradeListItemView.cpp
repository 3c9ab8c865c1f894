/*
 * Shows one quick-upgrade proposal as a list row: the main part, two materials, the resulting part
 * and a tick. Committing an item takes its shared data, sets the toggle and draws four script
 * cells from the part ids. A change of the toggle is written straight back into the selection list
 * the data points to, at the proposal's idx. The equipment model is held weakly and locked for
 * each lookup, so a row may outlive it and then shows blank cells.
 */
#include "ui/screens/hangar/QucikUpgradeGradeListItemView.h"

#include <any>

#include "config/ItemUtil.h"
#include "data/EquipModel.h"
#include "engine/core/Debug.h"
#include "ui/screens/common/ScreenScripts.h"

ENGINE_COMPONENT_DEFINE(QucikUpgradeGradeListItemView)

namespace {
engine::Transform* TransformOf(const engine::Ptr<engine::GameObject>& go) {
    return go ? go->transform() : nullptr;
}
}  // namespace

void QucikUpgradeGradeListItemView::OnCommitData(const Kestrum::UI::ListItemPtr& item) {
    UIListItemViewBase::OnCommitData(item);
    // Cleared first, so a reused row given no item or one of another type cannot write its tick
    // into the previous proposal's place.
    data.reset();
    if (item)
        if (const auto* d = std::any_cast<std::shared_ptr<QucikUpgradeGradeListItemData>>(&item->CustomObject()))
            data = *d;
    if (!data || !data->selectList) return;
    // With three entries, idx 0 to 2 are in range; for -1 or 3 the row shows no tick and
    // OnSelectChanged ignores the toggle.
    const bool inList = data->idx >= 0 && static_cast<size_t>(data->idx) < data->selectList->size();
    if (engine::Toggle* toggle = toggleSelect.get()) {
        // The view is pooled: it shows this proposal's tick without reporting it back as a change.
        toggle->SetIsOnWithoutNotify(inList && (*data->selectList)[static_cast<size_t>(data->idx)]);
        // Removing before adding keeps a single subscription however often the row is reused.
        toggle->onValueChanged().RemoveListener<&QucikUpgradeGradeListItemView::OnSelectChanged>(this);
        toggle->onValueChanged().AddListener<&QucikUpgradeGradeListItemView::OnSelectChanged>(this);
    }
    const std::vector<int32_t>& ids = data->quickUpgradeData.equip_ids;
    // A missing id counts as 0: with two ids, the second material asks for part 0, and an id that
    // matches no owned part gives a default record.
    const auto idAt = [&ids](size_t i) { return i < ids.size() ? ids[i] : 0; };
    // Drops the row's hold on the last proposal's cells, or the list would grow by up to four with
    // each reuse.
    cells_.clear();
    RefreshCell(TransformOf(mainEquipBefore), ToItemViewInfo(idAt(0)));
    RefreshCell(TransformOf(materialEquip1), ToItemViewInfo(idAt(1)));
    RefreshCell(TransformOf(materialEquip2), ToItemViewInfo(idAt(2)));
    RefreshCell(TransformOf(mainEquipAfter), ToNextStageItemViewInfo(idAt(0)));
}

QVConfig::ItemViewInfo QucikUpgradeGradeListItemView::ToItemViewInfo(int32_t id) {
    const std::shared_ptr<EquipModel> equip = data ? data->equipModel.lock() : nullptr;
    const auto* part = equip ? equip->GetOwnedEquipEntity(id) : nullptr;
    if (part == nullptr) return {};
    QVConfig::ItemViewInfo info = Veltrane::Data::ItemUtil::EquipToItemViewInfo(*part, 1);
    info.SetCustomParam("upgradeable", 0);
    return info;
}

QVConfig::ItemViewInfo QucikUpgradeGradeListItemView::ToNextStageItemViewInfo(int32_t id) {
    const std::shared_ptr<EquipModel> equip = data ? data->equipModel.lock() : nullptr;
    const auto* part = equip ? equip->GetOwnedEquipEntity(id) : nullptr;
    if (part == nullptr) return {};
    // The preview is generated from the owned main part alone; the materials have no say in it.
    QVConfig::ItemViewInfo info =
        Veltrane::Data::ItemUtil::EquipToItemViewInfo(equip->GenerateNextGradeEquipEntity(*part), 1);
    info.SetCustomParam("upgradeable", 0);
    return info;
}

void QucikUpgradeGradeListItemView::RefreshCell(engine::Transform* cellTrans,
                                                const QVConfig::ItemViewInfo& itemViewInfo) {
    // An unset place is skipped, so positions in cells_ need not match the order of the four
    // places.
    if (cellTrans == nullptr) return;
    std::shared_ptr<IScriptCell> cell = ScreenScripts::Get().NewCell(ScriptCellKind::Base, cellTrans);
    if (!cell) return;
    cell->RefreshWithItemVI(itemViewInfo);
    cells_.push_back(std::move(cell));
}

void QucikUpgradeGradeListItemView::OnSelectChanged(bool isSelect) {
    if (!data || !data->selectList) return;
    if (data->idx < 0 || static_cast<size_t>(data->idx) >= data->selectList->size()) return;
    (*data->selectList)[static_cast<size_t>(data->idx)] = isSelect;
}
