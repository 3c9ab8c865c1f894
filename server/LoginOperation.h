#pragma once

#include "server/PlayerParts.h"

namespace testsupport {

class GameServer;

// The account commands: "LOGIN" (a player without data parts is seeded as a new player; the offline
// battles sent are applied once per battle id), "FETCH_DATA" (the parts asked for), "SAVE_MINOR_DATA"
// (the device-owned fields merged into the stored parts, so later logins and fetches return them),
// "BIND_TO_PLATFORM", "SWITCH_TO_PLATFORM" and "DELETE_ACCOUNT".
void AddLoginOperations(GameServer& server, const PlayerSeed& seed);

}  // namespace testsupport
