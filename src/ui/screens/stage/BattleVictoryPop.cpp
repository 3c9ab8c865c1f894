/*
 * Defines the component BattleVictoryPop, whose behaviour is inherited from BattleSettlePop.
 */
#include "ui/screens/stage/BattleVictoryPop.h"

ENGINE_COMPONENT_DEFINE(Veltrane::UI::BattleVictoryPop)
