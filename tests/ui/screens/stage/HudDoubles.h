#pragma once

// The battle window's tests' names for the shared battle host and its units with parts whose HP a test
// sets.

#include <cstdint>

#include "battle/core/BattleEntity.h"
#include "battle/core/BattleUnit.h"
#include "stage/StageControllerBase.h"
#include "support/BattleHostDouble.h"

namespace hud_test {

// The stage: its state and reward source as a test sets them.
using StageDouble = testsupport::BattleManagerDouble;
using testsupport::UnitWithParts;

inline BattleEntity* PartOf(BattleUnit* unit, int32_t index) { return unit->GetEntity(index); }

}  // namespace hud_test
