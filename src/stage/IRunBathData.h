#pragma once

// The runnable batches of a wave as the batch factory spawns them: the interface, the standard and the
// virus batch records and the nodes of a virus batch's split tree. The stage run data fills them when a
// wave is committed and owns them; the factory only reads them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/core/BattleObjectId.h"
#include "battle/core/BattleUnitAI.h"
#include "config/BattleAttr.h"
#include "config/EmitAttr.h"
#include "config/StageData.h"
#include "engine/math/Vector2.h"

using BatchType = Veltrane::BatchType;

class IRunBathData {
public:
    virtual ~IRunBathData() = default;
    virtual BatchType GetBatchType() const = 0;
    // The template name of the batch's first unit.
    virtual const std::string& GetUnitName() const = 0;
    virtual int32_t GetUnitLevel() const = 0;
    // Units the batch spawns in all.
    virtual int32_t GetUnitCount() const = 0;
    // Seconds after launch at which the first unit is due.
    virtual float GetGenerateTime() const = 0;
    virtual const BattleUnitProperty& GetUnitProperty() const = 0;
    // Added to every unit of the batch; none when the batch has no such set.
    virtual const BattleAttr* GetBattleAttr() const = 0;
    virtual const EmitAttr* GetEmitAttr() const = 0;
};

// The accessors both batch records answer from their fields of the same names.
template <class Record>
struct RunBathDataFields : IRunBathData {
    BatchType GetBatchType() const override { return self().batchType; }
    int32_t GetUnitLevel() const override { return self().unitLevel; }
    int32_t GetUnitCount() const override { return self().unitCount; }
    float GetGenerateTime() const override { return self().generateTime; }
    const BattleUnitProperty& GetUnitProperty() const override { return self().unitProperty; }
    const BattleAttr* GetBattleAttr() const override {
        return self().battleAttr ? &*self().battleAttr : nullptr;
    }
    const EmitAttr* GetEmitAttr() const override { return self().emitAttr ? &*self().emitAttr : nullptr; }

private:
    const Record& self() const { return static_cast<const Record&>(*this); }
};

struct StandardBatchData : RunBathDataFields<StandardBatchData> {
    BatchType batchType = BatchType::Standard;
    std::string unitName;
    BattleUnitProperty unitProperty;
    int32_t unitLevel = 0;
    int32_t unitCount = 0;
    float generateInterval = 0.0f;
    float generateTime = 0.0f;
    std::optional<BattleAttr> battleAttr;
    std::optional<EmitAttr> emitAttr;
    // Shared with the units' AIs, which read their paths from it.
    std::shared_ptr<StandardUnitAI::Data> AIData = std::make_shared<StandardUnitAI::Data>();

    const std::string& GetUnitName() const override { return unitName; }
};

// One node of a virus batch's split tree: the unit it spawns and the children that come out of it when
// that unit begins to die.
class VirusNode {
public:
    int32_t depth = 0;       // 0 for the root
    int32_t unitNumber = 0;  // depth-first pre-order number, root 0
    std::string unitName;
    std::vector<std::shared_ptr<VirusNode>> children;
    float hpRatio = 1.0f;
    float atkRatio = 1.0f;
    std::shared_ptr<VirusUnitAI::Data> AIData = std::make_shared<VirusUnitAI::Data>();

    // The child at an index; none outside the list.
    const VirusNode* GetChild(int32_t index) const {
        if (index < 0 || index >= static_cast<int32_t>(children.size())) return nullptr;
        return children[static_cast<size_t>(index)].get();
    }
    // This node and all below it.
    int32_t CountNodes() const {
        int32_t n = 1;
        for (const auto& child : children)
            if (child) n += child->CountNodes();
        return n;
    }
};

struct VirusBatchData : RunBathDataFields<VirusBatchData> {
    BatchType batchType = BatchType::Virus;
    BattleUnitProperty unitProperty;
    int32_t unitCount = 0;  // the nodes of the tree
    int32_t unitLevel = 0;
    float generateTime = 0.0f;
    std::optional<BattleAttr> battleAttr;
    std::optional<EmitAttr> emitAttr;
    std::shared_ptr<VirusNode> rootNode;
    // Two battle-viewport corners of the rectangle the root unit is placed in.
    std::vector<engine::Vector2> spawnPos;

    const std::string& GetUnitName() const override {
        static const std::string none;
        return rootNode ? rootNode->unitName : none;
    }
};
