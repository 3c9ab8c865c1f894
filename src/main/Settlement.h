#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stage/BattleDataSeams.h"

namespace Veltrane::Data {
class BattleData;
}
using BattleData = Veltrane::Data::BattleData;

namespace arclane {

// A settled battle in the words the program prints: what the settle interface carries, and what the
// stage's own battle data adds.
struct Settlement {
    bool victory = false;
    int32_t stageId = 0;
    int32_t failedReason = 0;  // BattleData::FailedReason; meaningful when lost
    int32_t wavesReached = 0;  // the current wave's number (index + 1)
    int32_t waveTotals = 0;
    int32_t kills = 0;  // the enemies the battle counts, destroyed
    int32_t level = 0;
    int32_t experience = 0;
    // "type:id x count" per collected bundle, in collection order; equipment and gems on their own.
    std::vector<std::string> items;
    std::vector<std::string> equipment;
    std::vector<std::string> gems;

    // The settlement lines (without the revival count, which the pilot knows).
    std::vector<std::string> Lines() const;
    // `full`, when given, adds what the settle interface does not carry (level, kills, failure reason).
    static Settlement Of(IBattleData& data, const BattleData* full, bool isVictory, int32_t appointedStageId);
};

}  // namespace arclane
