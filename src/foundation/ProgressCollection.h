#pragma once

#include <cstdint>

#include "engine/core/OrderedMap.h"

namespace Common {

// Where multi-frame loaders report, combined into one weighted figure for a loading bar.
class IProgressCollection {
public:
    virtual ~IProgressCollection() = default;
    virtual void RegisterSegment(int32_t segment, float weight) = 0;
    virtual void SetProgress(int32_t segment, float value) = 0;
    virtual float GetTotalProgress() = 0;
    virtual void Clear() = 0;
};

// The segments of the battle loading screen (weights 1, MapScene 3).
enum class BattleSceneProgressSegment : int32_t {
    MapPath = 1,
    UnitPoolUnload = 2,
    UnitPoolLoad = 3,
    BulletPoolUnload = 4,
    BulletPoolLoad = 5,
    EffectPoolUnload = 6,
    EffectPoolLoad = 7,
    MapScene = 8,
};

class ProgressCollection : public IProgressCollection {
public:
    // Sets or replaces the weight; a replaced segment keeps its place.
    void RegisterSegment(int32_t segment, float weight) override;
    // Not clamped; ignored for a segment that is not registered.
    void SetProgress(int32_t segment, float value) override;
    // The weighted mean of the reported progress. The total weight is summed on the first call and kept
    // for the object's life (the callers register the same segments each time); a total of 0 answers 0.
    float GetTotalProgress() override;
    // Empties both maps; the kept total weight stays.
    void Clear() override;

private:
    engine::OrderedMap<int32_t, float> weightDic{8};
    engine::OrderedMap<int32_t, float> progressDic{8};
    float totalWeight = -1.0f;
};

}  // namespace Common
