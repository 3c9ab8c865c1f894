#pragma once

#include <memory>

namespace testsupport {

class GameServer;
struct SampleTables;

// The fighter commands on the player's fighter records: "UPGRADE_FIGHTER_LEVEL" (one level, or as many
// as the player can pay with isUpMaxLv), "UPGRADE_FIGHTER_STAR" (one star row on), "RESET_FIGHTER" (the
// first level and star row, the spent items back, the reset price taken). Prices come from the sample
// fighter rows; a fighter not owned or at its top fails with 1004, too few items with 2001.
void AddFighterOperation(GameServer& server, std::shared_ptr<const SampleTables> tables);

}  // namespace testsupport
