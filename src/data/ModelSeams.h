#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/ItemDropBundle.h"
#include "config/ItemType.h"
#include "config/ItemViewInfo.h"
#include "config/SpecialAttr.h"
#include "config/StageData.h"
#include "data/UserEquippedData.h"
#include "engine/core/OrderedMap.h"

// What the domain models call in the layers above them, registered in the service locator under the
// interface by the layer that fills it. A model finds a seam nobody registered absent and skips the call.

class IBattleData;

// The game controller of the hub and the guide.
class IGameController {
public:
    virtual ~IGameController() = default;
    // Raises the controller's onViewBadgeStageChanged with ViewBadgeFlag bits: the badges refresh.
    virtual void OnViewBadgeStageChanged(int32_t viewBadgeFlags) = 0;
    virtual void ShowTipsText(const std::string& key) = 0;
    // The get-reward window with the given views; source 0 is GetRewardSource.Unknown.
    virtual void ShowRewardWindowByViewInfos(const std::vector<QVConfig::ItemViewInfo>& infos,
                                             int32_t source) = 0;
    // The guide's step when a battle settles.
    virtual void HandleGuideForSettleBattle(IBattleData& data) = 0;
};

// The UI frame's script path.
class IUIFrame {
public:
    static constexpr std::string_view VIEW_COST_DIAMOND_CHECK = "VIEW_COST_DIAMOND_CHECK";
    virtual ~IUIFrame() = default;
    virtual void OpenWindowOnLua(const std::string& screenId, std::any properties) = 0;
};

// What the settle of a battle reads of the stage side's battle state, and the drops it adds.
class IBattleData {
public:
    using DropDic = engine::OrderedMap<int32_t, QVConfig::ItemDropBundle>;
    virtual ~IBattleData() = default;

    virtual StageData::StageType currStageType() const = 0;
    // False in running stages, where no fighter flies.
    virtual bool HasCurrPlayer() const = 0;
    // Adds the fighter's special attribute totals (the stage side sums them over the fighter's layers).
    virtual void AddCurrPlayerSpecialAttr(SpecialAttr& attrs) const = 0;
    virtual const UserEquippedData& usedEquipData() const = 0;
    // The drops collected in the battle, by key; the settle adds entries.
    virtual DropDic& battleIDBDic() = 0;
    virtual int32_t currStageId() const = 0;
    virtual int32_t currWaveIndex() const = 0;
    virtual std::shared_ptr<const StageData::Conf> currStageConf() const = 0;
    virtual std::shared_ptr<const StageData::InfiniteConf> currInfStageConf() const = 0;
    // The table ids of the destroyed units.
    virtual const std::vector<int32_t>& destroyBattleUnitIdList() const = 0;
    virtual int32_t ItemCount(Veltrane::Data::ItemType type) const = 0;
    virtual void AddItem(Veltrane::Data::ItemType type, int32_t count) = 0;
    // Turns the endless battle's progress into collected rewards.
    virtual void CalcInfiniteReward() = 0;
};
