#pragma once

#include <cstdint>
#include <string_view>

namespace testsupport {

class GameServer;

// FETCH_RANK_LIST of the reference server: the player's sent combat power, checked against its sign,
// becomes the player's standing, and the answer ranks every player who has sent one.
inline constexpr std::string_view kRankPowerKey = "rankCombatPower";  // where ServerPlayer::data keeps it
inline constexpr int32_t kRankRows = 50;
inline constexpr int32_t kRankPointServer = 1;
inline constexpr int32_t kRankServerIndex = 1;
inline constexpr std::string_view kRankServerName = "reference";

void AddRankListOperation(GameServer& server);

}  // namespace testsupport
