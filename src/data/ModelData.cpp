/*
 * Holds the rules for the player's stored records: it fetches them, fills in a new player's
 * values, changes them and derives locks and rewards from them. Preinit takes the three early
 * records; Init then resolves the tables, takes the other records and repairs or creates default
 * data. After that, setters change a record in memory and usually save it at once, while the
 * helpers that do not save leave it to their caller. Progress questions go to BattleModel, with
 * StageConfig translating between stage positions and ids.
 */
#include "data/ModelData.h"

#include <algorithm>

#include "config/BaseConfig.h"
#include "config/EquipConfig.h"
#include "config/EquipExtensions.h"
#include "config/FighterConfig.h"
#include "config/GameConst.h"
#include "config/GemConfig.h"
#include "config/OpenChestConfig.h"
#include "config/StageConfig.h"
#include "data/BattleModel.h"
#include "data/DataSeams.h"
#include "data/DataStorage.h"
#include "data/ProductModel.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/OrderedMap.h"
#include "engine/text/Format.h"
#include "foundation/GameContext.h"

using PrstData::ActivityRecord;
using Veltrane::Data::OpenChestId;

namespace {

int32_t Id(OpenChestId id) { return static_cast<int32_t>(id); }
}  // namespace

// Ties each member to the type it is looked up by; GameContext::Resolve in Init uses this table to
// fill the pointers. A new dependency needs an entry here as well as the member.
void ModelData::DeclareInjection(InjectionTable<ModelData>& t) {
    t.Inject<Veltrane::Data::OpenChestConfig>("openChestConfig", &ModelData::openChestConfig);
    t.Inject<Veltrane::Data::FighterConfig>("fighterConfig", &ModelData::fighterConfig);
    t.Inject<Veltrane::Data::EquipConfig>("equipConfig", &ModelData::equipConfig);
    t.Inject<StageConfig>("stageConfig", &ModelData::stageConfig);
    t.Inject<ActivityConfig>("activityConfig", &ModelData::activityConfig);
    t.Inject<BaseConfig>("baseConfig", &ModelData::baseConfig);
    t.Inject<QVConfig::GemConfig>("gemConfig", &ModelData::gemConfig);
    t.Inject<ProductModel>("productModel", &ModelData::productModel);
    t.Inject<BattleModel>("battleModel", &ModelData::battleModel);
    t.Inject<IEquipSuitConfig>("suitConfig", &ModelData::suitConfig);
}

void ModelData::Preinit() {
    // LocalPrstData's early phase makes exactly these three records. The others are not fetched
    // until Init, so a method that uses the stage, equipment, settings or gem record must not run
    // between the two calls.
    corePrstData = GetRecordPart<PrstData::CorePrstData>(PrstDataKey::CORE);
    runningPrstData = GetRecordPart<PrstData::RunningPrstData>(PrstDataKey::RUNNING);
    trackUserPrstData = GetRecordPart<PrstData::TrackUserPrstData>(PrstDataKey::TRACKUSER);
}

void ModelData::Init() {
    // Has to come first: the default data below reads the stage, chest, equipment and gem tables.
    GameContext::Resolve(this);
    equipPrstData = GetRecordPart<PrstData::EquipPrstData>(PrstDataKey::EQUIP);
    talentPrstData = GetRecordPart<PrstData::TalentPrstData>(PrstDataKey::TALENT);
    stagePrstData = GetRecordPart<PrstData::StagePrstData>(PrstDataKey::STAGE);
    userPropPrstData = GetRecordPart<PrstData::UserPropertyPrstData>(PrstDataKey::USERPROPERTY);
    battlingPrstData = GetRecordPart<PrstData::BattlingPrstData>(PrstDataKey::BATTLING);
    infBattlingPrstData = GetRecordPart<PrstData::InfBattlingPrstData>(PrstDataKey::INFBATTLING);
    usersettingPrstData = GetRecordPart<PrstData::UserSettingPrstData>(PrstDataKey::USERSETTING);
    offlinePrstData = GetRecordPart<PrstData::OfflinePrstData>(PrstDataKey::OFFLINE);
    gemPrstData = GetRecordPart<PrstData::GemPrstData>(PrstDataKey::GEM);
    // Runs last because it works on the core, stage, equipment, running and gem records fetched by
    // then.
    InitDefaultData();
}

void ModelData::SaveAll() {
    // The track-user, talent, user property, infinite-battle and offline records are not part of
    // this; a change to one of them needs its own Save.
    corePrstData->Save();
    stagePrstData->Save();
    equipPrstData->Save();
    runningPrstData->Save();
    battlingPrstData->Save();
    usersettingPrstData->Save();
    gemPrstData->SaveData();
}

// ---- default data ----

void ModelData::InitDefaultData() {
    // InitNewUser sets the mark to 0, so later starts take the other branch. There a failed read
    // of the equipment record counts as a loss, which for a new player would be normal.
    if (corePrstData->isNewUser >= 1) {
        InitNewUser();
    } else if (!equipPrstData->ReadFromStore()) {
        // The equipment record was lost (damaged and kept aside, or removed): without it the fighter
        // would fly with nothing worn, so it starts again as a new player's.
        engine::Debug::LogWarning("The equipment record starts again with the starting equipment worn.");
        GiveStartingEquipment();
        equipPrstData->Save();
    }
    // These two repairs find nothing to do after InitNewUser. They serve a stored record without a
    // fighter: an id of 0 or below becomes the default one, and an empty list gets that fighter at
    // level 1.
    if (corePrstData->fighterId <= 0) corePrstData->fighterId = GameConst::DEFAULT_FIGHTER;
    if (corePrstData->fighterRecords.empty()) AppendDefaultFighter();
    corePrstData->Save();
    // Comes after the starting equipment may have been added, so those pieces are covered too.
    SetOwnedDefinitions();
    MigrateOldFreeChests();
}

void ModelData::AppendDefaultFighter() {
    // The record is appended without a save; both callers save the core record afterwards.
    PrstData::FighterRecord record;
    record.id = GameConst::DEFAULT_FIGHTER;
    record.level = 1;
    record.star = 0;
    record.starProgress = 0.0f;
    corePrstData->fighterRecords.push_back(record);
}

void ModelData::InitNewUser() {
    // Kept on this object, because the stored mark drops to 0 just below; the rest of the session
    // can still tell that the player is new.
    _isLocalNewUser = true;
    PrstData::CorePrstData& core = *corePrstData;
    // The cleared mark reaches the store with SaveAll at the end, so a start that stops before
    // that goes through the setup again.
    core.isNewUser = 0;
    core.currLevel = 1;
    core.guideId = -1;
    core.stageRewardId = 1;
    // The first stages come from the table, so the selection names stages that the loaded table
    // has.
    stagePrstData->selectedStageID = stageConfig->GetFirstStageId();
    stagePrstData->selectedEliteStageID = stageConfig->GetFirstEliteStageId();
    // The starting amounts are appended, not merged, which relies on a new player's list being
    // empty.
    core.itemBundles.emplace_back(static_cast<int32_t>(Veltrane::Data::ItemType::Star),
                                  GameConst::START_INIT_COUNT);
    core.itemBundles.emplace_back(static_cast<int32_t>(Veltrane::Data::ItemType::Diamond),
                                  GameConst::DIAMOND_INIT_COUNT);
    core.itemBundles.emplace_back(static_cast<int32_t>(Veltrane::Data::ItemType::Energy),
                                  GameConst::ENERGY_INIT_COUNT);
    core.fighterId = GameConst::DEFAULT_FIGHTER;
    AppendDefaultFighter();
    GiveStartingEquipment();

    // A content gap must not stop the first start: without a chest-3 row the chest record waits for the
    // server's chest infos.
    if (auto chest = openChestConfig->GetOpenChestDef(OpenChestId::FreeHighEquip)) {
        // The device's own clock, as the chest records of a player who never logged in are kept.
        const auto deviceNow = static_cast<int32_t>(engine::Clock::Current().UtcNowMilliseconds() / 1000);
        // The record starts with the full daily count from the table.
        UpsertChestRecord(*runningPrstData, Id(OpenChestId::FreeHighEquip), chest->dailyCount, deviceNow);
    } else {
        engine::Debug::LogError("The chest table has no chest 3; the new player gets no chest-3 record.");
    }
    // One reading of the game clock serves both fields, so the offline reward period and the
    // registration start at the same second.
    const int32_t now = CurrentAppData().NowUtcSec();
    runningPrstData->lastRefreshOfflineRewardTime = now;
    runningPrstData->userRegistTime = now;
    SaveAll();
}

void ModelData::GiveStartingEquipment() {
    // Two parallel lists: entry i of one is the component, entry i of the other the id of the
    // piece. With 6 components and 4 ids, four pieces are given and the log reports 2 missing.
    const auto& comps = GameConst::DEFAULT_EQUIP;
    const auto& ids = GameConst::DEFAULT_EQUIP_IDS;
    for (size_t i = 0; i < comps.size(); ++i) {
        if (i >= ids.size()) {
            engine::Debug::LogError("The base row names fewer equipment ids than starting equipment; " +
                                    std::to_string(comps.size() - i) + " pieces are not given.");
            break;
        }
        RowForms::CompEntity piece(ids[i], comps[i], 1, 1);
        try {
            // The definition is attached before the piece is stored or its place is asked for. If
            // the table lacks the component, the exception skips the piece whole, so it is neither
            // owned nor worn.
            Veltrane::Data::EquipExtensions::SetCompDef(piece, *equipConfig, suitConfig.get());
        } catch (const engine::KeyNotFoundException&) {
            engine::Debug::LogError("Starting equipment " + std::to_string(comps[i]) +
                                    " has no component definition; it is not given.");
            continue;
        }
        equipPrstData->ownedComps.push_back(piece);
        // Worn equipment is kept as a pair of place id and piece id that refers to the owned list.
        // A piece that fits no place stays owned but is not worn.
        if (auto place = equipConfig->GetCanEquippedPlace(piece))
            equipPrstData->usedComps.emplace_back(static_cast<int32_t>(place->id), piece.id);
    }
}

void ModelData::SetOwnedDefinitions() {
    // By reference, so the definition lands in the stored piece and not in a copy.
    for (RowForms::CompEntity& piece : equipPrstData->ownedComps) {
        try {
            Veltrane::Data::EquipExtensions::SetCompDef(piece, *equipConfig, suitConfig.get());
        } catch (const engine::KeyNotFoundException&) {
            // Kept as stored: a later table may know it again.
            engine::Debug::LogError("Owned equipment " + std::to_string(piece.id) + " names component " +
                                    std::to_string(piece.compId) + ", which the equipment table lacks.");
        }
    }
    gemPrstData->SetDefOfGemEntities(*gemConfig);
}

void ModelData::UpsertChestRecord(PrstData::RunningPrstData& running, int32_t chestId, int32_t remainCount,
                                  int32_t openTime) {
    // Changes the list in memory and does not save; both callers save the running record
    // afterwards.
    PrstData::OpenChestRecord record;
    record.chestId = chestId;
    record.remainCount = remainCount;
    record.openTime = openTime;
    PrstDataUtil::SetRecord(running.openChestRecords, record);
}

void ModelData::MigrateOldFreeChests() {
    PrstData::RunningPrstData& r = *runningPrstData;
    // The old fields double as the mark that a migration is due. They are set to 0 at the end, so
    // later starts return here and do not overwrite newer chest records.
    if (r.freeEquipBoxCount == 0 && r.lastFreeEquipTime <= 0 && r.remainFreeHighEquipTime <= 0) return;
    // Chest 1 keeps its boxes left and its last opening; chest 3's cooldown ends when the old remaining
    // time would have.
    UpsertChestRecord(r, Id(OpenChestId::FreeLowEquip), r.freeEquipBoxCount, r.lastFreeEquipTime);
    int32_t highOpenTime = 0;
    if (r.remainFreeHighEquipTime > 0) {
        const auto chest = openChestConfig->GetOpenChestDef(OpenChestId::FreeHighEquip);
        const int32_t openCD = chest ? chest->openCD : 0;
        // Example: at second 100000 with 600 seconds left and a cooldown of 3600, the opening time
        // becomes 97000. Adding the cooldown gives 100600, which is now plus 600. Without a chest
        // row the cooldown counts as 0 and the opening time itself is 100600.
        highOpenTime = CurrentAppData().NowUtcSec() + r.remainFreeHighEquipTime - openCD;
    }
    UpsertChestRecord(r, Id(OpenChestId::FreeHighEquip), -1, highOpenTime);
    // Cleared before the one Save, so the new chest records and the emptied old fields are stored
    // together.
    r.freeEquipBoxCount = 0;
    r.lastFreeEquipTime = 0;
    r.remainFreeHighEquipTime = 0;
    r.Save();
}

// ---- values ----

void ModelData::SetSelectedStageID(int32_t v) {
    // The setters from here on change one field and save its record right away, so callers need no
    // save of their own.
    stagePrstData->selectedStageID = v;
    stagePrstData->Save();
}
void ModelData::SetSelectedEliteStageID(int32_t v) {
    stagePrstData->selectedEliteStageID = v;
    stagePrstData->Save();
}
void ModelData::SetStageRewardId(int32_t v) {
    corePrstData->stageRewardId = v;
    corePrstData->Save();
}
void ModelData::SetShowRewardAdCountOneDay(int32_t v) {
    // This record is not covered by SaveAll, so the save here is what keeps the value.
    trackUserPrstData->showRewardAdCountOneDay = v;
    trackUserPrstData->Save();
}
void ModelData::SetIsEquipLocked(bool v) {
    // Unlocking goes one way: a request to lock again is ignored, so equipment once opened stays
    // open.
    if (v) return;
    SetRunning(runningPrstData->isEquipLocked, false);
}
void ModelData::SetLevelMode(RowForms::StageMode v) { SetRunning(runningPrstData->levelMode, v); }
void ModelData::SetDailyOpenWinRecord(std::vector<PrstData::DailyOpenWinRecord> v) {
    SetRunning(runningPrstData->dailyOpenWinRecord, std::move(v));
}
void ModelData::SetMusicOn(bool v) {
    usersettingPrstData->musicOn = v;
    usersettingPrstData->Save();
}
void ModelData::SetSoundOn(bool v) {
    usersettingPrstData->soundOn = v;
    usersettingPrstData->Save();
}
void ModelData::SetShakeOn(bool v) {
    usersettingPrstData->shakeOn = v;
    usersettingPrstData->Save();
}
void ModelData::SetShowDmgOn(bool v) {
    usersettingPrstData->showDmgOn = v;
    usersettingPrstData->Save();
}

// ---- record lists ----

namespace {
// The first record with the id, appended from `fresh` and saved when there is none.
template <class T>
T GetOrAppend(std::vector<T>& list, const T& fresh, PrstData::RunningPrstData& running) {
    // The result is a copy in both cases, so editing it does not change the list; the matching
    // setter does that. T must offer GetId, and `fresh` must already carry the wanted id. Finding
    // a record costs no save, appending one does.
    if (auto found = PrstDataUtil::GetRecord(list, fresh.GetId())) return *found;
    list.push_back(fresh);
    running.Save();
    return fresh;
}
}  // namespace

PrstData::DailyMissionRecord ModelData::GetDailyMissionRecord(int32_t id) {
    // The blank record supplies both the id to search for and the default values for a mission
    // seen for the first time.
    PrstData::DailyMissionRecord fresh;
    fresh.dailyMissionId = id;
    return GetOrAppend(runningPrstData->dailyMissionRecords, fresh, *runningPrstData);
}
void ModelData::SetDailyMissionRecord(int32_t id, int32_t count, bool isGeted) {
    PrstData::DailyMissionRecord record;
    // Builds the whole record anew, so count and flag both take the given values; neither is
    // merged with what was stored.
    record.dailyMissionId = id;
    record.curCount = count;
    record.isGeted = isGeted;
    PrstDataUtil::SetRecord(runningPrstData->dailyMissionRecords, record);
    runningPrstData->Save();
}
void ModelData::ClearAllDailyMissionRecords() {
    runningPrstData->dailyMissionRecords.clear();
    runningPrstData->Save();
}
PrstData::DailyMissionRewardRecord ModelData::GetDailyMissionRewardRecord(int32_t id) {
    PrstData::DailyMissionRewardRecord fresh;
    fresh.dailyMissionRewardId = id;
    return GetOrAppend(runningPrstData->dailyMissionRewardRecords, fresh, *runningPrstData);
}
void ModelData::SetDailyMissionRewardRecord(int32_t id, bool isGeted) {
    PrstData::DailyMissionRewardRecord record;
    record.dailyMissionRewardId = id;
    record.isGeted = isGeted;
    PrstDataUtil::SetRecord(runningPrstData->dailyMissionRewardRecords, record);
    runningPrstData->Save();
}
void ModelData::ClearAllDailyMissionRewardRecord() {
    runningPrstData->dailyMissionRewardRecords.clear();
    runningPrstData->Save();
}

PrstData::FirebaseCustomEventRecord ModelData::GetFirebaseCustomEventRecord(int32_t id) {
    PrstData::FirebaseCustomEventRecord fresh;
    fresh.id = id;
    return GetOrAppend(runningPrstData->firebaseCustomEventRecords, fresh, *runningPrstData);
}
void ModelData::SetFirebaseCustomEventRecord(int32_t id, bool sended) {
    PrstData::FirebaseCustomEventRecord record;
    record.id = id;
    record.sended = sended;
    PrstDataUtil::SetRecord(runningPrstData->firebaseCustomEventRecords, record);
    runningPrstData->Save();
}

std::optional<ActivityRecord> ModelData::GetActivityRecord(int32_t id) const {
    // Unlike the mission getters this adds nothing for an unknown id; the caller gets an empty
    // optional and decides what a missing record means.
    return PrstDataUtil::GetRecord(runningPrstData->activityRecords, id);
}
ActivityRecord& ModelData::ActivityRecordFor(int32_t id) {
    // Returns a reference into the list, so the setters can change one field and leave the others
    // as they are. Use it before another record is appended, since a growing vector may move its
    // elements. A record made here is not saved until the calling setter does so.
    if (ActivityRecord* found = PrstDataUtil::GetClassRecord(runningPrstData->activityRecords, id))
        return *found;
    ActivityRecord fresh;
    fresh.activityId = id;
    runningPrstData->activityRecords.push_back(fresh);
    return runningPrstData->activityRecords.back();
}
void ModelData::SetActivityPurchasedCount(int32_t id, int32_t purchasedCount) {
    ActivityRecordFor(id).purchasedCount = purchasedCount;
    runningPrstData->Save();
}
void ModelData::SetActivityRecord(int32_t id, int32_t enterCount, int32_t enterTime) {
    // One lookup and one save cover both fields.
    ActivityRecord& record = ActivityRecordFor(id);
    record.enterCount = enterCount;
    record.lastEnterTime = enterTime;
    runningPrstData->Save();
}
void ModelData::SetActivityEnterCount(int32_t id, int32_t enterCount) {
    ActivityRecordFor(id).enterCount = enterCount;
    runningPrstData->Save();
}
void ModelData::SetActivityLastOpenTime(int32_t id, int32_t openTime) {
    ActivityRecordFor(id).lastOpenTime = openTime;
    runningPrstData->Save();
}
void ModelData::SetActivitySelectedLevel(int32_t id, int32_t selLevelId) {
    ActivityRecordFor(id).selLevelId = selLevelId;
    runningPrstData->Save();
}
void ModelData::SetActivityCompleteCount(int32_t id) {
    // Adds to the stored count, so a first completion makes the record and gives 1.
    ActivityRecordFor(id).completeCount += 1;
    runningPrstData->Save();
}
void ModelData::ClearAllActivityRecords() {
    runningPrstData->activityRecords.clear();
    runningPrstData->Save();
}
void ModelData::AddActivityRecord(const ActivityRecord& record) {
    // Appends without looking for the id, unlike ActivityRecordFor, so the caller has to know that
    // the activity has no record yet.
    runningPrstData->activityRecords.push_back(record);
    runningPrstData->Save();
}

void ModelData::SyncStoreItemRecord(const std::vector<PrstData::StoreItemRecord>* records) {
    // A null pointer leaves the list empty. `records` must not point at the stored list itself, as
    // that is cleared before the copy. Saving is left to the caller.
    runningPrstData->storeItemRecords.clear();
    if (records != nullptr) runningPrstData->storeItemRecords = *records;
}

bool ModelData::GetSevenDaysLoginRecord(PrstData::SevenDaysLoginRecord& record) {
    PrstData::SevenDaysLoginRecord& stored = runningPrstData->sevenDaysLoginRecord;
    bool created = false;
    // An empty list marks a record that was never set up. It gets seven zero entries, one for each
    // day, and starts on day 1. The new record stays in memory here; SetSevenDaysLoginRecord is
    // what saves it.
    if (stored.claimedRewards.empty()) {
        stored.claimedRewards.assign(7, 0);
        stored.currentDay = 1;
        created = true;
    }
    record = stored;
    return created;
}
void ModelData::SetSevenDaysLoginRecord(PrstData::SevenDaysLoginRecord record) {
    // Days count from 1, so 0 or a negative day is logged and stored as 1.
    if (record.currentDay <= 0) {
        engine::Debug::LogError("7days record error:\u3000record.currentDay = " +
                                std::to_string(record.currentDay));
        record.currentDay = 1;
    }
    runningPrstData->sevenDaysLoginRecord = std::move(record);
    runningPrstData->Save();
}

bool ModelData::IsTheLevelButtonPlayedAnim(int32_t stageId) const {
    auto found = PrstDataUtil::GetRecord(runningPrstData->hiddenLevelBtnAnimPlayerRecords, stageId);
    // A stage without a record counts as not yet played.
    return found && found->isPlayedAnim;
}
void ModelData::SetHiddenLevelBtnAnimRecord(int32_t stageId) {
    auto& list = runningPrstData->hiddenLevelBtnAnimPlayerRecords;
    // A stage already listed is left as it is, without another save.
    if (PrstDataUtil::RecordIndexOf(list, stageId) >= 0) return;
    PrstData::HiddenLevelBtnAnimPlayerRecord record;
    record.stageId = stageId;
    record.isPlayedAnim = true;
    list.push_back(record);
    runningPrstData->Save();
}
void ModelData::RecordTodayPoppedView(const std::string& name) {
    auto& views = runningPrstData->todayPoppedViews;
    // A view name is listed once however often it pops up; the save below runs either way.
    if (std::find(views.begin(), views.end(), name) == views.end()) views.push_back(name);
    runningPrstData->Save();
}
bool ModelData::IsPoppedViewToday(const std::string& name) const {
    const auto& views = runningPrstData->todayPoppedViews;
    return std::find(views.begin(), views.end(), name) != views.end();
}
// Clears the list in memory; the store follows with the next save of the running record.
void ModelData::ResetTodayPoppedViewRecord() { runningPrstData->todayPoppedViews.clear(); }
void ModelData::ConsumeHiddenLevelEnterCount() {
    // Stops at zero, so the count does not turn negative.
    if (RemainHiddenLevelEnterCount() > 0) SetRemainHiddenLevelEnterCount(RemainHiddenLevelEnterCount() - 1);
}

// ---- activities ----

void ModelData::UpdateActivitiesState(int32_t id, engine::DateTime openTime, engine::DateTime closeTime,
                                      bool inOpenTime, bool newActivityOpen) {
    // Both flags are needed. A further report of the same opening leaves the counts alone, and a
    // window that is not open yet does not reset them early.
    if (inOpenTime && newActivityOpen) {
        // The window is worked out on the game clock's local time, whose offset is fixed (no daylight
        // saving): it goes back to UTC with that offset, so the next reading of the record gives the same
        // opening and the window is not taken as new again.
        IAppData& clock = CurrentAppData();
        // Example: with a local clock 28800 seconds ahead of UTC, a local opening at 1700028800 is
        // stored as 1700000000.
        const auto utcOpen = static_cast<int32_t>(openTime.ToUnixTimeSeconds() -
                                                  (int64_t{clock.NowLocalSec()} - clock.NowUtcSec()));
        SetActivityLastOpenTime(id, utcOpen);
        // Entries and purchases belong to one opening, so a new one starts both from zero.
        SetActivityEnterCount(id, 0);
        SetActivityPurchasedCount(id, 0);
    }
    // Stored on each report, open or not. This map is not part of a saved record, so it has to be
    // filled again after a restart.
    activityStateDic[id] = ActivityState{openTime, closeTime, inOpenTime};
}

ModelData::ActivityState ModelData::GetActivityState(int32_t id) const {
    // Looked up with find, which adds no entry; an activity not yet reported gives a default
    // state.
    auto it = activityStateDic.find(id);
    return it == activityStateDic.end() ? ActivityState{} : it->second;
}

bool ModelData::HasActivityEnterChance() const {
    for (const auto& [groupId, group] : activityConfig->activityGroupDefDic) {
        // The first activity speaks for its group; a group without one is passed over.
        if (!group || group->activityDefs.empty() || !group->activityDefs.front()) continue;
        const auto& first = *group->activityDefs.front();
        int32_t used = 0;
        // Bought entries offset used ones. With a free limit of 2, three entries and two purchases
        // leave used at 1, so one chance remains; without the purchases used is 3 and none does.
        // An activity with no record has its full free limit.
        if (auto record = GetActivityRecord(first.id)) used = record->enterCount - record->purchasedCount;
        if (first.countFreeLimit - used > 0) return true;
    }
    return false;
}

// ---- locks ----

bool ModelData::IsStageLevelFinished(int32_t stageLevel) const {
    // The unlock constants name a stage by its position, while the battle records know it by id,
    // hence the conversion.
    return battleModel->IsStageFinished(stageConfig->GetStageIdByIndex(stageLevel));
}
bool ModelData::StageLocked(int32_t unlockStage) const {
    // An unlock stage of 0 or below means the feature is open from the start, and the progress is
    // not asked for.
    return unlockStage > 0 && !IsStageLevelFinished(unlockStage);
}
bool ModelData::ShopNavToggleLocked() const { return StageLocked(GameConst::SHOP_UNLOCK_STAGE); }
bool ModelData::DailyGiftLocked() const { return StageLocked(GameConst::DAILY_GIFT_UNLOCK_STAGE); }
bool ModelData::LuckyLotteryLocked() const { return StageLocked(GameConst::LUCKY_LOTTERY_UNLOCK_STAGE); }
bool ModelData::ActivityNavToggleLocked() const { return StageLocked(GameConst::ACTIVITY_UNLOCK_STAGE); }
bool ModelData::ActorNavToggleLocked() const { return StageLocked(GameConst::ACTOR_UNLOCK_STAGE); }
bool ModelData::RankListBtnLocked() const { return StageLocked(GameConst::RANK_OPEN); }
bool ModelData::TugLocked() const { return StageLocked(GameConst::TUG_UNLOCK_STAGE); }
bool ModelData::PiggyBankLocked() const { return StageLocked(GameConst::PIGGY_BANK_UNLOCK_STAGE); }
bool ModelData::FighterNavToggleLocked() const {
    // A second fighter opens the tab even before the unlock stage is finished.
    return StageLocked(GameConst::FIGHTER_UPGRADE_UNLOCK_STAGE) && corePrstData->fighterRecords.size() < 2;
}
bool ModelData::GemSystemLocked() const {
    // Owning a gem opens the system early, so a player can reach gems received before the unlock
    // stage.
    return StageLocked(GameConst::GEM_UNLOCK_STAGE) && gemPrstData->ownedGems.empty();
}
bool ModelData::GuildNavToggleLocked() const {
    // The guild is not open in this build whatever the progress.
    return true;
}

bool ModelData::EquipNavToggleLocked() {
    // Once the unlock is stored, the conditions below are not tested again, so a later change of
    // the unlock stage does not close the tab.
    if (!runningPrstData->isEquipLocked) return false;
    // Besides the stage, owning more pieces than the starting set opens the tab: with 6 starting
    // pieces the seventh does it. Failing that, the loop below accepts a piece raised above its
    // starting level or grade.
    bool unlock = GameConst::EQUIP_UNLOCK_STAGE <= 0 || IsStageLevelFinished(GameConst::EQUIP_UNLOCK_STAGE) ||
                  equipPrstData->ownedComps.size() > GameConst::DEFAULT_EQUIP.size();
    if (!unlock) {
        for (const auto& piece : equipPrstData->ownedComps)
            if (piece.lv > 1 || piece.gr >= 2) unlock = true;
    }
    if (!unlock) return true;
    // Stores the result, which is why this method is not const like the other lock tests.
    SetIsEquipLocked(false);
    return false;
}

int32_t ModelData::GetLastUnlockStageIndex() const {
    // The battle model answers with a stage id; callers get its position in the stage table.
    return stageConfig->StageTemplateIndexOf(battleModel->GetLastUnlockStageId(StageMode::Normal));
}

bool ModelData::HaveGetAchieveReward() const {
    // This is the next reward to claim, not the last one claimed. A missing row, as after the
    // final reward, means nothing is waiting.
    const int32_t id = corePrstData->stageRewardId;
    const auto& rewards = stageConfig->stageRewardDic;
    const auto found = rewards.find(id);
    if (found == rewards.end() || !found->second) return false;
    const auto& tmpl = *found->second;
    // Tested before the wave lookup, so a reward row that names an unknown stage ends in a log
    // line and false.
    if (!stageConfig->stageDic.contains(tmpl.stageId)) {
        engine::Debug::LogError("Stage reward " + std::to_string(id) + " names stage " +
                                std::to_string(tmpl.stageId) + ", which the stage table lacks.");
        return false;
    }
    const int32_t waveIndex = stageConfig->GetWaveIndexById(tmpl.stageId, tmpl.waveId);
    // An id above the number of rows is refused even if a row carries it: with 10 rows, 11 gives
    // false.
    if (id > static_cast<int32_t>(rewards.size())) return false;
    // A finished stage earns the reward whichever wave it names, so the wave record matters just
    // for an unfinished one.
    if (battleModel->IsStageFinished(tmpl.stageId)) return true;
    const auto record = battleModel->GetStageRecord(tmpl.stageId);
    if (!record) return false;
    // The index counts from 0 and waveHighest from 1: a reward at index 4 needs a highest wave of
    // at least 5.
    return record->waveHighest >= waveIndex + 1;
}

bool ModelData::ShowFirstCharge(int32_t& curStoreId) const {
    // Set first, so the caller reads 0 whenever the answer is false.
    curStoreId = 0;
    // Here an opening stage of 0 or below switches the offer off, the opposite of StageLocked,
    // where it means open from the start.
    if (GameConst::FIRST_CHARGE_OPEN <= 0 || !IsStageLevelFinished(GameConst::FIRST_CHARGE_OPEN))
        return false;
    // The order decides which offer is shown: the first one not yet bought. If the first is bought
    // and the second is not, the second's id is returned; with all three bought the answer is
    // false.
    for (int32_t storeId : {GameConst::FIRST_CHARGE_STORE_ID, GameConst::SECOND_CHARGE_STORE_ID,
                            GameConst::THIRD_CHARGE_STORE_ID}) {
        if (!productModel->GetStoreItemRecord(storeId).hasBought) {
            curStoreId = storeId;
            return true;
        }
    }
    return false;
}
