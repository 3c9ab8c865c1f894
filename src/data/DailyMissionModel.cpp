/*
 * Turns game events into daily-mission progress and decides what the player can collect. An event
 * method walks the configured missions, picks those of its type and writes raised counts back
 * through modelProxy, then marks the daily-mission data as changed. Collecting a mission's points
 * sets its isGeted flag; the medal numbers of flagged missions add up to the total that unlocks
 * the reward chests. Init must run before the other methods, since they use the injected models
 * without a null check.
 */
#include "data/DailyMissionModel.h"

#include <any>
#include <string>

#include "config/DailyMissionConfig.h"
#include "data/CommonModel.h"
#include "data/DataSeams.h"
#include "data/IModelProxy.h"
#include "data/ModelData.h"
#include "data/ModelSeams.h"
#include "data/ProductModel.h"
#include "foundation/GameContext.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/NotificationEvents.h"
#include "foundation/QVMessage.h"

void DailyMissionModel::DeclareInjection(InjectionTable<DailyMissionModel>& t) {
    t.Inject<IModelProxy>("modelProxy", &DailyMissionModel::modelProxy);
    t.Inject<Veltrane::Data::DailyMissionConfig>("config", &DailyMissionModel::config);
    t.Inject<ProductModel>("productModel", &DailyMissionModel::productModel);
    t.Inject<CommonModel>("commonModel", &DailyMissionModel::commonModel);
}

// The hub is passed in by the caller because modelData is not in the injection table.
void DailyMissionModel::Init(std::shared_ptr<ModelData> hub) {
    GameContext::Resolve(this);
    modelData = std::move(hub);
}

// The badge is refreshed only when a game controller is registered; the mark is set either way.
void DailyMissionModel::BadgeAndMark() {
    if (auto controller = FindSeam<IGameController>())
        controller->OnViewBadgeStageChanged(Veltrane::BattleCore::ViewBadgeFlag::DailyMission);
    commonModel->MarkMinorDataChange(RmtUserData::TypeFlag::DAILY_MISSION);
}

int32_t DailyMissionModel::CountOf(int32_t missionId) const {
    auto record = PrstDataUtil::GetRecord(modelProxy->GetDailyMissionRecords(), missionId);
    return record ? record->curCount : 0;
}

bool DailyMissionModel::IsGeted(int32_t missionId) const {
    auto record = PrstDataUtil::GetRecord(modelProxy->GetDailyMissionRecords(), missionId);
    return record && record->isGeted;
}

void DailyMissionModel::DailyMissionLoginGame() {
    for (const auto& [id, def] : config->dailyMissionDic) {
        if (def->missionType != kLogin) continue;
        const auto record = modelProxy->GetDailyMissionRecord(id);
        // A login counts once: a mission already above 0 is skipped until its record is cleared,
        // and then neither badge nor mark is touched.
        if (record.curCount > 0) continue;
        modelProxy->SetDailyMissionRecord(id, record.curCount + 1, record.isGeted);
        BadgeAndMark();
    }
}

// missionParameter1 names the unit to destroy. With {7: 3} reported, a mission for unit 7 standing
// at 10 goes to 13, and missions for units not in the map keep their count.
void DailyMissionModel::DailyMissionShootDown(const std::map<int32_t, int32_t>& shootDownDic) {
    for (const auto& [id, def] : config->dailyMissionDic) {
        if (def->missionType != kShootDown) continue;
        auto hit = shootDownDic.find(def->missionParameter1);
        if (hit == shootDownDic.end()) continue;
        const auto record = modelProxy->GetDailyMissionRecord(id);
        modelProxy->SetDailyMissionRecord(id, record.curCount + hit->second, record.isGeted);
    }
    // Any non-empty report sets the mark, even if no mission matched; the badge is not refreshed
    // here.
    if (!shootDownDic.empty()) commonModel->MarkMinorDataChange(RmtUserData::TypeFlag::DAILY_MISSION);
}

void DailyMissionModel::DailyMissionOpenChest(int32_t chestId) {
    for (const auto& [id, def] : config->dailyMissionDic) {
        if (def->missionType != kOpenChest || def->missionParameter1 != chestId) continue;
        const auto record = modelProxy->GetDailyMissionRecord(id);
        modelProxy->SetDailyMissionRecord(id, record.curCount + 1, record.isGeted);
    }
    // Runs once after the loop, whether or not a mission matched this chest.
    BadgeAndMark();
}

void DailyMissionModel::CountEveryMissionOfType(int32_t type) {
    for (const auto& [id, def] : config->dailyMissionDic) {
        if (def->missionType != type) continue;
        const auto record = modelProxy->GetDailyMissionRecord(id);
        modelProxy->SetDailyMissionRecord(id, record.curCount + 1, record.isGeted);
    }
    BadgeAndMark();
}

void DailyMissionModel::DailyMissionUpgradeEquip(int32_t /*equipCompId*/) {
    CountEveryMissionOfType(kUpgradeEquip);
}
void DailyMissionModel::DailyMissionWatchAdVideo() { CountEveryMissionOfType(kWatchAdVideo); }

// Recomputed from the records on each call, which also refreshes dailyMissionPoint; that field may
// be out of date between calls. Collected missions worth 10 and 20 give 30, however many others
// are complete but uncollected.
int32_t DailyMissionModel::GetTotalGetedDailyMissionPoint() {
    int32_t points = 0;
    for (const auto& [id, def] : config->dailyMissionDic)
        if (IsGeted(id)) points += def->medalNumber;
    dailyMissionPoint = points;
    return points;
}

// Sums all configured missions, collected or not, which is the highest total the player can reach.
int32_t DailyMissionModel::GetAllOfDailyMissionRewardPoint() const {
    int32_t points = 0;
    for (const auto& [id, def] : config->dailyMissionDic) points += def->medalNumber;
    return points;
}

// Keeps the count and sets only the flag. Whether the mission is complete is not tested here, so
// the caller decides that. The record is written before the broadcast, so a listener that
// recomputes the total already sees these points.
void DailyMissionModel::GetDailyMissionPoint(int32_t missionId) {
    const auto record = modelProxy->GetDailyMissionRecord(missionId);
    modelProxy->SetDailyMissionRecord(missionId, record.curCount, true);
    MessageDispatcher::Broadcast(QVMessage::DailyMission::OnDailyMissionPointGeted, TransArg(missionId));
    BadgeAndMark();
}

void DailyMissionModel::GetDailyMissionReward(int32_t rewardId) {
    const auto reward = config->GetDailyMissionReward(rewardId);
    modelProxy->SetDailyMissionRewardRecord(rewardId, true);
    // An unknown reward id sends chest 0. The receiver has to cast each value to the exact type
    // stored here, such as bool for byRv and int for continuousCount, because std::any does not
    // convert.
    std::map<std::string, std::any> open{{"chestId", std::any(reward ? reward->chestID : 0)},
                                         {"byRv", std::any(false)},
                                         {"continuousCount", std::any(0)}};
    MessageDispatcher::SendWithChannel(std::string(QVMessage::Receiver::ProductController),
                                       QVMessage::ProductController::OpenChest, std::any(std::move(open)));
    BadgeAndMark();
}

// Rewards are tested first, then missions. With 40 points, a reward needing 30 counts if it is
// uncollected and its chest has at least one opening left; one needing 50 does not.
bool DailyMissionModel::HasCanGetPointOrReward() {
    const int32_t points = GetTotalGetedDailyMissionPoint();
    for (const auto& [id, reward] : config->dailyRewardDic) {
        if (reward->medalNumber > points) continue;
        auto record = PrstDataUtil::GetRecord(modelData->DailyMissionRewardRecords(), id);
        if (record && record->isGeted) continue;
        if (productModel->GetOpenChestRecord(reward->chestID).remainCount >= 1) return true;
    }
    // missionaPrameter2 is the target count: an uncollected mission at 5 of 5 is enough for true.
    for (const auto& [id, def] : config->dailyMissionDic)
        if (!IsGeted(id) && CountOf(id) >= def->missionaPrameter2) return true;
    return false;
}

void DailyMissionModel::ClearDailyMissionRecord() { modelData->ClearAllDailyMissionRecords(); }
void DailyMissionModel::ClearDailyMissionRewardRecord() { modelData->ClearAllDailyMissionRewardRecord(); }

// Clears progress and collected rewards together, then stores the current local day number with
// them. It sets no change mark and refreshes no badge itself.
void DailyMissionModel::CleanDailyMissionData() {
    ClearDailyMissionRecord();
    ClearDailyMissionRewardRecord();
    modelProxy->SetDailyMissionDayTime(CurrentAppData().DateZeroToNowDays());
}
