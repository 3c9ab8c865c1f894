#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "data/ModelRef.h"
#include "foundation/ReflectionMapper.h"

class ModelData;
class IModelProxy;
class CommonModel;
class ProductModel;
namespace Veltrane::Data {
class DailyMissionConfig;
}

// Daily missions, counted and judged on the device: progress per mission type, collected medal points
// and reward chests, all in the running record through the model proxy. Every change marks the
// daily-mission part of the minor data; the chest of a collected reward is opened by the scripts' product
// controller (message 1008 on "ProductController"). Main thread only.
class DailyMissionModel {
public:
    // The mission types.
    static constexpr int32_t kLogin = 1;
    static constexpr int32_t kShootDown = 2;
    static constexpr int32_t kOpenChest = 3;
    static constexpr int32_t kUpgradeEquip = 4;
    static constexpr int32_t kWatchAdVideo = 5;

    ModelRef<IModelProxy> modelProxy;
    std::shared_ptr<Veltrane::Data::DailyMissionConfig> config;
    ModelRef<ProductModel> productModel;
    ModelRef<CommonModel> commonModel;
    static void DeclareInjection(InjectionTable<DailyMissionModel>& t);

    int32_t dailyMissionPoint = 0;

    void Init(std::shared_ptr<ModelData> modelData);

    void DailyMissionLoginGame();
    // Destroyed battle-unit id -> number destroyed.
    void DailyMissionShootDown(const std::map<int32_t, int32_t>& shootDownDic);
    void DailyMissionOpenChest(int32_t chestId);
    void DailyMissionUpgradeEquip(int32_t equipCompId);
    void DailyMissionWatchAdVideo();

    int32_t GetTotalGetedDailyMissionPoint();
    int32_t GetAllOfDailyMissionRewardPoint() const;
    void GetDailyMissionPoint(int32_t missionId);
    void GetDailyMissionReward(int32_t rewardId);
    bool HasCanGetPointOrReward();
    void ClearDailyMissionRecord();
    void ClearDailyMissionRewardRecord();
    void CleanDailyMissionData();

private:
    // +1 for every mission of the type, then the badge and the mark.
    void CountEveryMissionOfType(int32_t type);
    void BadgeAndMark();
    // The mission's count without creating a record.
    int32_t CountOf(int32_t missionId) const;
    bool IsGeted(int32_t missionId) const;

    ModelRef<ModelData> modelData;
};
