#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "battle/core/BattleSeams.h"
#include "battle/core/BattleUnitEvents.h"
#include "config/BattleAttr.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "stage/IRunBathData.h"

class BattleUnit;

// What a unit spawned by the batch factory carries from its batch: the batch record (kept alive while the
// unit's collectors hold its attribute sets), the generation of the factory's batch list it came from
// (a split of a unit from an earlier list is ignored) and, for a virus unit, its node's ratio set.
class BatchUnitTag : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(BatchUnitTag)
public:
    std::shared_ptr<const IRunBathData> batch;
    uint32_t generation = 0;
    BattleAttr virusNodeAttr;

    BOOST_DESCRIBE_CLASS(BatchUnitTag, (engine::MonoBehaviour), (), (), ())
};

// Turns the batches of the current wave into flying enemy units on schedule: standard batches one unit
// per generate interval from their generate time, virus batches one root unit that splits into its
// node's children where it dies. Counts the units that count toward clearing the wave.
class BatchFactory {
public:
    BatchFactory();

    void Init(IBattleManager* battleManager, IBattleUnitCreator* unitCreator);
    // Stops and empties the factory; virus units spawned before no longer split.
    void Clear();
    void AddBatch(std::shared_ptr<const IRunBathData> batchData);
    void Launch();
    void Update(float deltaTime);
    // Every unit that begins to die; only virus units of the current batch list split.
    void OnBattleUnitKilled(BattleUnit* unit);
    bool IsFinished() const { return unitCount > 0 && finishedUnitCount >= unitCount; }

    Veltrane::BattleCore::BattleGenUnitEvent onUnitGenerated;

    // Read-only views for the stage's tests and tools.
    int32_t unitCountTotal() const { return unitCount; }
    int32_t finishedUnitCountTotal() const { return finishedUnitCount; }
    float timeElapsedTotal() const { return timeElapsed; }
    int32_t currentIndex() const { return currIndex; }
    bool running() const { return isRunning; }
    const std::vector<int32_t>& started() const { return startedIndices; }
    int32_t batchCount() const { return static_cast<int32_t>(batchDataList.size()); }
    // Changes whenever the batch list is cleared.
    uint32_t generation() const { return generation_; }

private:
    void GenerateStandardUnit(int32_t index, const StandardBatchData& batch, int32_t unitNumber);
    // False when the creator gave no unit.
    bool GenerateVirusUnit(int32_t index, const VirusBatchData& batch, const VirusNode& node,
                           const BattleObjectNodePath& nodePath, const engine::Vector3& spawnPos);
    // The record of a batch of that kind; none (after a red line for a record of another kind) otherwise.
    static const VirusBatchData* AsVirus(const IRunBathData& batch);
    static const StandardBatchData* AsStandard(const IRunBathData& batch);
    void CountSpawn(int32_t index, const IRunBathData& batch, int32_t count);
    void RemoveFinishedIndices();
    BatchUnitTag* TagUnit(BattleUnit* unit, int32_t index);
    engine::Vector3 RootSpawnPos(const VirusBatchData& batch) const;

    IBattleManager* battleManager = nullptr;
    IBattleUnitCreator* unitCreator = nullptr;
    std::vector<std::shared_ptr<const IRunBathData>> batchDataList;
    std::unordered_map<int32_t, int32_t> countDic;
    std::unordered_map<int32_t, float> timerDic;
    std::vector<int32_t> startedIndices;
    int32_t unitCount = 0;
    int32_t finishedUnitCount = 0;
    float timeElapsed = 0.0f;
    int32_t currIndex = -1;
    bool isRunning = false;
    std::vector<int32_t> removedIndices;
    uint32_t generation_ = 0;
};
