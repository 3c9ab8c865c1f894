#pragma once

#include <string>
#include <vector>

class BattleUnitPool;
namespace engine {
class Engine;
}

namespace arclane {

// One sample wave unit's life without a stage: taken from the battle's unit pool, set up as the stage
// would, flown in along its entry path by its standard AI, stepped, destroyed and released again. Answers
// the trace lines (frame, unit id, step, state, HP) and sets ok when the unit went the whole way.
std::vector<std::string> RunBattleFlyThrough(engine::Engine& engine, float dt, int32_t battleId,
                                             BattleUnitPool* units, bool& ok);

}  // namespace arclane
