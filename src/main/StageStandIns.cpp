#include "main/StageStandIns.h"

#include <cstdio>

#include "config/ItemType.h"
#include "config/ItemUtil.h"
#include "data/ModelSeams.h"
#include "stage/BattleData.h"

namespace arclane {

// ---- the model proxy's stage side ----

// ---- analytics ----

namespace {
std::string Ints(std::initializer_list<int64_t> values) {
    std::string out;
    for (int64_t v : values) out += " " + std::to_string(v);
    return out;
}
}  // namespace

void LogBattleAnalytics::TrackBattlePassWave(int32_t wave) {
    print_("analytics: BattlePassWave" + Ints({wave}));
}
void LogBattleAnalytics::TrackStageBegin(int32_t stageId) {
    print_("analytics: StageBegin" + Ints({stageId}));
}
void LogBattleAnalytics::TrackStageFinish(int32_t stageId, bool isCompleted, int32_t reason) {
    print_("analytics: StageFinish" + Ints({stageId, isCompleted ? 1 : 0, reason}));
}
void LogBattleAnalytics::TrackStageHeightestWave() { print_("analytics: StageHeightestWave"); }
void LogBattleAnalytics::TrackWaveComplete(int32_t stageId, int32_t waveNum) {
    print_("analytics: WaveComplete" + Ints({stageId, waveNum}));
}
void LogBattleAnalytics::TrackBattleEventSelect(int32_t stageId, int32_t waveIndex, bool isEnter) {
    print_("analytics: BattleEventSelect" + Ints({stageId, waveIndex, isEnter ? 1 : 0}));
}
void LogBattleAnalytics::TrackRevive(int32_t stageId) { print_("analytics: Revive" + Ints({stageId})); }
void LogBattleAnalytics::TrackDiamondCost(int32_t point, int32_t count, const std::string& extraData) {
    print_("analytics: DiamondCost" + Ints({point, count}) + " " + extraData);
}
void LogBattleAnalytics::TrackGuideStagePassed(int32_t stageId) {
    print_("analytics: GuideStagePassed" + Ints({stageId}));
}
void LogBattleAnalytics::TrackSweepActivity(int32_t activityId, int32_t levelId) {
    print_("analytics: SweepActivity" + Ints({activityId, levelId}));
}
// The loading times are the machine's, so they are logged apart from the battle's own lines.
void LogBattleAnalytics::TrackStageLoading(int32_t stageId, const std::string& step, int64_t time) {
    print_("analytics: Stage_loading_" + step + Ints({stageId}) + " (" + std::to_string(time) + " ms)");
}
void LogBattleAnalytics::TrackWithTime(const std::string& key, int64_t time) {
    print_("analytics: " + key + " (" + std::to_string(time) + " ms)");
}

// ---- the settlement ----

Settlement Settlement::Of(IBattleData& data, const BattleData* full, bool isVictory,
                          int32_t appointedStageId) {
    using Veltrane::Data::ItemType;
    Settlement s;
    s.victory = isVictory;
    s.stageId = appointedStageId > 0 ? appointedStageId : data.currStageId();
    s.wavesReached = data.currWaveIndex() + 1;
    s.experience = data.ItemCount(ItemType::Exp);
    if (full != nullptr) {
        s.failedReason = static_cast<int32_t>(full->failedReason);
        s.waveTotals = full->waveTotals;
        s.level = full->currLevel();
    }
    for (const auto& [key, bundle] : data.battleIDBDic()) {
        const auto type = static_cast<ItemType>(bundle.itemType);
        if (bundle.equipId != 0) {
            s.equipment.push_back(std::to_string(bundle.equipId) + " lv " + std::to_string(bundle.equipLv) +
                                  " gr " + std::to_string(bundle.equipGr) + " x" +
                                  std::to_string(bundle.equipCount));
        } else if (bundle.gemId != 0) {
            s.gems.push_back(std::to_string(bundle.gemId) + " x" + std::to_string(bundle.gemCount));
        } else {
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
std::string Joined(const std::vector<std::string>& parts) {
    if (parts.empty()) return "none";
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}
const char* ReasonName(int32_t reason) {
    switch (reason) {
        case 1:
            return "player died";
        case 2:
            return "out of the time limit";
        case 3:
            return "forced exit";
        default:
            return "unknown";
    }
}
}  // namespace

std::vector<std::string> Settlement::Lines() const {
    std::vector<std::string> lines;
    lines.push_back("settlement: stage " + std::to_string(stageId) + " " +
                    (victory ? std::string("won") : std::string("lost (") + ReasonName(failedReason) + ")"));
    // An endless stage has no wave total: its battle goes on until the fighter falls.
    const std::string total =
        waveTotals > 0 ? " of " + std::to_string(waveTotals) : std::string(" (endless)");
    lines.push_back("settlement: waves " + std::to_string(wavesReached) + total + ", level " +
                    std::to_string(level) + ", experience " + std::to_string(experience));
    lines.push_back("settlement: items " + Joined(items));
    lines.push_back("settlement: equipment " + Joined(equipment));
    lines.push_back("settlement: gems " + Joined(gems));
    return lines;
}

void SettlementRecorder::SettleBattle(IBattleData& battleData, bool isVictory, int32_t appointedStageId) {
    settlement_ = Settlement::Of(battleData, battle, isVictory, appointedStageId);
    inner_->SettleBattle(battleData, isVictory, appointedStageId);
}

}  // namespace arclane
