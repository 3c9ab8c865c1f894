#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "config/BattleAttr.h"
#include "config/EmitAttr.h"
#include "config/ItemBundle.h"
#include "config/ItemDropBundle.h"
#include "config/SpecialAttr.h"
#include "config/StageUtil.h"
#include "foundation/MathUtil.h"

namespace Veltrane {

enum class BatchType : int32_t {
    Standard = 1,
    Virus = 2,
};

}  // namespace Veltrane

// A node of a virus batch's unit tree; the stage flow builds and owns it.
class VirusNode;

// A drop of a stage or an infinite stage.
struct DropsumeConf {
    int32_t dropId = 0;
    int32_t count = 0;
};
BOOST_DESCRIBE_STRUCT(DropsumeConf, (), (dropId, count))

// The weight of one trigger group of a wave.
struct BatchTriggerWeight : public QVConfig::IWeightable {
    int32_t group = 0;
    int32_t weight = 0;

    BatchTriggerWeight() = default;
    BatchTriggerWeight(int32_t g, int32_t w) : group(g), weight(w) {}
    BatchTriggerWeight(const BatchTriggerWeight&) = default;
    BatchTriggerWeight& operator=(const BatchTriggerWeight&) = default;

    int32_t GetWeight() const override { return weight; }
    friend bool operator==(const BatchTriggerWeight& a, const BatchTriggerWeight& b) {
        return a.group == b.group && a.weight == b.weight;
    }
};
BOOST_DESCRIBE_STRUCT(BatchTriggerWeight, (), (group, weight))

// The AI tuning of standard units ("ai_config").
struct StandardAIConf {
    int32_t id = 0;
    std::string walkPathRes;
    std::vector<float> walkCD;
    int32_t walkType = 0;
    bool isLook = false;
    float rotationSpeed = 0.0f;
};
BOOST_DESCRIBE_STRUCT(StandardAIConf, (), (id, walkPathRes, walkCD, walkType, isLook, rotationSpeed))

// The AI tuning of virus units ("virus_ai_config").
struct VirusAIConf {
    int32_t id = 0;
    std::vector<float> moveDir;
    float elasticForce = 0.0f;
    float hitReactionTime = 0.0f;
    float hitSlowDownSpeed = 0.0f;
};
BOOST_DESCRIBE_STRUCT(VirusAIConf, (), (id, moveDir, elasticForce, hitReactionTime, hitSlowDownSpeed))

// What the map of a stage or segment is set up with.
struct MapSettings {
    std::string mapSceneName;
    bool useBossSpecialTile = false;
    bool isNeedResetCameraCulling = false;
    std::string weather;
    std::vector<std::string> envResList;
};

// The stage records: stages, waves, batches and their triggers, events, battle levels and rewards.
class StageData {
public:
    enum class StageType : int32_t { Normal = 0, Infinite = 1, Tower = 2, WorldBoss = 3 };
    enum class SegmentType : int32_t { Normal = 0, Loop = 1 };
    enum class WaveType : int32_t {
        Normal = 0,
        Boss = 1,
        FinalBoss = 2,
        Surprise = 3,
        Store = 4,
        SurprisePlus = 5
    };
    enum class EventType : int32_t { None = 0, Parkour = 1 };
    enum class WaveFinishWay : int32_t { Clearing = 0, Countdown = 1 };

    // A stage ("stage_config", "tower_stage_config").
    struct Conf {
        int32_t id = 0;
        int32_t prevID = 0;  // the stage before it
        int32_t settledID = 0;
        std::string name;
        std::string nameS1;
        std::string serialName;
        std::vector<int32_t> dropitemids;
        int32_t unlockPlayerLevel = 0;
        QVConfig::ItemBundle runConsume;
        int64_t recommendCombatPower = 0;
        std::vector<int64_t> powerImpactThreshold;
        int32_t backgroundMusicID = 0;
        std::string mapSceneName;
        std::optional<std::vector<int32_t>> waveId;  // the waves in order; none when the row has no list
        int32_t skillPool = 0;
        std::vector<DropsumeConf> dropsume;
        bool useBossSpecialTile = false;
        bool isNeedResetCameraCulling = false;
        std::string weather;  // a StageWeather value
        std::optional<BattleAttr> battleAttr;
        std::optional<SpecialAttr> specialAttr;
        std::vector<int32_t> inherentUsedSkillGroups;
        std::vector<int32_t> sweepReward;
        std::string vpSetting;

        StageMode levelMode() const { return StageUtil::GetStageMode(id); }
        int32_t levelNumber() const { return StageUtil::GetLevelNumber(id); }
        bool IsHiddenStage() const { return levelMode() == StageMode::Hidden; }
    };

    // A part of an infinite stage.
    struct Segment {
        int32_t id = 0;
        int32_t group = 0;
        std::string mapSceneName;
        std::vector<int32_t> waveIds;
        SegmentType type = SegmentType::Normal;
        bool useBossSpecialTile = false;
        bool isNeedResetCameraCulling = false;
        std::string weather;
    };

    // An infinite stage ("infinite_stage_config").
    struct InfiniteConf {
        int32_t id = 0;
        int32_t backgroundMusicID = 0;
        int32_t skillPool = 0;
        int32_t skillMaxCount = 0;
        int32_t equipPool = 0;
        int32_t entryEquipMaxCount = 0;
        int32_t equipMaxCount = 0;
        int32_t equipUpdPool = 0;
        int32_t equipUpdMaxCount = 0;
        std::vector<DropsumeConf> dropsume;
        std::vector<Segment> segments;
        std::string vpSetting;
    };

    // A battle event ("battle_event").
    struct BattleEventConf {
        int32_t id = 0;
        int32_t type = 0;  // an EventType
        int32_t skip_wave_count = 0;
        std::string tile_scene_name;
        std::string units_level;
        int32_t star_drop_id = 0;
    };

    // The spawning part of every batch row.
    struct BatchBase {
        virtual ~BatchBase() = default;
        BatchBase() = default;
        BatchBase(const BatchBase&) = default;
        BatchBase& operator=(const BatchBase&) = default;

        int32_t id = 0;
        bool unitInfoShow = false;
        int32_t unitType = 0;
        int32_t unitBranch = 0;  // a UnitBranch
        bool notCounted = false;
    };

    struct BatchLoopAttr {
        int32_t type = 0;
        float count = 0.0f;
        std::optional<BattleAttr> battleAttr;
        std::optional<EmitAttr> emitAttr;
    };

    // A flying batch ("batch_factory_config").
    struct StandardBatch : BatchBase {
        std::string unitName;
        int32_t unitCount = 0;
        float unitDuring = 0.0f;
        int32_t unitAI = 0;  // a StandardAIConf id
        float unitReentryTime = 0.0f;
        float interval = 0.0f;
        std::string pathRes;
        std::string pathExitRes;
        bool isLook = false;
        std::vector<BatchLoopAttr> loopAttr;
    };

    // A virus batch ("virus_batch_config"): the root of a node tree.
    struct VirusBatch : BatchBase {
        int32_t nodeId = 0;
        std::vector<float> spawnPos;
    };

    // A node of a virus tree ("virus_relation_config").
    struct VirusNodeConf {
        int32_t id = 0;
        std::vector<int32_t> children;
        bool isRoot = false;
        std::string unitName;
        float hpRatio = 0.0f;
        float atkRatio = 0.0f;
        int32_t unitAI = 0;  // a VirusAIConf id
    };

    // A trigger of a wave: at `time` into the wave one batch group of `groupID` spawns. The arrays after
    // the first three fields are filled by the stage flow from the chosen batch group, entry j of every
    // array belonging to batch j; they are never read from a text.
    struct BatchTrigger {
        float time = 0.0f;
        int32_t weightGroup = 0;
        int32_t groupID = 0;
        std::vector<int32_t> batchIDs;
        std::vector<std::shared_ptr<const BatchBase>> batches;
        std::vector<Veltrane::BatchType> batchTypes;
        std::vector<std::optional<BattleAttr>> batchBattleAttrs;
        std::vector<std::optional<EmitAttr>> batchEmitAttrs;
        std::vector<float> batchTime;
        std::vector<std::string> requiredUnitNames;
        std::vector<std::shared_ptr<VirusNode>> rootVirusNodes;
        std::vector<int32_t> unitCountColl;

        // As many types as batches, every one Standard, with the given types copied over the start. A
        // longer list than the batches is a content error: logged, and only its first entries are taken.
        void SetBatchTypes(std::span<const Veltrane::BatchType> batchTypesConf);
        // 0, or none, past the ends of the optional arrays.
        float GetBatchTime(int32_t index) const;
        const BattleAttr* GetBattleAttr(int32_t index) const;
        const EmitAttr* GetEmitAttr(int32_t index) const;
        // std::out_of_range past the arrays.
        Veltrane::BatchType GetBatchType(int32_t index) const {
            return batchTypes.at(static_cast<size_t>(index));
        }
        int32_t GetUnitCount(int32_t index) const { return unitCountColl.at(static_cast<size_t>(index)); }
        const std::shared_ptr<VirusNode>& GetRootVirusNode(int32_t index) const {
            return rootVirusNodes.at(static_cast<size_t>(index));
        }
    };

    // A wave ("stage_wave_config", "stage_wave_c2", "tower_stage_wave").
    struct WaveConf {
        int32_t id = 0;
        std::vector<BatchTrigger> batchTrigger;
        std::vector<BatchTriggerWeight> batchTriggerWeight;
        std::vector<BatchTriggerWeight> landBatchTriggerWeight;
        std::vector<BatchTriggerWeight> parkourBatchTriggerWeight;
        int32_t unitsLevel = 0;  // the level of every unit of the wave
        int32_t waveType = 0;    // a WaveType
        int32_t landForbidTime = 0;
        WaveFinishWay finishWay = WaveFinishWay::Clearing;
        float duration = 0.0f;
        float timeLimit = 0.0f;
        float finishDelay = 0.0f;
        std::optional<BattleAttr> waveBattleAttr;
        std::optional<EmitAttr> waveEmitAttr;
        std::vector<int32_t> waveDropIds;
        std::vector<int32_t> waveRewardIds;
        std::vector<int32_t> landsDropIds;
        std::vector<int32_t> landsDroptimes;
        std::string envRes;
        std::vector<int32_t> playerBuffs;
        int32_t event_id = 0;
        BattleEventConf battleEventConf;  // the event of event_id, set by the table

        bool hasEnv() const { return !envRes.empty(); }
        bool hasEvent() const { return event_id > 0; }
        // Appends the triggers of the group, in order.
        void GetBatchTrigger(int32_t weightGroup, std::vector<BatchTrigger>& coll) const;
        // The weights whose group has a trigger go to coll, the groups of the others to no.
        void TrimBatchTriggerWeights(std::vector<BatchTriggerWeight>& coll, std::vector<int32_t>& no) const;
    };

    // A batch group ("batch_group_config"); several rows may share an id and are drawn by weight.
    struct BatchGroup : public QVConfig::IWeightable {
        int32_t id = 0;
        std::vector<int32_t> batchIDs;
        std::vector<Veltrane::BatchType> batchTypes;
        std::vector<std::optional<BattleAttr>> batchBattleAttrs;
        std::vector<std::optional<EmitAttr>> batchEmitAttrs;
        std::vector<float> batchTime;
        int32_t weight = 0;

        BatchGroup() = default;
        BatchGroup(const BatchGroup&) = default;
        BatchGroup& operator=(const BatchGroup&) = default;
        int32_t GetWeight() const override { return weight; }
    };

    // A land batch trigger ("batch_trigger_land_config"): a place of a map tile that spawns a land batch.
    struct LandBatchTrigger {
        int32_t ownerStage = 0;
        std::string mapTile;
        int32_t unitPlace = 0;
        std::optional<BattleAttr> placeBattleAttr;
        std::optional<EmitAttr> placeEmitAttr;
        int32_t weightGroup = 0;
        std::vector<int32_t> batchIDs;  // the first names the batch row
    };
    // The same for the parkour tiles ("batch_trigger_parkour_config").
    struct ParkourBatchTrigger : LandBatchTrigger {};

    // A land batch ("batch_land_factory_config").
    struct LandBatch {
        int32_t id = 0;
        std::string unitName;
        std::string danmakuRes;
        bool isStay = false;
        bool unitInfoShow = false;
        int32_t unitType = 0;
        int32_t unitBranch = 0;
    };
    // A parkour batch ("batch_parkour_factory_config").
    struct ParkourBatch : LandBatch {};

    // A battle level ("stage_level_config"), id = 1000 + level.
    struct BattlingLevelConf {
        int32_t id = 0;
        int32_t level = 0;  // set by each lookup
        int32_t expMax = 0;
        int32_t hpMAX = 0;
        int32_t atk = 0;
        int32_t def = 0;
        int32_t petAtk = 0;
        float petAtkP = 0.0f;

        // The level's HP, attack and defence, and the hornet pets' attack (pet type 2).
        void AddToBattleAttr(BattleAttr& attr) const;
    };

    // The rewards of a stage's wave ("stage_rewards").
    struct StageRewardsTemplate {
        int32_t id = 0;
        int32_t stageId = 0;
        int32_t waveId = 0;
        std::vector<QVConfig::ItemDropBundle> rewards;
    };

    // The rewards of an infinite wave ("infinite_rewards").
    struct InfiniteRewardsTemplate {
        int32_t id = 0;
        int32_t wave = 0;
        std::vector<QVConfig::ItemDropBundle> rewards;
    };

    // One batch of a running wave; the stage flow makes these, no text holds them.
    struct BatchRunConf {
        std::shared_ptr<const BatchBase> batchConf;
        Veltrane::BatchType batchType = Veltrane::BatchType::Standard;
        float generateTime = 0.0f;
        const BattleAttr* battleAttr = nullptr;
        const EmitAttr* emitAttr = nullptr;
        int32_t unitCount = 0;
        std::shared_ptr<VirusNode> rootVirusNode;
    };
};

BOOST_DESCRIBE_STRUCT(StageData::Conf, (),
                      (id, prevID, settledID, name, nameS1, serialName, dropitemids, unlockPlayerLevel,
                       runConsume, recommendCombatPower, powerImpactThreshold, backgroundMusicID,
                       mapSceneName, waveId, skillPool, dropsume, useBossSpecialTile,
                       isNeedResetCameraCulling, weather, battleAttr, specialAttr, inherentUsedSkillGroups,
                       sweepReward, vpSetting))
BOOST_DESCRIBE_STRUCT(StageData::Segment, (),
                      (id, group, mapSceneName, waveIds, type, useBossSpecialTile, isNeedResetCameraCulling,
                       weather))
BOOST_DESCRIBE_STRUCT(StageData::InfiniteConf, (),
                      (id, backgroundMusicID, skillPool, skillMaxCount, equipPool, entryEquipMaxCount,
                       equipMaxCount, equipUpdPool, equipUpdMaxCount, dropsume, segments, vpSetting))
BOOST_DESCRIBE_STRUCT(StageData::BattleEventConf, (),
                      (id, type, skip_wave_count, tile_scene_name, units_level, star_drop_id))
BOOST_DESCRIBE_STRUCT(StageData::BatchBase, (), (id, unitInfoShow, unitType, unitBranch, notCounted))
BOOST_DESCRIBE_STRUCT(StageData::BatchLoopAttr, (), (type, count, battleAttr, emitAttr))
BOOST_DESCRIBE_STRUCT(StageData::StandardBatch, (StageData::BatchBase),
                      (unitName, unitCount, unitDuring, unitAI, unitReentryTime, interval, pathRes,
                       pathExitRes, isLook, loopAttr))
BOOST_DESCRIBE_STRUCT(StageData::VirusBatch, (StageData::BatchBase), (nodeId, spawnPos))
BOOST_DESCRIBE_STRUCT(StageData::VirusNodeConf, (),
                      (id, children, isRoot, unitName, hpRatio, atkRatio, unitAI))
BOOST_DESCRIBE_STRUCT(StageData::BatchTrigger, (), (time, weightGroup, groupID))
BOOST_DESCRIBE_STRUCT(StageData::WaveConf, (),
                      (id, batchTrigger, batchTriggerWeight, landBatchTriggerWeight,
                       parkourBatchTriggerWeight, unitsLevel, waveType, landForbidTime, finishWay, duration,
                       timeLimit, finishDelay, waveBattleAttr, waveEmitAttr, waveDropIds, waveRewardIds,
                       landsDropIds, landsDroptimes, envRes, playerBuffs, event_id))
BOOST_DESCRIBE_STRUCT(StageData::BatchGroup, (),
                      (id, batchIDs, batchTypes, batchBattleAttrs, batchEmitAttrs, batchTime, weight))
BOOST_DESCRIBE_STRUCT(StageData::LandBatchTrigger, (),
                      (ownerStage, mapTile, unitPlace, placeBattleAttr, placeEmitAttr, weightGroup, batchIDs))
BOOST_DESCRIBE_STRUCT(StageData::ParkourBatchTrigger, (StageData::LandBatchTrigger), ())
BOOST_DESCRIBE_STRUCT(StageData::LandBatch, (),
                      (id, unitName, danmakuRes, isStay, unitInfoShow, unitType, unitBranch))
BOOST_DESCRIBE_STRUCT(StageData::ParkourBatch, (StageData::LandBatch), ())
BOOST_DESCRIBE_STRUCT(StageData::BattlingLevelConf, (), (id, expMax, hpMAX, atk, def, petAtk, petAtkP))
BOOST_DESCRIBE_STRUCT(StageData::StageRewardsTemplate, (), (id, stageId, waveId, rewards))
BOOST_DESCRIBE_STRUCT(StageData::InfiniteRewardsTemplate, (), (id, wave, rewards))
