#pragma once

#include <memory>

namespace testsupport {

class GameServer;
struct SampleTables;

// The battle commands: "ENTER_BATTLE" opens a battle id with the stage's drop plan (the stage row's drop
// ids on every wave) and takes its energy price; "CONSUME_ITEM" takes diamonds (14) or energy (2);
// "FIGHT_RESULT" settles each battle id of its queue once (a repeat is skipped), adds the rewards,
// experience and stage records, takes the spending the client reports, and answers the verified data.
// An unknown stage fails with 1004, too few items with 2001.
void AddBattleOperation(GameServer& server, std::shared_ptr<const SampleTables> tables);

}  // namespace testsupport
