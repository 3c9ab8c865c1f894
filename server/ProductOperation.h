#pragma once

#include <memory>

namespace testsupport {

class GameServer;
struct SampleTables;

// The shop commands on the player's parts: chest infos and openings ("GET_BOX_INFO", "OPEN_BOX"), the
// lucky lottery, the daily boxes, the store exchanges ("EXCHANGE_ITEMS"; "EXCHANGE_BATTLING_ITEMS", whose
// goods go to the running battle, not to the items) and "EXCHANGE_FIGHTER". Draws are weighted by the
// sample chance rows with the player's seeded generator; a chest draws its row's "drawCount" rewards (one
// when absent). A chest or box opened up to its daily count fails with 1001, an unknown one or a fighter
// already owned with 1004, too few items with 2001. Every opening answers the current parts it changed.
void AddProductOperation(GameServer& server, std::shared_ptr<const SampleTables> tables);

}  // namespace testsupport
