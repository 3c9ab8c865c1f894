#pragma once

#include "server/PlayerParts.h"

namespace testsupport {

class GameServer;

// The model proxy's nine commands: stage reward (the sample stage rewards), reward, energy (priced from
// the base table), activity count, info and entry (priced from the activity table), feedback, and the
// seven-day reward and info. Every reply that changes items or equipment carries the current ones.
void AddProxyOperations(GameServer& server, const PlayerSeed& seed);

}  // namespace testsupport
