#pragma once

#include "server/PlayerParts.h"

namespace testsupport {

class GameServer;

// The account commands: "LOGIN" (a player without data parts is seeded as a new player; the offline
// battles sent are applied once per battle id), "FETCH_DATA" (the parts asked for), "SAVE_MINOR_DATA"
// (the device-owned fields merged into the stored parts, so later logins and fetches return them),
// "BIND_TO_PLATFORM", "SWITCH_TO_PLATFORM" and "DELETE_ACCOUNT"; and "WEIXIN_LOGIN", open to anyone and
// sent as plain JSON, which turns a WeChat authorisation code into the account record of its open id
// (the same open id for the same code). Bind and switch take only a WeChat open id this server handed out
// (others are refused with 1004); an Apple or Game Center identity is the client's claim.
void AddLoginOperations(GameServer& server, const PlayerSeed& seed);

// The open id "WEIXIN_LOGIN" gives for an authorisation code.
std::string WxOpenIdForCode(const std::string& code);

}  // namespace testsupport
