#pragma once

#include <memory>

namespace testsupport {

class GameServer;
struct SampleTables;

// The equipment commands on the player's parts ("UPGRADE_EQUIP", "EQUIP_COMP", "EQUIP_DECOMP", the three
// grade commands, "EQUIP_EXCHANGE", "EQUIP_GET_EXCHANGE_NUM") and "UPDATE_PLAYER_EXTRAL_INFO" for
// equipment ("1"), the fighter in use ("2") and gem slots ("3"). Level-ups are priced by the sample level
// rows (a row prices the step that leaves it; nothing on the tutorial's claim while the player's stored
// tutorial step is below 10) and capped by the grade row's top level; a grade upgrade
// takes the other pieces and the grade row's materials; a rollback returns the grade row's rollback
// materials and copies of the part, and the price of the levels above the first. An entity the player does not own fails with 1004, too few items or
// materials with 2001.
void AddEquipOperation(GameServer& server, std::shared_ptr<const SampleTables> tables);

}  // namespace testsupport
