#include "app/standins/StandIns.h"

#include "app/standins/StandInsGroups.h"
#include "engine/core/ComponentTypes.h"

void RegisterStandIns() {
    standins_detail::RegisterHubWindowStandIns();
}
