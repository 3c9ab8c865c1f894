#pragma once

// One proposal of the quick grade upgrade: the kept part before and after, the two parts consumed, and
// the tick that keeps it in the request.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/ItemViewInfo.h"
#include "data/RmtUserData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "ui/framework/list/UIListItemViewBase.h"

class EquipModel;
class IScriptCell;

// The ticks of the window's proposals, one per proposal, shared by the window and its entries.
using QuickUpgradeSelectList = std::shared_ptr<std::vector<bool>>;

struct QucikUpgradeGradeListItemData {
    RmtUserData::QuickEquipGradeUpgrade quickUpgradeData;
    QuickUpgradeSelectList selectList;
    int32_t idx = 0;
    std::weak_ptr<EquipModel> equipModel;
};

class QucikUpgradeGradeListItemView : public Kestrum::UI::UIListItemViewBase {
    ENGINE_COMPONENT_DECLARED(QucikUpgradeGradeListItemView)
public:
    engine::Ptr<engine::GameObject> mainEquipBefore;
    engine::Ptr<engine::GameObject> materialEquip1;
    engine::Ptr<engine::GameObject> materialEquip2;
    engine::Ptr<engine::GameObject> mainEquipAfter;
    engine::Ptr<engine::Toggle> toggleSelect;

    std::shared_ptr<QucikUpgradeGradeListItemData> data;

    void OnCommitData(const Kestrum::UI::ListItemPtr& item) override;
    QVConfig::ItemViewInfo ToItemViewInfo(int32_t id);
    QVConfig::ItemViewInfo ToNextStageItemViewInfo(int32_t id);
    void RefreshCell(engine::Transform* cellTrans, const QVConfig::ItemViewInfo& itemViewInfo);
    void OnSelectChanged(bool isSelect);

    // The four cells of the last commit: kept part, two consumed, kept part upgraded.
    const std::vector<std::shared_ptr<IScriptCell>>& cells() const { return cells_; }

private:
    std::vector<std::shared_ptr<IScriptCell>> cells_;

    BOOST_DESCRIBE_CLASS(QucikUpgradeGradeListItemView, (Kestrum::UI::UIListItemViewBase),
                         (mainEquipBefore, materialEquip1, materialEquip2, mainEquipAfter, toggleSelect), (), ())
};
