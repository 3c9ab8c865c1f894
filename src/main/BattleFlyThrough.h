#pragma once

#include <string>
#include <vector>

class BattleUnitPool;
class BulletPool;
namespace engine {
class Engine;
}

namespace arclane {

// One sample wave unit's life without a stage: taken from the battle's unit pool, set up as the stage
// would, flown in along its entry path by its standard AI, stepped, destroyed and released again. Answers
// the trace lines (frame, unit id, step, state, HP) and sets ok when the unit went the whole way.
std::vector<std::string> RunBattleFlyThrough(engine::Engine& engine, float dt, int32_t battleId,
                                             BattleUnitPool* units, bool& ok);

// The content's player fighters ("Fighter_" + the fighter table's id) and the add-on templates the check
// gives each of them.
inline constexpr const char* kFighterTemplatePrefix = "Fighter_";
inline constexpr const char* kDroneTemplate = "SampleDrone";
inline constexpr const char* kArmorTemplate = "SampleArmor";

// Builds each fighter of the fighter table once from the battle's unit pool with two drones, the armour
// ring, the satellite ring and a shield, flies it a second and gives it back: one line per fighter of what
// was built, and ok only when every fighter came out whole.
std::vector<std::string> RunFighterBuild(engine::Engine& engine, float dt, int32_t battleId,
                                         BattleUnitPool* units, BulletPool* bullets, bool& ok);

}  // namespace arclane
