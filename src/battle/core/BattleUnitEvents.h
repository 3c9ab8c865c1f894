#pragma once

#include <cstdint>

#include "engine/core/Event.h"

class BattleUnit;

namespace Veltrane::BattleCore {

// A batch factory generated a unit: the batch index and the unit.
class BattleGenUnitEvent : public engine::Event<int32_t, BattleUnit*> {};
// A unit to show or launch.
class BattleUnitEvent : public engine::Event<BattleUnit*> {};

}  // namespace Veltrane::BattleCore
