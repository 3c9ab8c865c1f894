#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "config/FighterConfig.h"
#include "config/ItemBundle.h"
#include "config/ItemDropBundle.h"
#include "data/ModelRef.h"
#include "data/RmtUserData.h"
#include "data/RunningPrstData.h"
#include "foundation/ReflectionMapper.h"

class BaseConfig;
class DailyGiftConfig;
class ModelData;
class IModelProxy;
class BattleModel;
class FighterModel;
class EquipModel;
class TalentModel;
class GemModel;
class StageConfig;
namespace QVConfig {
class GemConfig;
}
namespace Veltrane::Data {
class OpenChestConfig;
class OpenChestChanceConfig;
class StoreConfig;
class PurchaseConfig;
struct OpenChestChanceDef;
}  // namespace Veltrane::Data

// The shop side of the player: chest openings, lucky-lottery draws, daily gift boxes and store items
// bought, all in the running record; the fighters whose promotion window is due; the chest-draw
// simulations of the scripts. The state-changing shop operations go to the product service, which
// applies the server's answer back here. "Now" is the game clock's UTC seconds. Main thread only.
class ProductModel {
public:
    ModelRef<IModelProxy> modelProxy;
    std::shared_ptr<Veltrane::Data::OpenChestConfig> chestConfig;
    std::shared_ptr<Veltrane::Data::OpenChestChanceConfig> chestChanceConfig;
    std::shared_ptr<QVConfig::GemConfig> gemConfig;
    std::shared_ptr<Veltrane::Data::FighterConfig> fighterConfig;
    std::shared_ptr<BaseConfig> baseConfig;
    std::shared_ptr<DailyGiftConfig> dailyGiftConfig;
    std::shared_ptr<Veltrane::Data::StoreConfig> storeConfig;
    std::shared_ptr<Veltrane::Data::PurchaseConfig> purchaseConfig;
    std::shared_ptr<StageConfig> stageConfig;
    ModelRef<BattleModel> battleModel;
    ModelRef<FighterModel> fighterModel;
    ModelRef<EquipModel> equipModel;
    ModelRef<TalentModel> talentModel;
    ModelRef<GemModel> gemModel;
    static void DeclareInjection(InjectionTable<ProductModel>& t);

    void Init(std::shared_ptr<ModelData> modelData);

    // Store items. A missing record is made with the row's default buy limit and saved.
    PrstData::StoreItemRecord GetStoreItemRecord(int32_t id);
    bool HasBoughtStoreItem(int32_t storeItemId);
    void SetStoreItemRecord(int32_t id, bool hasBought, int32_t lastBoughtTime, int32_t endTime,
                            int32_t buyLimit);
    void SetStoreItemRecord(const std::vector<PrstData::StoreItemRecord>* storeItemRecords);
    void RecordBoughtAStoreItem(int32_t storeItemId);
    bool IsNoAdsItemAvaliable();

    // Chests. A missing record is made with the row's daily count and saved; a chest the table lacks
    // answers "no record" (remaining count 0) and cannot be opened.
    std::vector<PrstData::OpenChestRecord>& GetOpenChestRecords();
    PrstData::OpenChestRecord GetOpenChestRecord(int32_t id);
    void SetOpenChestRecord(int32_t id, int32_t remainCount, int32_t openTime, int32_t closeTime,
                            bool saveNow, int32_t minimumNum, int32_t minimumType);
    void ClearAllChestRecords();
    bool IsFreeChestCanOpen(int32_t id);

    // Lucky lottery.
    std::vector<PrstData::OpenChestRecord>& GetLuckyLotteryRecords();
    PrstData::OpenChestRecord GetLuckyLotteryRecord(int32_t chestId);
    void SetLuckyLotteryRecord(int32_t id, int32_t remainCount, int32_t openTime, bool saveNow);
    bool HaveCanGetLuckyLottery(int32_t id);
    void ClearAllLuckyLottery();

    // Daily gift boxes.
    int32_t LastDailyGiftTime() const;
    void SetLastDailyGiftTime(int32_t value);
    int32_t GetDailyGiftOpenCount(int32_t id);
    void SetDailyGiftOpenCount(int32_t id, int32_t count, bool saveNow);
    std::vector<PrstData::DailyGiftRecord>& GetDailyGiftRecords();
    std::optional<PrstData::DailyGiftRecord> GetDailyGiftRecord(int32_t giftId) const;
    bool HaveCanGetDailyGift();
    void ClearAllDailyGiftRecords();

    void SavePrstData();
    void SetFighterUpRecords(const std::vector<RmtUserData::ChestInfo>& chestInfos);
    std::vector<Veltrane::Data::FighterUpRecord> GetFighterUpRecords() const { return fighterUpRecords; }
    bool IsShowFighterUpView() const;

    // Forwarded to the product service.
    void GetChestInfo();
    void OpenChest(int32_t chestId, bool byRv, int32_t continuousOpenCount);
    void StartLuckyLottery(int32_t chestId);
    void ExchangeStoreItems(int32_t storeId);
    void ExchangeBattingStoreItems(int32_t storeId);
    void ExchangeFighter(int32_t fighterId, const std::vector<QVConfig::ItemBundle>& itemBundles);
    void GetDailyBoxInfo();
    void OpenDailyGiftBox(int32_t boxId, bool byRv);

    // Simulations for the scripts; no state changes.
    std::map<int32_t, int32_t> TestOpenChestProbability(int32_t chestId, int32_t count) const;
    std::vector<QVConfig::ItemDropBundle> TestOpenChestProbability1(int32_t chestId, int32_t count) const;
    static QVConfig::ItemDropBundle GetItemDropBundleFromOpenChestChanceDef(
        const Veltrane::Data::OpenChestChanceDef& chanceDef);

private:
    bool CanOpen(const PrstData::OpenChestRecord& record, bool neitherLimitAnswer);
    PrstData::OpenChestRecord GetOrMake(std::vector<PrstData::OpenChestRecord>& list, int32_t id);

    ModelRef<ModelData> modelData;
    std::shared_ptr<PrstData::RunningPrstData> prstData;
    std::vector<Veltrane::Data::FighterUpRecord> fighterUpRecords;
};
