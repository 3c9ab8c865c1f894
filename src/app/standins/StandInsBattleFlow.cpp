/*
 * Holds the battle-flow group, which registers no component types.
 */
#include "app/standins/StandInsGroups.h"

#include "app/standins/StubScreens.h"
#include "engine/assets/ComponentFields.h"

void standins_detail::RegisterBattleFlowStandIns() {
    using namespace Ombrel::UIFramework;
}
