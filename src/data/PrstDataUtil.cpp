/*
 * Copies replies of the RmtUserData types into the local models, the model data hub and the script
 * host, and compares the two sides on request. The Sync methods mostly replace what is held
 * locally, while the Add and Consume methods change it by the amounts given. Several methods take
 * syncMinorData, which decides whether a further group of values is overwritten as well. The hub
 * is one shared pointer set through SetModelData, and the methods that need it check it before
 * use, so it has to be set before their data can arrive. The last methods work out the energy and
 * stars earned while away from the stored times and the current clock.
 */
#include "data/PrstDataUtil.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <exception>
#include <map>
#include <string>

#include "config/ActivityConfig.h"
#include "config/GameConst.h"
#include "config/ItemBundle.h"
#include "config/OpenChestConfig.h"
#include "data/BattleModel.h"
#include "data/CommonModel.h"
#include "data/CorePrstData.h"
#include "data/DailyMissionModel.h"
#include "data/DataSeams.h"
#include "data/EquipModel.h"
#include "data/FighterModel.h"
#include "data/GemModel.h"
#include "data/GemPrstData.h"
#include "data/IActorModel.h"
#include "data/IModelProxy.h"
#include "data/IScriptCall.h"
#include "data/ITowerModel.h"
#include "data/ModelData.h"
#include "data/ProductModel.h"
#include "data/PrstRecords.h"
#include "data/RmtUserData.h"
#include "data/RmtUserDataParts.h"
#include "data/TalentModel.h"
#include "engine/core/Debug.h"
#include "engine/core/RunScope.h"

namespace {

// Shorter absences earn no offline reward.
constexpr int32_t kOfflineRewardMinSeconds = 300;

// The pointer is a local static because hubEntry below already calls this during static
// initialisation; it is constructed on that first call whatever the order of the globals.
// Returning a reference lets SetModelData and the readers work on the same pointer.
std::shared_ptr<ModelData>& Hub() {
    static std::shared_ptr<ModelData> hub;
    return hub;
}
// The model data hub is the run's.
const engine::RunScope::Entry hubEntry = engine::RunScope::Value("PrstDataUtil::modelData", Hub());

// Keeps the reply's order and drops nothing; an empty list gives an empty result, which makes
// SyncItemData replace the pieces with none.
std::vector<PrstData::PieceRecord> PieceRecordsOf(const RmtUserData::ItemData& itemData) {
    std::vector<PrstData::PieceRecord> pieces;
    pieces.reserve(itemData.item_pieces.size());
    for (const auto& piece : itemData.item_pieces) pieces.push_back(piece.ToPrstPieceRecord());
    return pieces;
}

}  // namespace

// Takes the place of the earlier hub, which is destroyed here if nobody else shares it. Afterwards
// a null hub makes the methods that depend on it log or skip their work instead of dereferencing
// it.
void PrstDataUtil::SetModelData(std::shared_ptr<ModelData> modelData) { Hub() = std::move(modelData); }
std::shared_ptr<ModelData> PrstDataUtil::GetModelData() { return Hub(); }

// Stage and fighter records are replaced, then the reward id, level and name values are set. A
// missing hub costs only the reward id; the rest of the reply is still applied.
void PrstDataUtil::SyncCoreData(const RmtUserData::CoreData& airCoreData, CommonModel& commonModel,
                                FighterModel& fighterModel, BattleModel& battleModel, bool syncMinorData) {
    // Cleared before the reply is looked at, so a stage the reply no longer lists does not survive
    // from the local records.
    battleModel.ClearAllStageRecords();
    if (!airCoreData.stage_records.empty()) {
        for (const auto& rcd : airCoreData.stage_records) {
            PrstData::StageRecord record;
            record.stageID = rcd.stage_id;
            record.isFinished = rcd.finished;
            record.waveHighest = rcd.wave_highest;
            battleModel.SetStageRecord(record, false);
        }
        // One save after the loop covers the whole list, so a reply with 50 stages does not ask
        // for 50 saves here.
        battleModel.SaveStagePrstData();
    }
    // An absent list counts as an empty one: with isAdd false the local fighter records are
    // cleared in both cases.
    SyncFighterData(airCoreData.fighter_records.value_or(std::vector<RmtUserData::FighterRcd>{}),
                    fighterModel, false);
    if (const auto& hub = Hub())
        hub->SetStageRewardId(airCoreData.curr_stage_reward_id);
    else
        engine::Debug::LogError("The next stage reward id was not synced: the model data is not set up yet");
    commonModel.SetCurrLevelAndExp(airCoreData.curr_level, airCoreData.exp_in_level, airCoreData.exp_total,
                                   airCoreData.prev_level);
    commonModel.SetPlayerName(airCoreData.player_name);
    commonModel.SetChangeNameCount(airCoreData.change_name_count);
    if (!syncMinorData) return;
    // Set after the fighter records were replaced, so the chosen id arrives when the new records
    // are already in place. SyncFighterData has run its CheckUsedFighter by then, and this method
    // does not run it again.
    fighterModel.SetUsedFighterId(airCoreData.fighter_id);
    commonModel.SetGuideId(airCoreData.curr_guide_id);
    battleModel.SetSelectedStageID(airCoreData.sel_stage_id);
    battleModel.SetSelectedEliteStageID(airCoreData.sel_elite_stage_id);
}

void PrstDataUtil::SyncItemData(const RmtUserData::ItemData& airItemData, CommonModel& commonModel) {
    commonModel.ReplaceAllItems(airItemData.ToItemBundles());
    commonModel.ReplaceAllPieces(PieceRecordsOf(airItemData));
}

// Replaces the items alone; the pieces stay as they are, unlike in SyncItemData, because bundles
// carry no piece records.
void PrstDataUtil::SyncItemDataFromItemBundles(std::span<const QVConfig::ItemBundle> itemBundles,
                                               CommonModel& commonModel) {
    commonModel.ReplaceAllItems(itemBundles);
}

// The entities are all generated before the model is touched, so an exception from
// GenerateEquipEntity leaves the owned pieces as they were. AddEquipData instead catches it piece
// by piece.
void PrstDataUtil::SyncEquipData(const std::vector<RmtUserData::EquipComp>& equipComps,
                                 EquipModel& equipModel) {
    std::vector<QVConfig::EquipData::CompEntity> entities;
    entities.reserve(equipComps.size());
    for (const auto& comp : equipComps) entities.push_back(equipModel.GenerateEquipEntity(comp));
    equipModel.ReplaceAllOwnedEquipEntities(entities);
    // Has to follow the replacement, since the pieces in use are to be checked against the new
    // owned list and not the old one.
    equipModel.CheckUsedEquipEntities();
}

void PrstDataUtil::SyncEquipData(const RmtUserData::UserEquipData& airEquipData, EquipModel& equipModel,
                                 bool syncMinorData) {
    // The used places are written before the owned list, so the check at the end of the other
    // overload sees the new places. The numbers 1 to 7 are the place keys handed to the model;
    // swapping two of them would put pieces in each other's place.
    if (syncMinorData) {
        equipModel.ReplaceAllUsedEquipEntities({{1, airEquipData.equip_place_main},
                                                {2, airEquipData.equip_place_assistant},
                                                {3, airEquipData.equip_place_missile},
                                                {4, airEquipData.equip_place_armor},
                                                {5, airEquipData.equip_place_UAV_L},
                                                {6, airEquipData.equip_place_UAV_R},
                                                {7, airEquipData.equip_place_ultimate_skill}});
    }
    // A reply without the list keeps the owned pieces; a list, even an empty one, replaces them.
    if (airEquipData.owned_equip_comps) SyncEquipData(*airEquipData.owned_equip_comps, equipModel);
}

void PrstDataUtil::SyncGemData(const std::optional<std::vector<RmtUserData::GemComp>>& gemComps,
                               GemModel& gemModel) {
    // No list means the reply says nothing about gems and the saved ones stay; an empty list goes
    // on and replaces them with none.
    if (!gemComps) return;
    std::vector<GemData::GemEntity> entities;
    entities.reserve(gemComps->size());
    // Built directly from the reply's values, slot included, without the GenerateGemEntity lookup
    // that AddGemData uses to turn away unknown gems.
    for (const auto& comp : *gemComps) entities.emplace_back(comp.uuid, comp.slotId, comp.type, comp.level);
    gemModel.ReplaceSavedGemData(entities);
}

void PrstDataUtil::SyncGemData(const RmtUserData::UserGemData& airGemData, GemModel& gemModel) {
    SyncGemData(airGemData.owned_gems, gemModel);
}

// Copies the values unchanged, the recovery time included, so both sides must count it in the same
// unit.
PrstData::FighterRecord PrstDataUtil::ToFighterRecord(const RmtUserData::FighterRcd& rcd) {
    PrstData::FighterRecord record;
    record.id = rcd.id;
    record.level = rcd.level;
    record.star = rcd.star;
    record.starProgress = rcd.star_progress;
    record.energy = rcd.energy;
    record.nextEnergyRecoverTime = rcd.next_energy_recover_time;
    return record;
}

// With isAdd false the given records become the whole set; with true they are set on top of the
// existing ones. Given local fighters 1 and 2 and a list holding only 2, false leaves just 2,
// while true keeps 1 as well.
void PrstDataUtil::SyncFighterData(const std::vector<RmtUserData::FighterRcd>& fighterRecords,
                                   FighterModel& fighterModel, bool isAdd) {
    if (!isAdd) fighterModel.ClearAllFighterRecords();
    for (const auto& rcd : fighterRecords) fighterModel.SetFighterRecord(ToFighterRecord(rcd));
    // Runs for an empty list too, because clearing the records may have removed the fighter in
    // use.
    fighterModel.CheckUsedFighter();
}

void PrstDataUtil::SyncTalentData(const RmtUserData::TalentData& airTalentData, TalentModel& talentModel) {
    talentModel.SetTalentSkillUpgradeCount(airTalentData.talent_upgrade_count);
    std::vector<PrstData::AttrLevelRecord> levels;
    levels.reserve(airTalentData.talent_skill_attr_levels.size());
    for (const auto& rcd : airTalentData.talent_skill_attr_levels)
        levels.emplace_back(rcd.attr_id, rcd.level);
    // Replaces the whole set of levels, so an attribute missing from the reply loses its local
    // level.
    talentModel.ReplaceAllTalentSkills(levels);
}

void PrstDataUtil::SyncRunningData(const RmtUserData::RunningData& airRunningData, CommonModel& commonModel,
                                   bool syncMinorData) {
    const auto& hub = Hub();
    // Checked before the first setter, so without a hub nothing of the reply is applied, not even
    // the two values that go to commonModel.
    if (!hub) {
        engine::Debug::LogError("The running data was not synced: the model data is not set up yet");
        return;
    }
    commonModel.SetLastPowerRcvrSec(airRunningData.rung_energy_rcvr_time);
    commonModel.SetRemainFreeEnergyCount(airRunningData.rung_remain_free_energy_count);
    // A reference into the hub, not a copy: the assignments below change the live record, and the
    // Save at the end is what stores them.
    auto& running = hub->running();
    running.storeItemRecords = airRunningData.store_item_records;
    if (syncMinorData) {
        running.openGameCount = airRunningData.rung_game_open_count;
        running.isRated = airRunningData.rung_rated;
        running.lastChooseSortType = airRunningData.rung_last_choose_sort_type;
        running.isOpenedDiscord = airRunningData.rung_opened_discord;
        running.dailyOpenWinRecord = airRunningData.daily_open_win;
    }
    running.Save();
}

void PrstDataUtil::SyncBattlingData(const RmtUserData::BattlingDataMinor& airBattlingData,
                                    BattleModel& battleModel, bool syncMinorData) {
    // The whole reply belongs to the minor data, so without the flag the local battling data stays
    // untouched.
    if (syncMinorData) battleModel.SetBattlingData(airBattlingData.battling_record);
}

void PrstDataUtil::SyncUserSettingData(const RmtUserData::UserSettingDataMinor& airUserSettingData,
                                       bool syncMinorData) {
    if (!syncMinorData) return;
    const auto& hub = Hub();
    if (!hub) {
        engine::Debug::LogError("The settings were not synced: the model data is not set up yet");
        return;
    }
    // Bound by reference so that the three switches change the hub's own settings; a copy would be
    // saved and then lost to the rest of the game.
    auto& settings = hub->userSetting();
    settings.soundOn = airUserSettingData.user_setting.soundOn;
    settings.musicOn = airUserSettingData.user_setting.musicOn;
    settings.shakeOn = airUserSettingData.user_setting.shakeOn;
    settings.Save();
}

void PrstDataUtil::SyncDailyMissionData(const RmtUserData::DailyMissionDataMinor& airDailyMissionDataMinor,
                                        CommonModel& commonModel, bool syncMinorData) {
    if (!syncMinorData) return;
    const auto& proxy = commonModel.modelProxy;
    if (!proxy) {
        engine::Debug::LogError("The daily missions were not synced: the model proxy is not set up yet");
        return;
    }
    // The reply counts only for the day it was recorded on. If today is day 20001 and the reply
    // says 20000, the local missions are cleaned, none of the reply's progress is applied and its
    // day is not taken over. A missing mission model just means there is nothing to clean.
    if (CurrentAppData().DateZeroToNowDays() != airDailyMissionDataMinor.dailyMissionDayTime) {
        if (const auto missions = proxy->GetDailyMissionModel()) missions->CleanDailyMissionData();
        return;
    }
    // The records are set over the existing ones without clearing first, so a mission the reply
    // does not list keeps its local progress.
    for (const auto& record : airDailyMissionDataMinor.dailyMissionRecords)
        proxy->SetDailyMissionRecord(record.dailyMissionId, record.curCount, record.isGeted);
    for (const auto& record : airDailyMissionDataMinor.dailyMissionRewardRecords)
        proxy->SetDailyMissionRewardRecord(record.dailyMissionRewardId, record.isGeted);
    proxy->SetDailyMissionDayTime(airDailyMissionDataMinor.dailyMissionDayTime);
}

void PrstDataUtil::SyncDailyGiftInfos(const std::vector<RmtUserData::DailyGiftInfo>& infos,
                                      ProductModel& productModel) {
    // Clearing comes before the empty check, so an empty list means no gift was opened and leaves
    // no records behind.
    productModel.ClearAllDailyGiftRecords();
    if (infos.empty()) return;
    int32_t lastOpen = 0;
    for (const auto& info : infos) {
        productModel.SetDailyGiftOpenCount(info.box_id, info.open_count, false);
        // The model keeps one time for all gifts, the latest: times 100, 300 and 200 give 300. The
        // list therefore needs no particular order.
        lastOpen = std::max(lastOpen, info.last_open_time);
    }
    if (const auto& hub = Hub()) hub->running().Save();
    productModel.SetLastDailyGiftTime(lastOpen);
}

namespace {
// The openings left of a draw: a chest the table does not know counts a daily count of 0.
int32_t RemainOpenings(const Veltrane::Data::OpenChestConfig& chestConfig,
                       const RmtUserData::ChestInfo& info) {
    // The reply counts openings used, the models count openings left. A daily count of 5 with 2
    // used gives 3; an unknown chest with 2 used gives -2, as the result is not clamped.
    const auto def = chestConfig.GetOpenChestDef(info.chest_id);
    return (def ? def->dailyCount : 0) - info.open_count;
}
}  // namespace

// Replaces the chest records, turning used openings into remaining ones. After the loop the full
// list is passed once more for the fighter-up records, and a single save closes the sync. An empty
// list stops after the clearing.
void PrstDataUtil::SyncChestInfos(const std::vector<RmtUserData::ChestInfo>& infos,
                                  const Veltrane::Data::OpenChestConfig& chestConfig,
                                  ProductModel& productModel) {
    productModel.ClearAllChestRecords();
    if (infos.empty()) return;
    for (const auto& info : infos) {
        productModel.SetOpenChestRecord(info.chest_id, RemainOpenings(chestConfig, info), info.last_open_time,
                                        info.close_time, false, info.minimum_num, info.minimum_type);
    }
    productModel.SetFighterUpRecords(infos);
    productModel.SavePrstData();
}

// Works on the same ChestInfo type and the same remaining count as SyncChestInfos, but fills the
// lucky lottery records, which take neither the close time nor the minimum values.
void PrstDataUtil::SyncLuckyLotteryInfos(const std::vector<RmtUserData::ChestInfo>& infos,
                                         const Veltrane::Data::OpenChestConfig& chestConfig,
                                         ProductModel& productModel) {
    productModel.ClearAllLuckyLottery();
    if (infos.empty()) return;
    for (const auto& info : infos)
        productModel.SetLuckyLotteryRecord(info.chest_id, RemainOpenings(chestConfig, info),
                                           info.last_open_time, false);
    productModel.SavePrstData();
}

void PrstDataUtil::SyncActivityInfos(const std::vector<RmtUserData::ActivityInfo>& infos,
                                     const ActivityConfig& activityConfig) {
    const auto& hub = Hub();
    if (!hub) {
        engine::Debug::LogError("The activity infos were not synced: the model data is not set up yet");
        return;
    }
    std::vector<std::pair<int32_t, int32_t>> chosen;
    // The reply carries no selected level, so the local choice is read before
    // ClearAllActivityRecords wipes it. This is done only for the ids in firstActivityIds; other
    // activities start again with the record's default level.
    for (int32_t id : activityConfig.firstActivityIds)
        if (const auto record = hub->GetActivityRecord(id)) chosen.emplace_back(id, record->selLevelId);
    hub->ClearAllActivityRecords();
    for (const auto& info : infos) {
        PrstData::ActivityRecord record;
        record.activityId = info.activity_id;
        record.enterCount = info.enter_count;
        record.lastEnterTime = info.last_enter_time;
        record.lastOpenTime = info.last_open_time;
        record.purchasedCount = info.purchased_count;
        record.completeCount = info.complete_count;
        hub->AddActivityRecord(record);
    }
    // Must come after the new records are added, or the remembered level would have no record to
    // go into. It runs for each remembered id, whether or not the reply listed that activity.
    for (const auto& [id, level] : chosen) hub->SetActivitySelectedLevel(id, level);
}

void PrstDataUtil::SetGuidePrebattleInfo(const RmtUserData::PrebattleInfo& prebattleInfo,
                                         BattleModel& battleModel) {
    battleModel.SetGuidePrebattleInfoPrstData(prebattleInfo);
}

// Hands the data to a script function instead of a C++ model; without a script host it is dropped
// with a warning.
void PrstDataUtil::SyncActorData(const RmtUserData::ActorData& airActorData, bool syncMinorData,
                                 const std::shared_ptr<IActorModel>& luaActorModel) {
    const auto scripts = FindSeam<IScriptCall>();
    if (!scripts) {
        engine::Debug::LogWarning("The pilot data was not synced: no script host");
        return;
    }
    // The receiver has to unpack the arguments in this order and with exactly these types, since
    // std::any converts nothing. The data is copied into the any, while the model is a shared
    // pointer and stays the same object.
    scripts->CallFunction(std::string(IScriptCall::kSyncActorData),
                          {std::any(airActorData), std::any(syncMinorData), std::any(luaActorModel)});
}

void PrstDataUtil::SyncTowerRecord(const RmtUserData::TowerData& airTowerData) {
    const auto scripts = FindSeam<IScriptCall>();
    if (!scripts) {
        engine::Debug::LogWarning("The tower data was not synced: no script host");
        return;
    }
    const std::string key(ITowerModel::kContextKey);
    // Tested before Retrieve, so the script function is called only when the tower model is
    // registered under the key.
    if (!GameContext::Main().Contains(key)) {
        engine::Debug::LogWarning("The tower data was not synced: no \"TowerModel\" is registered");
        return;
    }
    scripts->CallFunction(std::string(IScriptCall::kSyncTowerData),
                          {std::any(airTowerData), std::any(GameContext::Retrieve(key))});
}

void PrstDataUtil::SyncSevenDaysLoginInfo(const RmtUserData::SevenDaysLoginInfo& info) {
    const auto& hub = Hub();
    if (!hub) {
        engine::Debug::LogError("The seven-day login info was not synced: the model data is not set up yet");
        return;
    }
    // Starts from a fresh record holding just the day and the claimed rewards, so nothing of the
    // earlier record is merged in.
    PrstData::SevenDaysLoginRecord record;
    record.currentDay = info.current_day;
    record.claimedRewards = info.claimed_rewards;
    hub->SetSevenDaysLoginRecord(record);
}

void PrstDataUtil::AddItemData(const RmtUserData::ItemData& airItemData, CommonModel& commonModel) {
    AddItemDataToLocal(airItemData, commonModel);
    for (const auto& piece : airItemData.item_pieces)
        AddPieceCount(piece.piece_type, piece.id, piece.count, commonModel);
}

// Adds the item bundles only; pieces in the same data are left to AddItemData, which calls this
// first.
void PrstDataUtil::AddItemDataToLocal(const RmtUserData::ItemData& airItemData, CommonModel& commonModel) {
    commonModel.AddItemsCount(airItemData.ToItemBundles());
}

void PrstDataUtil::ConsumeItemData(const RmtUserData::ItemData& airItemData, CommonModel& commonModel) {
    // The span does not own the bundles. Building it inside the call keeps even a temporary list
    // alive until ConsumeItem returns; a span stored in a variable first could outlive its list.
    commonModel.ConsumeItem(std::span<const QVConfig::ItemBundle>(airItemData.ToItemBundles()));
    for (const auto& piece : airItemData.item_pieces)
        ConsumePiece(piece.piece_type, piece.id, piece.count, commonModel);
}

// The number is cast as it comes, so the sender's piece types must use the numbering of
// ItemPieceType.
void PrstDataUtil::ConsumePiece(int32_t pieceType, int32_t id, int32_t count, CommonModel& commonModel) {
    commonModel.ConsumePiece(static_cast<PrstData::ItemPieceType>(pieceType), id, count);
}

void PrstDataUtil::AddPieceCount(int32_t pieceType, int32_t id, int32_t count, CommonModel& commonModel) {
    commonModel.AddPieceCount(static_cast<PrstData::ItemPieceType>(pieceType), id, count);
}

void PrstDataUtil::AddEquipData(const std::vector<RmtUserData::EquipComp>& equipComps,
                                EquipModel& equipModel) {
    for (const auto& comp : equipComps) {
        // The try sits inside the loop so that one piece that cannot be made or acquired is logged
        // and the following ones are still added.
        try {
            equipModel.AcquireEquipEntity(equipModel.GenerateEquipEntity(comp));
        } catch (const std::exception& e) {
            engine::Debug::LogError("Equipment piece " + std::to_string(comp.id) + " of kind " +
                                    std::to_string(comp.comp_id) + " not added: " + e.what());
        }
    }
}

void PrstDataUtil::AddGemData(const std::vector<RmtUserData::GemComp>& gemComps, GemModel& gemModel) {
    std::vector<GemData::GemEntity> gems;
    for (const auto& comp : gemComps) {
        // An empty result means there is no gem of that type and level; it is logged and left out
        // while the others go on. The arguments run type, level, uuid, a different order from the
        // GemEntity constructor used in SyncGemData.
        if (auto gem = gemModel.GenerateGemEntity(comp.type, comp.level, comp.uuid))
            gems.push_back(*gem);
        else
            engine::Debug::LogError("Gem " + comp.uuid + " of type " + std::to_string(comp.type) + " level " +
                                    std::to_string(comp.level) + " not added: no such gem");
    }
    // The gems are handed over in one batch, and the model is not called when none could be made.
    if (!gems.empty()) gemModel.AquireGems(gems);
}

void PrstDataUtil::AddFighterData(const std::vector<RmtUserData::FighterRcd>& fighterRecords,
                                  FighterModel& fighterModel) {
    // Passes true for isAdd, so fighters absent from the list keep their records.
    SyncFighterData(fighterRecords, fighterModel, true);
}

// The count must match exactly: holding 5 of a type fails against a bundle of 4. A bundle with
// count 0 passes only if the record has an entry with 0, since a missing entry is not read as
// zero.
bool PrstDataUtil::VerifyItem(const PrstData::CorePrstData& corePrstData,
                              const QVConfig::ItemBundle& itemBundle) {
    for (const auto& item : corePrstData.itemBundles)
        if (item.itemType == itemBundle.itemType && item.itemCount == itemBundle.itemCount) return true;
    return false;
}

// Looks from the given bundles to the record only, so extra local items go unnoticed, and an empty
// span gives true.
bool PrstDataUtil::VerifyItems(const PrstData::CorePrstData& corePrstData,
                               std::span<const QVConfig::ItemBundle> itemBundles) {
    for (const auto& bundle : itemBundles)
        if (!VerifyItem(corePrstData, bundle)) return false;
    return true;
}

bool PrstDataUtil::VerifyEquips(const PrstData::EquipPrstData& equipPrstData,
                                const RmtUserData::UserEquipData& userEquipData) {
    const auto server = userEquipData.owned_equip_comps.value_or(std::vector<RmtUserData::EquipComp>{});
    // The sizes are compared first because the loops search only for local pieces on the server
    // side. With unique local ids, equal sizes and a match for each local piece mean both sides
    // hold the same set. An absent server list counts as empty and matches only an empty local
    // one.
    if (equipPrstData.ownedComps.size() != server.size()) return false;
    for (const auto& local : equipPrstData.ownedComps) {
        bool found = false;
        for (const auto& comp : server) {
            if (comp.id == local.id && comp.lv == local.lv && comp.gr == local.gr &&
                comp.comp_id == local.compId) {
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}

bool PrstDataUtil::VerifyFighters(const PrstData::CorePrstData& corePrstData,
                                  const RmtUserData::CoreData& airCoreData) {
    // An absent list fails the check here, whereas VerifyGems lets it pass.
    if (!airCoreData.fighter_records) return false;
    for (const auto& rcd : *airCoreData.fighter_records) {
        const auto* local = GetClassRecord(corePrstData.fighterRecords, rcd.id);
        // Level, star and star progress are compared; energy and its recovery time are not, so a
        // difference there does not fail the check. Local fighters missing from the reply are not
        // noticed either.
        if (!local || local->level != rcd.level || local->star != rcd.star ||
            local->starProgress != rcd.star_progress)
            return false;
    }
    return true;
}

bool PrstDataUtil::VerifyGems(const PrstData::GemPrstData& gemPrstData,
                              const RmtUserData::UserGemData& airGemData) {
    if (!airGemData.owned_gems) return true;
    for (const auto& comp : *airGemData.owned_gems) {
        bool found = false;
        for (const auto& gem : gemPrstData.ownedGems) {
            if (gem.uniqueId == comp.uuid) {
                // The first gem with the same id decides, and the search ends there: same id but
                // level 2 against 3 gives false. The slot is not compared.
                found = gem.type == comp.type && gem.level == comp.level;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}

void PrstDataUtil::CalcOfflineEnergy(CommonModel& commonModel) {
    const int32_t now = CurrentAppData().NowUtcSec();
    const int32_t limit = GameConst::ENERGY_LIMIT;
    const int32_t interval = GameConst::ENERGY_RECOVER_INTERVAL;
    const int32_t energy = commonModel.EnergyCount();
    // Energy already at or above the limit is left alone, so an amount over the limit is not cut.
    // Moving the step time to now keeps the time spent full from counting once energy is used.
    if (energy >= limit) {
        commonModel.SetLastPowerRcvrSec(now);
        return;
    }
    // Guards the division below, which needs a positive interval; energy and step time stay
    // unchanged.
    if (interval <= 0) {
        engine::Debug::LogError("No offline energy: the energy recovery interval is " +
                                std::to_string(interval));
        return;
    }
    const int32_t last = commonModel.LastPowerRcvrSec();
    // A clock set back gives no energy and keeps the step time, so no energy is taken away.
    if (now <= last) return;
    // Only whole intervals count. With an interval of 600, a last step at 1000 and now at 2500,
    // 1500 / 600 = 2.5 gives 2 energy.
    const auto gain =
        static_cast<int32_t>(std::floor(static_cast<float>(now - last) / static_cast<float>(interval)));
    // Reaching the limit exactly takes the other branch; only a gain beyond it is cut and restarts
    // the step time at now.
    if (energy + gain > limit) {
        commonModel.SetEnergyCount(limit);
        commonModel.SetLastPowerRcvrSec(now);
    } else {
        commonModel.SetEnergyCount(energy + gain);
        // Advances by the intervals paid out and not to now, so the remainder is kept. In the
        // example the time becomes 1000 + 2 * 600 = 2200, and the 300 seconds up to 2500 count
        // towards the next energy.
        commonModel.SetLastPowerRcvrSec(last + gain * interval);
    }
}

// The rates per minute from the user level and the talent are added up; a missing definition adds
// nothing. The time is in seconds, hence the division by 60. A level rate of 1.5 and a talent rate
// of 0.5 over 100 seconds give 3.33, rounded down to 3.
int32_t PrstDataUtil::GetOfflineRewardByCustomTime(int32_t offlineTime, const TalentModel& talentModel,
                                                   const CommonModel& commonModel) {
    float perMinute = 0.0f;
    if (const auto level = commonModel.GetCurrUserLevelDef()) perMinute += level->offlinestars;
    if (const auto talent = talentModel.GetTalentSkillLevel(TalentSkillType::OfflineReward))
        perMinute += talent->pointOffLineReward;
    return static_cast<int32_t>(std::floor(perMinute / 60.0f * static_cast<float>(offlineTime)));
}

void PrstDataUtil::CalcOfflineReward(CommonModel& commonModel, const TalentModel& talentModel) {
    const int32_t now = CurrentAppData().NowUtcSec();
    // Time away is the time since the last refresh minus the time played in it: now 10000, refresh
    // 4000 and 1000 played give 5000. A clock set back far enough makes this negative, which the
    // next check also turns away.
    const int32_t elapsed =
        now - commonModel.LastRefreshOfflineRewardTime() - commonModel.PlayingTimeForOfflineReward();
    // Exactly 300 seconds still earns nothing. Returning before the times are reset lets the short
    // absence count towards the next calculation.
    if (elapsed <= kOfflineRewardMinSeconds) return;
    const int32_t offlineTime = std::min(elapsed, GameConst::OFFLINE_REWARD_TIME_LIMIT);
    // The capped time and the stars are only left in commonModel here; this method does not add
    // the stars to the player's items.
    commonModel.offlineTime = offlineTime;
    commonModel.offlineRewardStars = GetOfflineRewardByCustomTime(offlineTime, talentModel, commonModel);
    // Both values are reset together: played time left over from the old period would otherwise be
    // subtracted from the next absence, and an old refresh time would pay the same absence twice.
    commonModel.SetLastRefreshOfflineRewardTime(now);
    commonModel.SetPlayingTimeForOfflineReward(0);
}
