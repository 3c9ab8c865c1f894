/*
 * Writes each battle analytics event as one line of text, hands the same event on unchanged, and
 * answers which pilot is in use. The tracking methods share two steps: the line is printed first,
 * then the event goes to the next receiver if one was given, so the log is complete without a
 * receiver. The pilot lookup is independent of the analytics and reads the game context on each
 * call.
 */
#include "main/StageStandIns.h"

#include <cstdio>

#include "foundation/GameContext.h"

namespace arclane {

// ---- analytics ----

namespace {
// A space goes before each number, so the result can follow an event's name directly: {12, 1, 0}
// gives " 12 1 0" and an empty list gives "".
std::string Ints(std::initializer_list<int64_t> values) {
    std::string out;
    for (int64_t v : values) out += " " + std::to_string(v);
    return out;
}
}  // namespace

void LogBattleAnalytics::TrackBattlePassWave(int32_t wave) {
    print_("analytics: BattlePassWave" + Ints({wave}));
    if (next_) next_->TrackBattlePassWave(wave);
}
void LogBattleAnalytics::TrackStageBegin(int32_t stageId) {
    print_("analytics: StageBegin" + Ints({stageId}));
    if (next_) next_->TrackStageBegin(stageId);
}
void LogBattleAnalytics::TrackStageFinish(int32_t stageId, bool isCompleted, int32_t reason) {
    // The flag is written as 1 or 0: stage 7 completed with reason 2 prints "analytics:
    // StageFinish 7 1 2".
    print_("analytics: StageFinish" + Ints({stageId, isCompleted ? 1 : 0, reason}));
    if (next_) next_->TrackStageFinish(stageId, isCompleted, reason);
}
void LogBattleAnalytics::TrackStageHeightestWave() {
    print_("analytics: StageHeightestWave");
    if (next_) next_->TrackStageHeightestWave();
}
void LogBattleAnalytics::TrackWaveComplete(int32_t stageId, int32_t waveNum) {
    print_("analytics: WaveComplete" + Ints({stageId, waveNum}));
    if (next_) next_->TrackWaveComplete(stageId, waveNum);
}
void LogBattleAnalytics::TrackBattleEventSelect(int32_t stageId, int32_t waveIndex, bool isEnter) {
    print_("analytics: BattleEventSelect" + Ints({stageId, waveIndex, isEnter ? 1 : 0}));
    if (next_) next_->TrackBattleEventSelect(stageId, waveIndex, isEnter);
}
void LogBattleAnalytics::TrackRevive(int32_t stageId) {
    print_("analytics: Revive" + Ints({stageId}));
    if (next_) next_->TrackRevive(stageId);
}
void LogBattleAnalytics::TrackDiamondCost(int32_t point, int32_t count, const std::string& extraData) {
    print_("analytics: DiamondCost" + Ints({point, count}) + " " + extraData);
    if (next_) next_->TrackDiamondCost(point, count, extraData);
}
void LogBattleAnalytics::TrackGuideStagePassed(int32_t stageId) {
    print_("analytics: GuideStagePassed" + Ints({stageId}));
    if (next_) next_->TrackGuideStagePassed(stageId);
}
void LogBattleAnalytics::TrackSweepActivity(int32_t activityId, int32_t levelId) {
    print_("analytics: SweepActivity" + Ints({activityId, levelId}));
    if (next_) next_->TrackSweepActivity(activityId, levelId);
}
// The loading times are the machine's, so they are logged apart from the battle's own lines.
void LogBattleAnalytics::TrackStageLoading(int32_t stageId, const std::string& step, int64_t time) {
    // The step is part of the event's name, so no space precedes it: step "map" of stage 3 after
    // 40 ms prints "analytics: Stage_loading_map 3 (40 ms)".
    print_("analytics: Stage_loading_" + step + Ints({stageId}) + " (" + std::to_string(time) + " ms)");
    if (next_) next_->TrackStageLoading(stageId, step, time);
}
void LogBattleAnalytics::TrackWithTime(const std::string& key, int64_t time) {
    print_("analytics: " + key + " (" + std::to_string(time) + " ms)");
    if (next_) next_->TrackWithTime(key, time);
}

// ---- the pilot seam ----

int32_t ActorModelStandIn::GetUsedActorId() {
    // Registration is tested before the model is retrieved, so a context without a pilot model
    // ends in the fallback id 1.
    auto pilots =
        GameContext::Main().Contains<IActorModel>() ? GameContext::Retrieve<IActorModel>() : nullptr;
    return pilots ? pilots->GetUsedActorId() : 1;
}

}  // namespace arclane
