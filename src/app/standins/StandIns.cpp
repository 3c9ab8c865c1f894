#include "app/standins/StandIns.h"

#include "app/standins/StandInsGroups.h"
#include "app/standins/StartupViews.h"
#include "engine/core/ComponentTypes.h"

void RegisterStandIns() {
    standins_detail::RegisterHubWindowStandIns();
    standins_detail::RegisterGemAndBattleMenuStandIns();
    standins_detail::RegisterBattleFlowStandIns();
    // The start-up views set no designer fields.
    engine::ComponentTypes::Register<PreloadView>();
    engine::ComponentTypes::Register<NetErrorView>();
    engine::ComponentTypes::Register<CheckVersionView>();
    engine::ComponentTypes::Register<AntiIndulgenceView>();
    engine::ComponentTypes::Register<SelectServerView>();
    engine::ComponentTypes::Register<LoginToPlatformTipsView>();
}
