#pragma once

#include "ui/screens/stage/BattleSettlePop.h"

namespace Veltrane::UI {

// The settlement of a won battle ("BattleVictoryView").
class BattleVictoryPop : public BattleSettlePop {
    ENGINE_COMPONENT_DECLARED(BattleVictoryPop)
    BOOST_DESCRIBE_CLASS(BattleVictoryPop, (BattleSettlePop), (), (), ())
};

}  // namespace Veltrane::UI
