/*
 * Turns the JSON stage tables into id-keyed maps and row lists, then answers lookups, position
 * queries and trigger selections from them. Each parse method reads a text into a temporary row
 * array and moves the rows into the members, which the const methods read. Events must be parsed
 * before waves, because each wave takes a copy of its event while it is being parsed. Maps serve
 * tables with unique ids; plain vectors hold groups, triggers and levels, which are searched row
 * by row. Map setup for a stage or segment goes back through the wave lookup to collect
 * environments.
 */
#include "config/StageConfig.h"

#include <algorithm>

#include "config/TableText.h"
#include "engine/text/Format.h"

namespace {

// The outer object of a table text, whose one member holds the rows. The temporary is emptied by
// moves during a parse, so its rows must not be read again afterwards.
template <class Row>
struct Rows {
    std::vector<Row> array;
};
// Boost.Describe needs a described type in its own namespace, so these lines stay inside the
// unnamed one. A row type newly passed to ReadTable through Rows needs its line here as well.
BOOST_DESCRIBE_STRUCT(Rows<StageData::Conf>, (), (array))
BOOST_DESCRIBE_STRUCT(Rows<StageData::InfiniteConf>, (), (array))
BOOST_DESCRIBE_STRUCT(Rows<StageData::WaveConf>, (), (array))
BOOST_DESCRIBE_STRUCT(Rows<StageData::BatchGroup>, (), (array))
BOOST_DESCRIBE_STRUCT(Rows<StageData::StandardBatch>, (), (array))
BOOST_DESCRIBE_STRUCT(Rows<StageData::LandBatchTrigger>, (), (array))
BOOST_DESCRIBE_STRUCT(Rows<StageData::LandBatch>, (), (array))
BOOST_DESCRIBE_STRUCT(Rows<StageData::ParkourBatchTrigger>, (), (array))
BOOST_DESCRIBE_STRUCT(Rows<StageData::ParkourBatch>, (), (array))
BOOST_DESCRIBE_STRUCT(Rows<StageData::VirusBatch>, (), (array))
BOOST_DESCRIBE_STRUCT(Rows<StageData::VirusNodeConf>, (), (array))
BOOST_DESCRIBE_STRUCT(Rows<StageData::BattleEventConf>, (), (array))
BOOST_DESCRIBE_STRUCT(Rows<StageData::BattlingLevelConf>, (), (array))
BOOST_DESCRIBE_STRUCT(Rows<StageData::StageRewardsTemplate>, (), (array))
BOOST_DESCRIBE_STRUCT(Rows<StageData::InfiniteRewardsTemplate>, (), (array))
BOOST_DESCRIBE_STRUCT(Rows<StandardAIConf>, (), (array))
BOOST_DESCRIBE_STRUCT(Rows<VirusAIConf>, (), (array))

// Main stages lie below 40000, daily stages from 90001 on; the ids between belong to no table here.
constexpr int32_t kMainStageLimit = 40000;
constexpr int32_t kFirstDailyStageId = 90001;
constexpr int32_t kStageLevelBase = 1000;

// Moves the row into a shared constant object, so callers can hold it without copying and cannot
// change it. The source row is left moved-from, which is why the loops copy its id beforehand.
template <class Row>
std::shared_ptr<const Row> Share(Row& row) {
    return std::make_shared<const Row>(std::move(row));
}

}  // namespace

StageConfig::StageConfig() : standardAIDic(128), virusAIDic(128) {}

// Must run before StageWaveFromJson. Parsing events again later does not reach waves that are
// already loaded, since they hold copies.
void StageConfig::BattleEventFromJson(std::string_view eventJson) {
    auto rows = ReadTable<Rows<StageData::BattleEventConf>>(eventJson, "battle_event");
    battleEventConfDic.clear();
    for (StageData::BattleEventConf& row : rows.array) {
        const int32_t id = row.id;
        AddRow(battleEventConfDic, id, std::move(row));
    }
}

// Each map is cleared only after its text has been read, so a read that throws leaves that map's
// previous rows in place. The three tables are replaced one after another: a failure in the tower
// text leaves the main, daily and infinite maps already new.
void StageConfig::StageFromJson(std::string_view stageJson, std::string_view infStageJson,
                                std::string_view towerStageJson) {
    auto stages = ReadTable<Rows<StageData::Conf>>(stageJson, "stage_config");
    stageDic.clear();
    dailyStageDic.clear();
    for (StageData::Conf& row : stages.array) {
        const int32_t id = row.id;
        // Splits one text into two maps by id: 39999 goes to the main stages and 90001 to the
        // daily ones, while 40000 and 90000 are dropped without an error. The position methods
        // walk stageDic alone, so this split also keeps daily stages out of the campaign order.
        if (id < kMainStageLimit)
            AddUniqueRow(stageDic, id, ConfPtr(Share(row)), "Duplicated id, stageId={0}");
        else if (id >= kFirstDailyStageId)
            AddUniqueRow(dailyStageDic, id, ConfPtr(Share(row)), "Duplicated id, stageId={0}");
    }

    auto infinite = ReadTable<Rows<StageData::InfiniteConf>>(infStageJson, "infinite_stage_config");
    infiniteStageDic.clear();
    for (StageData::InfiniteConf& row : infinite.array) {
        const int32_t id = row.id;
        AddUniqueRow(infiniteStageDic, id, InfiniteConfPtr(Share(row)), "Duplicated id, stageId={0}");
    }

    auto tower = ReadTable<Rows<StageData::Conf>>(towerStageJson, "tower_stage_config");
    towerStageDic.clear();
    for (StageData::Conf& row : tower.array) {
        const int32_t id = row.id;
        AddUniqueRow(towerStageDic, id, ConfPtr(Share(row)), "Duplicated id, stageId={0}");
    }
}

// Clears the map once, before the loop, because all texts add to the same map; clearing per text
// would keep just the last one and miss ids repeated between texts. A throw in a later text
// therefore leaves the map partly filled.
void StageConfig::StageWaveFromJson(const TextList& waveJson) {
    static constexpr std::string_view kWaveTables[] = {"stage_wave_config", "stage_wave_c2",
                                                       "tower_stage_wave"};
    waveDic.clear();
    for (size_t i = 0; i < waveJson.size(); ++i) {
        if (!waveJson[i] || waveJson[i]->empty()) continue;
        // The name follows the position in the list, not the count of texts read: with the first
        // entry absent, the second is still read as "stage_wave_c2". Entries past the third are
        // read too, under the plain name "wave".
        const std::string_view table = i < std::size(kWaveTables) ? kWaveTables[i] : std::string_view("wave");
        auto rows = ReadTable<Rows<StageData::WaveConf>>(*waveJson[i], table);
        for (StageData::WaveConf& row : rows.array) {
            // The event must be copied in here, before Share makes the row constant. An event_id
            // without a row gives the all-zero event rather than an error.
            row.battleEventConf = GetBattleEventConf(row.event_id);
            const int32_t id = row.id;
            AddUniqueRow(waveDic, id, WaveConfPtr(Share(row)), "Duplicated id, waveId={0}");
        }
    }
}

// Groups and triggers stay in vectors in row order, because several rows may share the value they
// are selected by. The batch rows go into one map per kind, so a standard, a land and a parkour
// batch may use the same id without clashing.
void StageConfig::BatchFromJson(std::string_view batchGroupJson, std::string_view batchJson,
                                std::string_view landBatchTriggerJson, std::string_view landBatchJson,
                                std::string_view parkourBatchTriggerJson, std::string_view parkourBatchJson) {
    auto groups = ReadTable<Rows<StageData::BatchGroup>>(batchGroupJson, "batch_group_config");
    batchGroups = std::move(groups.array);

    auto batches = ReadTable<Rows<StageData::StandardBatch>>(batchJson, "batch_factory_config");
    batchDic.clear();
    for (StageData::StandardBatch& row : batches.array) {
        const int32_t id = row.id;
        AddUniqueRow(batchDic, id, StandardBatchPtr(Share(row)), "Duplicated id, batchId={0}");
    }

    auto landTriggers =
        ReadTable<Rows<StageData::LandBatchTrigger>>(landBatchTriggerJson, "batch_trigger_land_config");
    landBatchTriggers = std::move(landTriggers.array);

    auto land = ReadTable<Rows<StageData::LandBatch>>(landBatchJson, "batch_land_factory_config");
    landBatchDic.clear();
    for (StageData::LandBatch& row : land.array) {
        const int32_t id = row.id;
        AddUniqueRow(landBatchDic, id, LandBatchPtr(Share(row)), "Duplicated id, batchId={0}");
    }

    auto parkourTriggers = ReadTable<Rows<StageData::ParkourBatchTrigger>>(parkourBatchTriggerJson,
                                                                           "batch_trigger_parkour_config");
    parkourBatchTriggers = std::move(parkourTriggers.array);

    auto parkour = ReadTable<Rows<StageData::ParkourBatch>>(parkourBatchJson, "batch_parkour_factory_config");
    parkourBatchDic.clear();
    for (StageData::ParkourBatch& row : parkour.array) {
        const int32_t id = row.id;
        AddUniqueRow(parkourBatchDic, id, ParkourBatchPtr(Share(row)), "Duplicated id, batchId={0}");
    }
}

// Virus batches get a map apart from the standard ones, so GetBatchConf needs the batch type to
// know which map an id refers to. The nodeId and children values are not checked against the node
// rows here; a missing node shows up when GetVirusNodeConf is asked for it.
void StageConfig::VirusBatchFromJson(std::string_view batchJson, std::string_view virusRelationJson) {
    auto batches = ReadTable<Rows<StageData::VirusBatch>>(batchJson, "virus_batch_config");
    virusBatchDic.clear();
    for (StageData::VirusBatch& row : batches.array) {
        const int32_t id = row.id;
        AddUniqueRow(virusBatchDic, id, VirusBatchPtr(Share(row)), "Duplicated id, virusBatchId={0}");
    }
    auto nodes = ReadTable<Rows<StageData::VirusNodeConf>>(virusRelationJson, "virus_relation_config");
    virusNodeDic.clear();
    for (StageData::VirusNodeConf& row : nodes.array) {
        const int32_t id = row.id;
        AddUniqueRow(virusNodeDic, id, VirusNodeConfPtr(Share(row)), "Duplicated id, virusNodeId={0}");
    }
}

void StageConfig::BattleAIFromJson(std::string_view standardAIJson, std::string_view virusAIJson) {
    auto standard = ReadTable<Rows<StandardAIConf>>(standardAIJson, "ai_config");
    standardAIDic.clear();
    for (StandardAIConf& row : standard.array) {
        const int32_t id = row.id;
        AddRow(standardAIDic, id, StandardAIPtr(Share(row)));
    }
    auto virus = ReadTable<Rows<VirusAIConf>>(virusAIJson, "virus_ai_config");
    virusAIDic.clear();
    for (VirusAIConf& row : virus.array) {
        const int32_t id = row.id;
        AddRow(virusAIDic, id, VirusAIPtr(Share(row)));
    }
}

// Level rows are shared as non-const objects, unlike the other rows, because GetStageLevelTemplate
// writes their level field. They are not checked for repeated ids; the first row with an id wins
// the lookup.
void StageConfig::LvAndRewardFromJson(std::string_view stageLvJson, std::string_view stageRewardJson,
                                      std::string_view infiniteRewardJson) {
    auto levels = ReadTable<Rows<StageData::BattlingLevelConf>>(stageLvJson, "stage_level_config");
    stageLevels.clear();
    stageLevels.reserve(levels.array.size());
    for (StageData::BattlingLevelConf& row : levels.array)
        stageLevels.push_back(std::make_shared<StageData::BattlingLevelConf>(std::move(row)));

    auto rewards = ReadTable<Rows<StageData::StageRewardsTemplate>>(stageRewardJson, "stage_rewards");
    stageRewardDic.clear();
    for (StageData::StageRewardsTemplate& row : rewards.array) {
        const int32_t id = row.id;
        AddUniqueRow(stageRewardDic, id, StageRewardPtr(Share(row)), "Duplicated id, stageRewardId={0}");
    }

    auto infinite =
        ReadTable<Rows<StageData::InfiniteRewardsTemplate>>(infiniteRewardJson, "infinite_rewards");
    infiniteRewardDic.clear();
    for (StageData::InfiniteRewardsTemplate& row : infinite.array) {
        const int32_t id = row.id;
        AddUniqueRow(infiniteRewardDic, id, InfiniteRewardPtr(Share(row)),
                     "Duplicated id, infiniteRewardsArray={0}");
    }
}

StageConfig::ConfPtr StageConfig::GetStageTemplate(int32_t stageId) const {
    return RequireRow(stageDic, stageId, "Not found StageTemplate definition, stageId={0}.");
}

StageConfig::ConfPtr StageConfig::GetDailyStageTemplate(int32_t stageId) const {
    return RequireRow(dailyStageDic, stageId, "Not found StageTemplate definition, stageId={0}.");
}

StageConfig::ConfPtr StageConfig::GetTowerStageTemplate(int32_t stageId) const {
    return RequireRow(towerStageDic, stageId, "Not found StageTemplate definition, stageId={0}.");
}

StageConfig::InfiniteConfPtr StageConfig::GetInfiniteStageTemplate(int32_t stageId) const {
    return RequireRow(infiniteStageDic, stageId, "Not found InfiniteStageTemplate definition, stageId={0}.");
}

StageConfig::WaveConfPtr StageConfig::GetWaveTemplate(int32_t waveId) const {
    return RequireRow(waveDic, waveId, "Not found WaveTemplate definition, waveId={0}.");
}

// Searches main stages only, so a daily stage id throws like an unknown one. For a list of 11, 12,
// 13, wave 12 answers 1 and wave 20 answers -1; a wave listed twice answers its first position.
int32_t StageConfig::GetWaveIndexById(int32_t stageId, int32_t waveId) const {
    auto it = stageDic.find(stageId);
    if (it == stageDic.end() || !it->second->waveId)
        throw UndefinedException(
            engine::Format("Not found wave index, stageId={0}, waveId={1}.", stageId, waveId));
    const std::vector<int32_t>& waves = *it->second->waveId;
    auto at = std::find(waves.begin(), waves.end(), waveId);
    return at == waves.end() ? -1 : static_cast<int32_t>(at - waves.begin());
}

// Every type other than Virus is looked up among the standard batches. The result points to the
// common base, so a caller that needs the fields of one kind must cast according to the same
// batchType it passed in.
StageConfig::BatchPtr StageConfig::GetBatchConf(int32_t factoryId, Veltrane::BatchType batchType) const {
    if (batchType == Veltrane::BatchType::Virus)
        return RequireRow(virusBatchDic, factoryId, "Not found VirusBatchConf definition, factoryId={0}.");
    return RequireRow(batchDic, factoryId, "Not found StandardBatchConf definition, factoryId={0}.");
}

StageConfig::LandBatchPtr StageConfig::GetLandBatchConf(int32_t factoryId) const {
    return RequireRow(landBatchDic, factoryId, "Not found LandBatchConf definition, factoryId={0}.");
}

StageConfig::ParkourBatchPtr StageConfig::GetParkourBatchConf(int32_t factoryId) const {
    return RequireRow(parkourBatchDic, factoryId, "Not found ParkourBatch definition, factoryId={0}.");
}

StageConfig::VirusNodeConfPtr StageConfig::GetVirusNodeConf(int32_t nodeId) const {
    return RequireRow(virusNodeDic, nodeId, "Not found VirusNodeConf definition, nodeId={0}.");
}

// The argument is matched against the reward row's own id, the key used when the map was filled,
// and not against the row's stageId field.
StageConfig::StageRewardPtr StageConfig::GetStageRewardTemplate(int32_t stageId) const {
    return FindRow(stageRewardDic, stageId);
}

StageConfig::InfiniteRewardPtr StageConfig::GetInfiniteRewardsTemplate(int32_t id) const {
    return FindRow(infiniteRewardDic, id);
}

StageConfig::StandardAIPtr StageConfig::GetStandardAIConf(int32_t aid) const {
    return FindRow(standardAIDic, aid);
}

StageConfig::VirusAIPtr StageConfig::GetVirusAIConf(int32_t aid) const { return FindRow(virusAIDic, aid); }

StageData::BattleEventConf StageConfig::GetBattleEventConf(int32_t id) const {
    return FindRow(battleEventConfDic, id);
}

// Level 5 finds the row with id 1005. The row itself is returned, not a copy, so all callers share
// it and a change made by one is seen by the others. Writing level on every lookup is repeatable,
// since a given id always yields the same level.
StageConfig::LevelPtr StageConfig::GetStageLevelTemplate(int32_t level) const {
    const int32_t id = level + kStageLevelBase;
    for (const LevelPtr& row : stageLevels) {
        if (row->id != id) continue;
        row->level = level;
        return row;
    }
    return nullptr;
}

// Appends without clearing coll, so a caller reusing a vector must empty it first. An unknown
// group adds nothing.
void StageConfig::GetBatchGroups(int32_t groupId, std::vector<StageData::BatchGroup>& coll) const {
    for (const StageData::BatchGroup& group : batchGroups)
        if (group.id == groupId) coll.push_back(group);
}

// Goes by position and not by id, so it relies on the guide stage being the first row.
int32_t StageConfig::GetFirstStageId() const {
    // The first row is the guide stage, so the campaign starts at the second.
    if (stageDic.size() < 2) return -1;
    return std::next(stageDic.begin())->first;
}

int32_t StageConfig::GetFirstEliteStageId() const {
    for (const auto& [id, conf] : stageDic)
        if (StageUtil::GetStageMode(id) == StageMode::Elite) return id;
    return -1;
}

// Follows the prevID link backwards, by scanning for the stage that names this one as its
// predecessor; if several do, the first in row order wins. Ids of 0 or less are turned away first,
// because prevID defaults to 0 and would otherwise match a stage with no predecessor.
StageConfig::ConfPtr StageConfig::NextStageTemplate(int32_t stageId) const {
    if (stageId <= 0) return nullptr;
    for (const auto& [id, conf] : stageDic)
        if (conf->prevID == stageId) return conf;
    return nullptr;
}

// With rows guide, A, B, C, stage B answers 1. An unknown id and the guide stage both run through
// to 2, the last position, so the result does not prove that the stage exists. With no stage
// besides the guide it is -1.
int32_t StageConfig::StageTemplateIndexOf(int32_t stageId) const {
    int32_t index = -1;
    for (const auto& [id, conf] : stageDic) {
        if (id == StageUtil::kGuideStageId) continue;
        ++index;
        if (id == stageId) break;
    }
    return index;
}

// Counts from 1, so with rows guide, A, B, C index 2 gives B. To come back from
// StageTemplateIndexOf, add 1 to its result.
int32_t StageConfig::GetStageIdByIndex(int32_t index) const {
    if (index <= 0) return -1;
    int32_t count = 0;
    for (const auto& [id, conf] : stageDic) {
        if (id == StageUtil::kGuideStageId) continue;
        if (++count == index) return id;
    }
    return -1;
}

// Decides from the id alone; a true answer does not mean that the stage has a row.
bool StageConfig::IsMainStage(int32_t stageId) {
    const StageMode mode = StageUtil::GetStageMode(stageId);
    return mode == StageMode::Normal || mode == StageMode::Hidden || mode == StageMode::Elite;
}

// All three fields must match. Like the other selections here, it appends copies and leaves
// earlier entries of coll alone.
void StageConfig::GetLandBatchTriggers(int32_t ownerStageId, std::string_view mapTileName,
                                       int32_t weightGroup,
                                       std::vector<StageData::LandBatchTrigger>& coll) const {
    for (const auto& t : landBatchTriggers)
        if (t.ownerStage == ownerStageId && t.mapTile == mapTileName && t.weightGroup == weightGroup)
            coll.push_back(t);
}

void StageConfig::GetLandBatchTriggers(int32_t ownerStageId,
                                       std::vector<StageData::LandBatchTrigger>& coll) const {
    for (const auto& t : landBatchTriggers)
        if (t.ownerStage == ownerStageId) coll.push_back(t);
}

void StageConfig::GetParkourBatchTriggers(int32_t ownerStageId, int32_t, std::string_view mapTileName,
                                          int32_t weightGroup,
                                          std::vector<StageData::ParkourBatchTrigger>& coll) const {
    for (const auto& t : parkourBatchTriggers)
        if (t.ownerStage == ownerStageId && t.mapTile == mapTileName && t.weightGroup == weightGroup)
            coll.push_back(t);
}

void StageConfig::GetParkourBatchTriggers(int32_t ownerStageId,
                                          std::vector<StageData::ParkourBatchTrigger>& coll) const {
    for (const auto& t : parkourBatchTriggers)
        if (t.ownerStage == ownerStageId) coll.push_back(t);
}

namespace {

// Collects the distinct weight groups that have a trigger on this stage and tile, then keeps the
// weights of those groups in their given order. With triggers in groups 1 and 3, weights 1:50,
// 2:30, 3:20 become 1:50, 3:20, so a draw cannot land on a group without triggers. The result is
// empty when the tile has none.
template <class Trigger>
std::vector<BatchTriggerWeight> TrimWeights(const std::vector<Trigger>& triggers, int32_t ownerStageId,
                                            std::string_view mapTileName,
                                            std::span<const BatchTriggerWeight> weights) {
    std::vector<int32_t> groups;
    for (const Trigger& t : triggers)
        if (t.ownerStage == ownerStageId && t.mapTile == mapTileName &&
            std::find(groups.begin(), groups.end(), t.weightGroup) == groups.end())
            groups.push_back(t.weightGroup);
    std::vector<BatchTriggerWeight> kept;
    for (const BatchTriggerWeight& w : weights)
        if (std::find(groups.begin(), groups.end(), w.group) != groups.end()) kept.push_back(w);
    return kept;
}

}  // namespace

std::vector<BatchTriggerWeight> StageConfig::TrimLandBathTriggerWeight(
    int32_t ownerStageId, std::string_view mapTileName, std::span<const BatchTriggerWeight> weights) const {
    return TrimWeights(landBatchTriggers, ownerStageId, mapTileName, weights);
}

std::vector<BatchTriggerWeight> StageConfig::TrimParkourBathTriggerWeight(
    int32_t ownerStageId, int32_t, std::string_view mapTileName,
    std::span<const BatchTriggerWeight> weights) const {
    return TrimWeights(parkourBatchTriggers, ownerStageId, mapTileName, weights);
}

MapSettings StageConfig::ToMapSettings(const StageData::Segment& segment) const {
    return ToMapSettings(segment.mapSceneName, segment.useBossSpecialTile, segment.isNeedResetCameraCulling,
                         segment.weather, segment.waveIds);
}

MapSettings StageConfig::ToMapSettings(const StageData::Conf& stageTmpl) const {
    // A stage without a wave list gets no environments instead of an error. The named empty vector
    // keeps both branches lvalues of one type, so the stage's own list is passed on without a
    // copy.
    static const std::vector<int32_t> kNoWaves;
    return ToMapSettings(stageTmpl.mapSceneName, stageTmpl.useBossSpecialTile,
                         stageTmpl.isNeedResetCameraCulling, stageTmpl.weather,
                         stageTmpl.waveId ? *stageTmpl.waveId : kNoWaves);
}

MapSettings StageConfig::ToMapSettings(const std::string& mapSceneName, bool useBossSpecialTile,
                                       bool isNeedResetCameraCulling, const std::string& weather,
                                       std::span<const int32_t> waveIds) const {
    MapSettings settings;
    settings.mapSceneName = mapSceneName;
    settings.useBossSpecialTile = useBossSpecialTile;
    settings.isNeedResetCameraCulling = isNeedResetCameraCulling;
    settings.weather = weather;
    for (int32_t waveId : waveIds) {
        // The reference stays valid after the returned pointer is gone, because waveDic still
        // holds the row.
        const std::string& env = GetWaveTemplate(waveId)->envRes;
        if (env.empty()) continue;
        auto& list = settings.envResList;
        // Keeps each environment once, in order of first use: waves with rain, fog, rain give
        // rain, fog.
        if (std::find(list.begin(), list.end(), env) == list.end()) list.push_back(env);
    }
    return settings;
}
