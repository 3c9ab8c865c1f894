#pragma once

#include <cstdint>

namespace Veltrane::Data {

// Why a battle was lost; kept apart from the battle data so the controller's users need not see that.
enum class BattleFailedReason : int32_t { PlayerDied = 1, OutTimeLimit = 2, ForceExit = 3 };

}  // namespace Veltrane::Data
