#include "app/standins/StandIns.h"

#include "app/standins/StandInsGroups.h"
#include "app/standins/StartupViews.h"
#include "engine/core/ComponentTypes.h"

void RegisterStandIns() {
    standins_detail::RegisterHubWindowStandIns();
    standins_detail::RegisterGemAndBattleMenuStandIns();
    standins_detail::RegisterBattleFlowStandIns();
    // The developer server picker sets no designer fields.
    engine::ComponentTypes::Register<SelectServerView>();
}
