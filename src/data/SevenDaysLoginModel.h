#pragma once

#include <cstdint>
#include <memory>

#include "data/ModelRef.h"
#include "foundation/ReflectionMapper.h"

class ModelData;
class IModelProxy;
class SevenDaysLoginConfig;

// Whether a seven-day login reward is waiting, and the local day-advance and claim rules of the offline
// build. The server owns the state online: LOGIN and the info request replace the record.
class SevenDaysLoginModel {
public:
    ModelRef<IModelProxy> modelProxy;
    std::shared_ptr<SevenDaysLoginConfig> config;
    static void DeclareInjection(InjectionTable<SevenDaysLoginModel>& t);

    void Init(std::shared_ptr<ModelData> modelData);
    bool HasAvaliableReward();
    // One day further, never past the last day; a record made by this call stays at day 1.
    void UpdateSevenDaysLoginRecord();
    void RecordClaimedReward(int32_t day);

private:
    ModelRef<ModelData> modelData;
};
