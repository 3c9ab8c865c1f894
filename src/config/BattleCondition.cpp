/*
 * Tests a value against one configured condition by matching the comparer text to an operator.
 */
#include "config/BattleCondition.h"

#include <cmath>

#include "engine/core/Debug.h"

bool BattleCondition::CheckByComparer(float checkValue) const {
    if (comparer.empty()) return true;
    // Only equality is tolerant: against 0.5, a checked 0.499999 passes "==" yet fails ">=".
    if (comparer == "==") return std::fabs(checkValue - value) < 0.00001f;
    if (comparer == ">=") return checkValue >= value;
    if (comparer == "<=") return checkValue <= value;
    if (comparer == ">") return checkValue > value;
    if (comparer == "<") return checkValue < value;
    engine::Debug::LogError("condition comparer is not correct");
    return false;
}
