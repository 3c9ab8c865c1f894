#pragma once

// The properties record of the level window. The stage makes a fresh one at the end of the guide stage and
// opens the level window with it; the screen binding fills every field before the window reads them.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "config/StageConfig.h"
#include "config/StageData.h"
#include "foundation/NotificationEvents.h"

class IModelProxy;
namespace Veltrane::Data {
class OpenChestConfig;
}

class LevelSelectProperties {
public:
    // Every stage row, in table order.
    std::vector<StageConfig::ConfPtr> stageTemplates;
    std::shared_ptr<IModelProxy> userData;
    std::shared_ptr<StageConfig> stageConfig;
    std::function<void(const StageData::Conf&, StageData::StageType)> SelectedStage;
    std::function<void()> EnterBattle;
    std::function<int32_t(int32_t)> StageTemplateIDIndexOf;
    std::function<void()> EnergyNotEnough;
    Veltrane::BattleCore::ViewBadgeStateEvent* onViewBadgeStateChaged = nullptr;
    std::shared_ptr<Veltrane::Data::OpenChestConfig> openChestConfig;
};
