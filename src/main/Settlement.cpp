/*
 * Turns the end state of a battle into plain values and then into printable text. Of reads the
 * settle interface first, adds details from the full battle data when it is given, and sorts the
 * collected bundles into three lists of finished strings. Lines only formats what Of stored, so it
 * needs no battle data and can be called after the battle is gone.
 */
#include "main/Settlement.h"

#include "config/ItemType.h"
#include "config/ItemUtil.h"
#include "data/ModelSeams.h"
#include "stage/BattleData.h"

namespace arclane {

// ---- the settlement ----

Settlement Settlement::Of(IBattleData& data, const BattleData* full, bool isVictory,
                          int32_t appointedStageId) {
    using Veltrane::Data::ItemType;
    Settlement s;
    s.victory = isVictory;
    // An appointed stage above 0 wins; 0 or a negative number falls back to the battle's own
    // stage.
    s.stageId = appointedStageId > 0 ? appointedStageId : data.currStageId();
    s.wavesReached = data.currWaveIndex() + 1;
    s.experience = data.ItemCount(ItemType::Exp);
    // Without `full` these fields keep their defaults of 0.
    if (full != nullptr) {
        s.failedReason = static_cast<int32_t>(full->failedReason);
        s.waveTotals = full->waveTotals;
        s.kills = full->enemyKilled;
        s.level = full->currLevel();
    }
    for (const auto& [key, bundle] : data.battleIDBDic()) {
        const auto type = static_cast<ItemType>(bundle.itemType);
        // Each bundle lands in exactly one list, and equipment is tested first. Equipment 12 at
        // level 3, grade 2, count 1 becomes \"12 lv 3 gr 2 x1\".
        if (bundle.equipId != 0) {
            s.equipment.push_back(std::to_string(bundle.equipId) + " lv " + std::to_string(bundle.equipLv) +
                                  " gr " + std::to_string(bundle.equipGr) + " x" +
                                  std::to_string(bundle.equipCount));
        } else if (bundle.gemId != 0) {
            s.gems.push_back(std::to_string(bundle.gemId) + " x" + std::to_string(bundle.gemCount));
        } else {
            // A type without a key keeps its number: type 7, id 3, count 2 gives \"type7:3 x2\".
            // The map is asked before TypeToKey, so that is called only for types it knows.
            std::string name = "type" + std::to_string(bundle.itemType);
            if (Veltrane::Data::ItemUtil::typeKeyMap().contains(type))
                name = Veltrane::Data::ItemUtil::TypeToKey(type);
            s.items.push_back(name + ":" + std::to_string(bundle.itemId) + " x" +
                              std::to_string(bundle.itemCount));
        }
    }
    return s;
}

namespace {
// An empty list becomes \"none\", so a settlement line always says something after its label. Two
// parts \"a\" and \"b\" give \"a, b\".
std::string Joined(const std::vector<std::string>& parts) {
    if (parts.empty()) return "none";
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}
// The battle's failure reason, the value the analytics send with the stage's end.
const char* ReasonName(int32_t reason) {
    using Reason = Veltrane::Data::BattleData::FailedReason;
    // There is no default case: a number that matches no enumerator leaves the switch and is
    // reported as \"unknown\".
    switch (static_cast<Reason>(reason)) {
        case Reason::PlayerDied:
            return "player died";
        case Reason::OutTimeLimit:
            return "out of the time limit";
        case Reason::ForceExit:
            return "given up";
    }
    return "unknown";
}
}  // namespace

// Always gives five lines in a fixed order. The reason appears only for a lost battle, as in
// \"settlement: stage 3 lost (player died)\".
std::vector<std::string> Settlement::Lines() const {
    std::vector<std::string> lines;
    lines.push_back("settlement: stage " + std::to_string(stageId) + " " +
                    (victory ? std::string("won") : std::string("lost (") + ReasonName(failedReason) + ")"));
    // An endless stage has no wave total: its battle goes on until the fighter falls.
    const std::string total =
        waveTotals > 0 ? " of " + std::to_string(waveTotals) : std::string(" (endless)");
    lines.push_back("settlement: waves " + std::to_string(wavesReached) + total + ", level " +
                    std::to_string(level) + ", experience " + std::to_string(experience) + ", " +
                    std::to_string(kills) + " kills");
    lines.push_back("settlement: items " + Joined(items));
    lines.push_back("settlement: equipment " + Joined(equipment));
    lines.push_back("settlement: gems " + Joined(gems));
    return lines;
}

}  // namespace arclane
