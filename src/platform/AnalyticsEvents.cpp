// The catalogue of the analytics facade: one operation per happening, each building its event, user
// property or ad-network action by the routing of AnalyticsProxy.cpp.
#include <array>
#include <exception>
#include <optional>

#include "config/EquipExtensions.h"
#include "config/GemConfig.h"
#include "config/ItemDropBundle.h"
#include "config/ItemType.h"
#include "config/ItemUtil.h"
#include "config/StageConfig.h"
#include "data/BattleModel.h"
#include "data/CombatPowerModel.h"
#include "data/CommonModel.h"
#include "data/IModelProxy.h"
#include "data/RmtUserData.h"
#include "engine/core/Debug.h"
#include "foundation/GameContext.h"
#include "platform/AnalyticsProxy.h"
#include "ui/screens/common/ScreenScripts.h"

namespace Veltrane::Data {

namespace {

using Properties = AnalyticsProxy::Properties;

// Every item type in declaration order: the item-record rule walks them so.
constexpr std::array kItemTypesInOrder = {
    ItemType::None, ItemType::Star, ItemType::Energy, ItemType::BattleStar, ItemType::Reward,
    ItemType::PlayerExp, ItemType::Equipment, ItemType::MainModule, ItemType::AssistModule,
    ItemType::MissileModule, ItemType::ArmorModule, ItemType::UVAModule, ItemType::RecoverHp,
    ItemType::Diamond, ItemType::USModule, ItemType::USPower, ItemType::FighterModule,
    ItemType::FighterStarModule, ItemType::EquipmentModules, ItemType::ChestKey1, ItemType::ChestKey2,
    ItemType::ChestKey3, ItemType::ChestKey4, ItemType::Gem, ItemType::ChestKey5, ItemType::ActorPiece,
    ItemType::ActorExpCard1, ItemType::ActorExpCard2, ItemType::ActorExpCard3, ItemType::ActorExpCard4,
    ItemType::ActorExpCard5, ItemType::ActorStarMaterial, ItemType::ActorExp, ItemType::Exp, ItemType::Money,
    ItemType::RandomFighterPiece, ItemType::EquipMaterial, ItemType::TitanShopScore, ItemType::TugNano,
    ItemType::TugFuel, ItemType::FighterPiece1, ItemType::FighterPiece2, ItemType::FighterPiece3,
    ItemType::FighterPiece4, ItemType::FighterPiece5, ItemType::FighterPiece6, ItemType::FighterPiece7,
    ItemType::FighterPiece8, ItemType::FighterPiece9, ItemType::FighterPiece10, ItemType::FighterPiece11,
    ItemType::FighterPiece12, ItemType::FighterPiece13, ItemType::FighterPiece14, ItemType::FighterPiece15,
    ItemType::FighterPiece16, ItemType::FighterPiece17, ItemType::FighterPiece18, ItemType::FighterPiece19,
    ItemType::FighterPiece20, ItemType::FighterPiece21, ItemType::FighterPiece101,
};

// Without a CommonModel the count is 0, so a reported total of 0 can mean either that nothing is
// held or that the model was not there.
int32_t CurrentCount(int32_t itemType) {
    auto common = GameContext::TryRetrieve<CommonModel>();
    return common ? common->GetItemCount(itemType) : 0;
}

// The two keys of one type differ in meaning: for type 3, "item_3" carries the amount that moved
// and "item_total_3" the amount the player holds.
std::string ItemKey(int32_t type) { return "item_" + std::to_string(type); }
std::string TotalKey(int32_t type) { return "item_total_" + std::to_string(type); }

// The material type of an item bundle, or none (no item, not a material, or a type the tables lack).
std::optional<int32_t> MaterialType(const QVConfig::ItemDropBundle& bundle) {
    // Has to come before safeItemType, which is asked for item bundles alone; actor pieces and
    // gems leave here.
    if (!bundle.isItem()) return std::nullopt;
    // A type that cannot be resolved arrives as an exception. It is caught for the single bundle,
    // so the remaining bundles of the same event are still counted.
    try {
        const int32_t type = bundle.safeItemType();
        if (ItemUtil::IsMaterial(type)) return type;
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("[analytics] an item bundle without a known type is not counted: ") +
                                  e.what());
    }
    return std::nullopt;
}

// The drop-bundle rules; a cost also names the total of an item the player now has none of.
void CountDropBundles(Properties& props, const std::vector<QVConfig::ItemDropBundle>& bundles, bool cost) {
    // Each bundle ends in one of three ways: an actor piece goes under "piece_1_" and its id, a
    // material goes under its item key, and anything else is skipped without a trace in the event.
    // Gems are among the skipped, as TrackGemOutput reports those.
    for (const QVConfig::ItemDropBundle& bundle : bundles) {
        if (bundle.isActorPiece()) {
            if (bundle.actorPieceCount > 0)
                props.AddInt("piece_1_" + std::to_string(bundle.actorPieceId), bundle.actorPieceCount);
            // Leaves even when the piece count was zero or negative, so an actor piece is never
            // tried as a material.
            continue;
        }
        const std::optional<int32_t> type = MaterialType(bundle);
        // Zero and negative counts are dropped before any key is written, so they cannot make
        // SendCounted believe that something was counted.
        if (!type || bundle.itemCount <= 0) continue;
        props.AddInt(ItemKey(*type), bundle.itemCount);
        // Several bundles may share a type. Their amounts all go to the same item key, while the
        // total is the player's holding and is needed once per event.
        if (props.Contains(TotalKey(*type))) continue;
        // The holding is read at the time of the call, not worked out from the bundles. With a
        // holding of 0, an output event leaves the total out, whereas a cost event writes 0 to
        // show that the item is used up.
        const int32_t now = CurrentCount(*type);
        if (cost || now > 0) props.Set(TotalKey(*type), now);
    }
}

// Sends a counting event only when counting added something after its leading key.
void SendCounted(const std::string& eventName, const Properties& props) {
    // The test counts keys, so it holds only for callers that start with exactly one, such as
    // "ItemOutputPoint". An event with more leading keys would pass it with nothing counted; those
    // call Track directly.
    if (props.size() > 1) AnalyticsProxy::Track(eventName, props);
}

// Takes the properties by value, so that the caller can pass a braced list and get the extended
// copy back. Empty extra data leaves the key out instead of sending an empty text.
Properties WithExtra(Properties props, const std::string& extraData) {
    if (!extraData.empty()) props.Set("extraData", extraData);
    return props;
}

// Shared by the four grade-step events, which keeps their keys identical. All five arguments are
// plain integers, so a swapped pair would compile and report wrong values.
Properties EquipKeys(int32_t equipCompId, int32_t grade, int32_t rarity, int32_t star, int32_t levelInRarity) {
    return {{"equipId", equipCompId},
            {"grade", grade},
            {"rarity", rarity},
            {"star", star},
            {"levelInRarity", levelInRarity}};
}

// The parts of an equipment's grade that "EquipChange" reports. They start at zero, which is what
// is sent when the grade cannot be worked out at all.
struct GradeParts {
    int32_t level = 0;
    int32_t star = 0;
    int32_t quality = 0;
};

GradeParts PartsOf(const QVConfig::EquipData::CompEntity& entity) {
    GradeParts parts;
    // GetGrade fills this too, but the callers have no use for it, so it is dropped.
    int32_t grade = 0;
    try {
        // The call takes quality, star, level, while the struct declares level, star, quality. All
        // are int32_t, so the compiler would not notice a mix-up.
        EquipExtensions::GetGrade(entity, grade, parts.quality, parts.star, parts.level);
    } catch (const std::exception& e) {
        // The failure is logged and not passed on. The parts are returned with whatever was filled
        // in before the exception, and the event is still sent.
        engine::Debug::LogWarning(std::string("[analytics] an equipment without its definition: ") + e.what());
    }
    return parts;
}

}  // namespace

// ---- launch and battle ----

void AnalyticsProxy::TrackWithTime(const std::string& key, int64_t time) { Track(key, {{"time", time}}); }

// The step becomes part of the event name and not a property: the step "begin" is sent as
// "Stage_loading_begin". Every new step text therefore creates a new event name.
void AnalyticsProxy::TrackStageLoading(int32_t stageId, const std::string& step, int64_t time) {
    Track("Stage_loading_" + step, {{"stage_id", stageId}, {"time", time}});
}

void AnalyticsProxy::TrackStageBegin(int32_t stageId) {
    // A tower stage is reported by its own event and leaves here, so it produces neither
    // "StageBegin" nor the "gt_start_play" action.
    if (StageConfig::IsTowerStage(stageId)) {
        TrackTowerEnter(stageId);
        return;
    }
    Track("StageBegin", {{"stage_id", stageId}});
    ReportAction("gt_start_play");
}

void AnalyticsProxy::TrackTowerEnter(int32_t towerStageId) {
    Track("TrackTowerEnter", {{"TowerStageId", towerStageId}});
}

void AnalyticsProxy::TrackWaveComplete(int32_t stageId, int32_t waveNum) {
    // Waves of tower stages are not reported; towers have their enter and finish events alone.
    if (StageConfig::IsTowerStage(stageId)) return;
    Track("WaveComplete", {{"stage_id", stageId}, {"wave_num", waveNum}});
}

void AnalyticsProxy::TrackBattlePassWave(int32_t passWave) { Track("TrackBattlePassWave", {{"pass_wave", passWave}}); }

// Splits on the kind of stage. A tower sends its finish event and possibly a new "TowerId"; any
// other stage sends up to two events and an action. The reason is used for towers alone and does
// not appear in "StageFinish".
void AnalyticsProxy::TrackStageFinish(int32_t stageId, bool isCompleted, int32_t reason) {
    if (StageConfig::IsTowerStage(stageId)) {
        // A win is sent as state 0 and a loss as its reason. A loss with reason 0 would look the
        // same as a win, so callers need a non-zero reason for it.
        TrackTowerFinish(stageId, isCompleted ? 0 : reason);
        // The current tower level comes from the screen scripts and may be absent, in which case
        // the user property keeps its earlier value.
        if (std::optional<int64_t> level = IScreenScripts::Get().TowerCurrentLevel())
            TrackTowerId(static_cast<int32_t>(*level));
        return;
    }
    // A missing BattleModel is treated like a stage without a record, which below means not passed
    // yet.
    auto battle = GameContext::TryRetrieve<BattleModel>();
    const std::optional<PrstData::StageRecord> record =
        battle ? battle->GetStageRecord(stageId) : std::optional<PrstData::StageRecord>();
    auto power = GameContext::TryRetrieve<CombatPowerModel>();
    const int64_t totalPower = power ? power->GetTotalPower() : 0;
    // The record is read as it stands now. If the win had already been written to it, the stage
    // would count as passed and "StageFirstFinish" would not be sent, so the reporting call
    // belongs before that update.
    const bool alreadyPassed = record && record->isFinished;
    if (StageConfig::IsMainStage(stageId) && isCompleted && !alreadyPassed)
        Track("StageFirstFinish", {{"stage_id", stageId}, {"power", totalPower}});
    // Sent for wins and losses alike. The first win of a main stage gives "StageFirstFinish" and
    // then this event with is_completed 1 and is_already_passed false; a later win gives this
    // event alone, with is_already_passed true.
    Track("StageFinish", {{"stage_id", stageId},
                          {"is_completed", isCompleted ? 1 : 0},
                          {"is_already_passed", alreadyPassed},
                          {"power", totalPower}});
    // Closes the play that TrackStageBegin opened with "gt_start_play"; tower stages reach neither
    // action.
    ReportAction("gt_end_play");
}

void AnalyticsProxy::TrackTowerFinish(int32_t towerStageId, int32_t finishState) {
    Track("TrackTowerFinish", {{"TowerStageId", towerStageId}, {"FinishState", finishState}});
}

// Written as a user property and not as an event, so it describes the player's present tower
// level.
void AnalyticsProxy::TrackTowerId(int32_t towerId) { UserSet({{"TowerId", towerId}}); }

// The argument is ignored: the action carries the player level and nothing about the revive
// itself.
void AnalyticsProxy::TrackRevive(int32_t) { ReportAction("gt_revive"); }

void AnalyticsProxy::TrackBattleCheat(int32_t cheatCode, const std::string& battleInfo) {
    Track("BattleCheat", {{"cheat_code", cheatCode}, {"battle_info", battleInfo}});
}

void AnalyticsProxy::TrackGuideStagePassed(int32_t stageId) { Track("GuideStagePassed", {{"stage_id", stageId}}); }

void AnalyticsProxy::TrackBattleEventSelect(int32_t stageId, int32_t waveIndex, bool isEnter) {
    Track("BattleEventSelect", {{"stage_id", stageId}, {"wave_index", waveIndex}, {"is_enter", isEnter}});
}

void AnalyticsProxy::TrackBattleStarCost(int32_t wave, int32_t count, int32_t storeType, int32_t storeId,
                                         int32_t storeValue) {
    Track("BattleStarCost", {{"current_wave", wave},
                             {"cost_count", count},
                             {"store_type", storeType},
                             {"store_id", storeId},
                             {"store_value", storeValue}});
}

void AnalyticsProxy::TrackBattleRefreshStore(int32_t wave, int32_t count, int32_t storeType, int32_t refreshCount) {
    Track("BattleRefreshStore", {{"current_wave", wave},
                                 {"cost_count", count},
                                 {"store_type", storeType},
                                 {"refresh_count", refreshCount}});
}

void AnalyticsProxy::TrackSweepActivity(int32_t activityId, int32_t levelId) {
    Track("TrackSweepActivity", {{"activity_id", activityId}, {"level_id", levelId}});
}

// ---- ads ----

void AnalyticsProxy::TrackAdBtnShow(int32_t) {
    // Each ad operation asks AdReportsSilent first, so nothing is sent while the no-ads item is
    // available. The ad place is accepted but not reported here, because an action carries a level
    // and no place.
    if (!AdReportsSilent()) ReportAction("gt_ad_button_show");
}

void AnalyticsProxy::TrackAdBtnClick(int32_t) {
    if (!AdReportsSilent()) ReportAction("gt_ad_button_click");
}

void AnalyticsProxy::TrackAdVideoClick(int32_t adPoint) {
    // Unlike the button reports, this one goes out as an event and can name its place.
    if (!AdReportsSilent()) Track("AdVideoClick", {{"ad_point", adPoint}});
}

void AnalyticsProxy::TrackAdVideoRequest() {
    if (!AdReportsSilent()) ReportAction("gt_ad_request");
}

void AnalyticsProxy::TrackAdVideoSend() {
    if (!AdReportsSilent()) ReportAction("gt_ad_send");
}

void AnalyticsProxy::TrackAdVideoOffer(int32_t adPoint) {
    // Checked before the counter, so a silent offer does not raise the daily count either.
    if (AdReportsSilent()) return;
    // Raises the stored daily count by one, for example from 4 to 5. Without a model proxy the
    // count is skipped, but the event and the action still go out.
    if (auto proxy = GameContext::TryRetrieve<IModelProxy>())
        proxy->SetShowRewardAdCountOneDay(proxy->ShowRewardAdCountOneDay() + 1);
    Track("AdVideoOffer", {{"ad_point", adPoint}});
    ReportAction("gt_ad_show");
}

void AnalyticsProxy::TrackAdVideoNone(int32_t adPoint) {
    if (!AdReportsSilent()) Track("AdVideoNone", {{"ad_point", adPoint}});
}

void AnalyticsProxy::TrackAdVideoDone(int32_t adPoint, bool isComplete) {
    // One check covers both reports below, so they are sent together or not at all.
    if (AdReportsSilent()) return;
    // Sent for finished and aborted videos alike; ad_complete tells them apart, while the action
    // that follows does not.
    Track("AdVideoDone", {{"ad_point", adPoint}, {"ad_complete", isComplete}});
    ReportAction("gt_ad_show_end");
}

void AnalyticsProxy::TrackAdVideoError(int32_t adPoint, const std::string& errorCode, const std::string& errorMsg) {
    if (!AdReportsSilent())
        Track("AdVideoError", {{"ad_point", adPoint}, {"error_code", errorCode}, {"error_msg", errorMsg}});
}

// ---- equipment ----

void AnalyticsProxy::TrackGetEquip(int32_t, int32_t, int32_t) { ReportAction("gt_get_equ"); }

void AnalyticsProxy::TrackEquipLevelup(int32_t entityId, int32_t equipCompId, int32_t rating, int32_t level) {
    Track("EquipLevelUp", {{"entity_id", entityId}, {"comp_id", equipCompId}, {"rating", rating}, {"level", level}});
    // Passes the equipment's level, which replaces the player level that the one-argument form
    // would fill in. An equipment raised to 12 by a player of level 30 is reported with 12.
    ReportAction("gt_equ_growup", level);
}

// The grade-step events of an equipment: the event with its five keys, then the action with the level in
// the rarity as its level.
#define ARCLANE_EQUIP_STEP(Operation, eventName, action)                                                   \
    void AnalyticsProxy::Operation(int32_t equipCompId, int32_t grade, int32_t rarity, int32_t star,        \
                                   int32_t levelInRarity) {                                                 \
        Track(eventName, EquipKeys(equipCompId, grade, rarity, star, levelInRarity));                      \
        ReportAction(action, levelInRarity);                                                                \
    }
// Merging shares the action "gt_equ_growup" with TrackEquipLevelup, and the two rollback steps
// share "gt_equ_rollback". In the action data these cases cannot be told apart; the event names
// can.
ARCLANE_EQUIP_STEP(TrackEquipMerged, "EquipMerged", "gt_equ_growup")
ARCLANE_EQUIP_STEP(TrackEquipUpgradeGrade, "EquipUpgradeGrade", "gt_equ_upgradegrade")
ARCLANE_EQUIP_STEP(TrackEquipRollback, "EquipRollback", "gt_equ_rollback")
ARCLANE_EQUIP_STEP(TrackEquipPreRollback, "EquipPreRollback", "gt_equ_rollback")
#undef ARCLANE_EQUIP_STEP

void AnalyticsProxy::TrackEquipChange(const CompEntity& oldEquip, const CompEntity& newEquip) {
    // Both sides are taken apart independently, so a missing definition on one side does not spoil
    // the values of the other.
    const GradeParts before = PartsOf(oldEquip);
    const GradeParts after = PartsOf(newEquip);
    // The id is that of the new equipment; the old one is described by level, star and quality
    // alone.
    Track("EquipChange", {{"equipId", newEquip.compId},
                          {"equipOldLv", before.level},
                          {"equipOldStar", before.star},
                          {"equipOldQuality", before.quality},
                          {"equipNewLv", after.level},
                          {"equipNewStar", after.star},
                          {"equipNewQuality", after.quality}});
}

// ---- economy and growth ----

void AnalyticsProxy::TrackDiamondCost(int32_t costPoint, int32_t count, const std::string& extraData) {
    Track("DiamondCost", WithExtra({{"DiamondCostPoint", costPoint}, {"CostCount", count}}, extraData));
}

void AnalyticsProxy::TrackDiamondOutput(int32_t outputType, int32_t count, const std::string& extraData) {
    Track("DiamondOutput",
          WithExtra({{"DiamondOutputPoint", outputType}, {"DiamondOutputCount", count}}, extraData));
}

// Walks the known item types and looks each one up in the data, so the order of the keys follows
// kItemTypesInOrder. A new item type is not reported here until it is added to that array.
void AnalyticsProxy::TrackItemOutputByItemData(int32_t point, const RmtUserData::ItemData& itemData) {
    Properties props{{"ItemOutputPoint", point}};
    const auto& keys = ItemUtil::typeKeyMap();
    for (const ItemType type : kItemTypesInOrder) {
        const int32_t n = static_cast<int32_t>(type);
        if (!ItemUtil::IsMaterial(n)) continue;
        // The item data is addressed by text keys. A material without an entry in the map cannot
        // be looked up and is passed over.
        const auto key = keys.find(type);
        if (key == keys.end()) continue;
        const int32_t count = itemData.Item(key->second);
        // Types with nothing gained get no keys at all, which keeps the event down to the items
        // that really changed.
        if (count <= 0) continue;
        props.AddInt(ItemKey(n), count);
        // Here the total is written even when it is 0, whereas the drop-bundle form of
        // "ItemOutput" leaves a zero total out.
        if (!props.Contains(TotalKey(n))) props.Set(TotalKey(n), CurrentCount(n));
    }
    SendCounted("ItemOutput", props);
}

// Overloaded entry point with the same result as the longer name, so both produce the same
// "ItemOutput" event.
void AnalyticsProxy::TrackItemOutput(int32_t point, const RmtUserData::ItemData& itemData) {
    TrackItemOutputByItemData(point, itemData);
}

void AnalyticsProxy::TrackItemOutputByDropBundleArray(int32_t point, const std::vector<ItemDropBundle>& bundles) {
    Properties props{{"ItemOutputPoint", point}};
    // The false selects the output rule for totals: a type the player holds none of is reported
    // without its total.
    CountDropBundles(props, bundles, false);
    SendCounted("ItemOutput", props);
}

void AnalyticsProxy::TrackItemOutput(int32_t point, const std::vector<ItemDropBundle>& bundles) {
    TrackItemOutputByDropBundleArray(point, bundles);
}

void AnalyticsProxy::TrackItemCostByDropBundleArray(int32_t costPoint, const std::vector<ItemDropBundle>& bundles) {
    Properties props{{"ItemCostPoint", costPoint}};
    // The true selects the cost rule: spending the last 5 of type 3 gives item_3 = 5 together with
    // item_total_3 = 0.
    CountDropBundles(props, bundles, true);
    SendCounted("ItemCost", props);
}

void AnalyticsProxy::TrackItemCost(int32_t costPoint, const std::vector<ItemBundle>& itemBundles) {
    Properties props{{"ItemCostPoint", costPoint}};
    for (const ItemBundle& bundle : itemBundles) {
        // An ItemBundle states its type directly, so there is no lookup that could throw as in
        // MaterialType. Non-materials and counts of zero or less are skipped.
        if (!ItemUtil::IsMaterial(bundle.itemType) || bundle.itemCount <= 0) continue;
        props.AddInt(ItemKey(bundle.itemType), bundle.itemCount);
        // Written regardless of its value, which matches the cost rule of CountDropBundles.
        if (!props.Contains(TotalKey(bundle.itemType)))
            props.Set(TotalKey(bundle.itemType), CurrentCount(bundle.itemType));
    }
    SendCounted("ItemCost", props);
}

void AnalyticsProxy::TrackGemOutput(int32_t point, const std::vector<RmtUserData::GemComp>& gemComps) {
    Properties props{{"GemOutputPoint", point}};
    // Looked up once for the whole list. Without the gem tables no gem can be named, so nothing is
    // counted and SendCounted drops the event.
    auto gemConfig = GameContext::TryRetrieve<QVConfig::GemConfig>();
    for (const RmtUserData::GemComp& comp : gemComps) {
        auto def = gemConfig ? gemConfig->GetGemDef(comp.type, comp.level) : nullptr;
        // The key is the bare definition id and each gem adds 1, so three gems of one type and
        // level all land on the same key. A gem without a definition is left out.
        if (def) props.AddInt(std::to_string(def->id), 1);
    }
    SendCounted("GemOutput", props);
}

void AnalyticsProxy::TrackGemOutput(int32_t point, const std::vector<ItemDropBundle>& bundles) {
    Properties props{{"GemOutputPoint", point}};
    // A bundle already holds its gem id, so the gem tables are not needed here. Both tests are
    // required: an id of 0 or less names no gem, and a count of 0 would add an empty key.
    for (const ItemDropBundle& bundle : bundles)
        if (bundle.gemId > 0 && bundle.gemCount > 0) props.AddInt(std::to_string(bundle.gemId), bundle.gemCount);
    SendCounted("GemOutput", props);
}

void AnalyticsProxy::TrackGemMerge(int32_t gemId) { Track("TrackGemMerge", {{"gem_id", gemId}}); }

void AnalyticsProxy::TrackGuide(int32_t guideId) {
    Track("NewbeeGuide", {{"guideId", guideId}});
    ReportAction("gt_guide");
}

void AnalyticsProxy::TrackTalent(int32_t skillId, int32_t level) {
    Track("TalentUpgrade", {{"skillId", skillId}, {"level", level}});
}

// The action carries the level that CommonModel holds at this moment, so calling it before the
// model has been raised reports the old level.
void AnalyticsProxy::TrackPlayerLvUpgrade() { ReportAction("gt_play_levelup"); }
void AnalyticsProxy::TrackUnlockSystem() { ReportAction("gt_unlock_system"); }

void AnalyticsProxy::TrackSevenDaysReward(int32_t days, int32_t adreceive) {
    Track("Sevendays", {{"days", days}, {"adreceive", adreceive}});
}

void AnalyticsProxy::TrackLuckyLottery(int32_t times) { Track("LuckyLottery", {{"times", times}}); }

void AnalyticsProxy::TrackDailyMissionPoint(int32_t missionId) {
    Track("TrackDailyMissionPoint", {{"daily_mission_id", missionId}});
}

void AnalyticsProxy::TrackDailyMissionReward(int32_t rewardId, int32_t chestId) {
    Track("TrackDailyMissionReward", {{"daily_reward_id", rewardId}, {"daily_chest_id", chestId}});
}

void AnalyticsProxy::TrackFighterLevelUpgrade(int32_t fighterId, const std::string& fighterName, int32_t fighterLv) {
    Track("FighterAttrLevelUp", {{"fighter_id", fighterId}, {"fighter_name", fighterName}, {"attrLevelValue", fighterLv}});
}

// The progress is passed on as given; the two-decimal rounding belongs to the "Used_Actor"
// property alone.
void AnalyticsProxy::TrackFighterStarUpgrade(int32_t fighterId, const std::string& fighterName, int32_t fighterStar,
                                             float progress) {
    Track("FighterStarLevelUp", {{"fighter_id", fighterId},
                                 {"fighter_name", fighterName},
                                 {"starLevelValue", fighterStar},
                                 {"progress", progress}});
}

void AnalyticsProxy::TrackFighterGet(int32_t fighterId, int32_t getType) {
    Track("TrackFighterGet", {{"fighter_id", fighterId}, {"get_type", getType}});
}

void AnalyticsProxy::TrackActorLevelUpgrade(int32_t actorId, int32_t actorLv, float progress) {
    Track("ActorAttrLevelUp", {{"actor_id", actorId}, {"level_value", actorLv}, {"progress", progress}});
}

// The star travels under "level_value", the same key that "ActorAttrLevelUp" uses for the level.
// The event name decides which of the two is meant.
void AnalyticsProxy::TrackActorStarUpgrade(int32_t actorId, int32_t actorStar, float progress) {
    Track("ActorStarLevelUp", {{"actor_id", actorId}, {"level_value", actorStar}, {"progress", progress}});
}

void AnalyticsProxy::TrackActorGet(int32_t actorId, int32_t getType) {
    Track("ActorGet", {{"actor_id", actorId}, {"get_type", getType}});
}

void AnalyticsProxy::TrackDispatchStart(int32_t missionId, int32_t rank) {
    Track("TrackDispatchMissionStart", {{"missionId", missionId}, {"rank", rank}});
}

void AnalyticsProxy::TrackDispatchComplete(int32_t missionId, int32_t rank) {
    Track("TrackDispatchMissionComplete", {{"missionId", missionId}, {"rank", rank}});
}

// ---- box transport, titan challenge, gathering centre ----

void AnalyticsProxy::TrackTugItemOutput(int32_t point, int32_t boxType, int32_t boxLv, int32_t transportType,
                                        const std::string& robId, const std::vector<ItemDropBundle>& bundles) {
    // Starts with five keys, so the size test of SendCounted would say nothing here. The event is
    // sent directly, even when no bundle could be counted.
    Properties props{{"ItemOutputPoint", point},
                     {"BoxType", boxType},
                     {"BoxLevel", boxLv},
                     {"TransportType", transportType},
                     {"RobId", robId}};
    CountDropBundles(props, bundles, false);
    Track("TugItemOutput", props);
}

void AnalyticsProxy::TrackTugMissionFinish(int32_t transportType, int32_t boxType, int32_t boxLv, int32_t costTime,
                                           int32_t tFighterCount, int32_t tFighterPower, int32_t tGatherLv,
                                           int32_t rFighterCount, int32_t rFighterPower, int32_t rGatherLv) {
    // The figures with T_ and R_ are sent whichever side reports; the transport type then picks
    // the event name and one further flag.
    Properties props{{"CostTime", costTime},           {"BoxLv", boxLv},
                     {"BoxType", boxType},             {"T_GatherLv", tGatherLv},
                     {"T_FighterCount", tFighterCount}, {"T_FigherPower", tFighterPower},
                     {"R_GatherLv", rGatherLv},         {"R_FighterCount", rFighterCount},
                     {"R_FighterPower", rFighterPower}};
    // Type 2 reports a robbery and type 1 a transport; any other value sends nothing. The flag
    // tells whether there was an opposite side, judged by its gather level: type 2 with tGatherLv
    // 0 gives HaveTransporter false.
    if (transportType == 2) {
        props.Set("HaveTransporter", tGatherLv > 0);
        Track("TugMissionRobFinish", props);
    } else if (transportType == 1) {
        props.Set("HaveRober", rGatherLv > 0);
        Track("TugMissionTransportFinish", props);
    }
}

void AnalyticsProxy::TrackTugMissionRefresh(int32_t gatherLv, int32_t refreshType, int32_t newBoxCount,
                                            const std::string& boxType, const std::string& boxLv) {
    // Box type and level are texts in this event, while the other box events send them as integers
    // under similar keys.
    Track("TugMissionRefresh", {{"GatherLv", gatherLv},
                                {"RefreshType", refreshType},
                                {"BoxCount", newBoxCount},
                                {"BoxType", boxType},
                                {"BoxLv", boxLv}});
}

void AnalyticsProxy::TrackTitanChallengeStart(int32_t level, int32_t power, int32_t round) {
    Track("TitanChallengeStart", {{"titanLevel", level}, {"power", power}, {"titanRound", round}});
}

// Harm and suffered damage are 64-bit and must stay so on their way here, while the remaining
// figures fit 32 bits.
void AnalyticsProxy::TrackTitanChallengeEnd(int32_t level, int32_t power, int64_t harm, bool isHaveSuit,
                                            int32_t sufferHitCount, int64_t sufferDamage, int32_t battleTime,
                                            int32_t surplusHp, int32_t round, int32_t gold) {
    Track("TitanChallengeEnd", {{"titanLevel", level},
                                {"power", power},
                                {"harm", harm},
                                {"isHaveSuit", isHaveSuit},
                                {"sufferHitCount", sufferHitCount},
                                {"sufferDamage", sufferDamage},
                                {"battleTime", battleTime},
                                {"surplusHp", surplusHp},
                                {"titanRound", round},
                                {"gold", gold}});
}

void AnalyticsProxy::TrackTitanChallengeReceiveRankingRewards(int32_t round, const std::string& level,
                                                              int32_t ranking,
                                                              const std::vector<ItemDropBundle>& bundles) {
    // The rewards are added after three leading keys by the output rule, and the event is sent
    // even if the reward list is empty.
    Properties props{{"playerTitanLevel", level}, {"titanRanking", ranking}, {"titanRound", round}};
    CountDropBundles(props, bundles, false);
    Track("TitanChallengeReceiveRankingRewards", props);
}

void AnalyticsProxy::TrackTitanChallengeReceiveLevelRewards(int32_t round, const std::string& level,
                                                            const std::vector<ItemDropBundle>& bundles) {
    // Same build-up as the ranking rewards, but without a ranking, since these depend on the level
    // alone.
    Properties props{{"playerTitanLevel", level}, {"titanRound", round}};
    CountDropBundles(props, bundles, false);
    Track("TitanChallengeReceiveLevelRewards", props);
}

void AnalyticsProxy::TrackTitanChallengeBuyItem(const std::string& level, int32_t shopTableId, int32_t itemNum,
                                                int32_t costScore, const std::vector<ItemDropBundle>& bundles) {
    Properties props{{"playerTitanLevel", level},
                     {"shopTableId", shopTableId},
                     {"itemNum", itemNum},
                     {"costScore", costScore}};
    // Counts the bought items as output. The price is not among the bundles; it stands in
    // "costScore".
    CountDropBundles(props, bundles, false);
    Track("TrackTitanChallengeBuyItem", props);
}

void AnalyticsProxy::TrackGatherCenterUpgrade(const std::string& level, const std::vector<ItemDropBundle>& bundles) {
    // The level arrives as text and is sent unchanged. The event does not depend on the bundles:
    // with none that count, it carries the level alone.
    Properties props{{"GatherCenterLevel", level}};
    CountDropBundles(props, bundles, false);
    Track("TrackGatherCenterUpgrade", props);
}

void AnalyticsProxy::TrackGatherCenterRefreshOpponents(bool isFree) {
    // Sent as 1 or 0, like is_completed in "StageFinish", whereas some other flags here are passed
    // as bool. Changing the form would change the type the receiver gets.
    Track("TrackGatherCenterRefreshOpponents", {{"isFree", isFree ? 1 : 0}});
}

}  // namespace Veltrane::Data
