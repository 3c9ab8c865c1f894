#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "data/DomainServices.h"
#include "data/PostData.h"
#include "data/RmtResults.h"

class ProductModel;
class IModelProxy;
class CommonModel;
class EquipModel;
class FighterModel;
class GemModel;
class DailyMissionModel;

// The shop's commands through the game server: chest infos and openings, the lucky lottery, the daily
// gift boxes, the store and battle-shop exchanges paid in game currency and the fighter exchange. Only
// the server's answer changes the records; the opening commands are flagged as state-changing.
class ProductServiceRmt : public ProductService, public std::enable_shared_from_this<ProductServiceRmt> {
public:
    struct Models {
        std::shared_ptr<ProductModel> productModel;
        std::shared_ptr<IModelProxy> modelProxy;
        std::shared_ptr<CommonModel> commonModel;
        std::shared_ptr<EquipModel> equipModel;
        std::shared_ptr<FighterModel> fighterModel;
        std::shared_ptr<GemModel> gemModel;
        std::shared_ptr<DailyMissionModel> dailyMissionModel;
    };
    // The models not given are found in the service locator.
    ProductServiceRmt() = default;
    explicit ProductServiceRmt(Models models);

    void GetChestInfo() override;
    void OpenChest(int32_t chestId, bool byRv, int32_t continuousOpenCount) override;
    void StartLuckyLottery(int32_t chestId) override;
    void ExchangeStoreItems(int32_t storeId) override;
    void ExchangeBattingStoreItems(int32_t storeId) override;
    // The price is the server's: the given items are not sent.
    void ExchangeFighter(int32_t fighterId, const std::vector<QVConfig::ItemBundle>& items) override;
    void GetDailyBoxInfo() override;
    void OpenDailyGiftBox(int32_t boxId, bool byRv) override;

    size_t PendingCount() const;

    void OnGetChestInfoSuccess(int32_t handle, const RmtUserData::GetChestInfoResult& result);
    void OnOpenChestSuccess(int32_t handle, const RmtUserData::OpenChestResult& result);
    void OnGetDailyBoxInfoSuccess(int32_t handle, const RmtUserData::GetDailyBoxInfoResult& result);
    void OnOpenDailyBoxSuccess(int32_t handle, const RmtUserData::OpenDailyBoxResult& result);
    void OnLuckyLotterySuccess(int32_t handle, const RmtUserData::GetLuckyLotteryResult& result);
    void OnExchangeItemsSuccess(int32_t handle, const RmtUserData::ExchangeItemsResult& result);
    void OnExchangeBattingItemsSuccess(int32_t handle, const RmtUserData::ExchangeItemsResult& result);
    void OnExchangeFighterSuccess(int32_t handle, const RmtUserData::ExchangeFighterResult& result);
    void OnInfoError(int32_t handle, const Service::ServiceError& error);
    void OnOpenChestError(int32_t handle, const Service::ServiceError& error);
    void OnOpenDailyBoxError(int32_t handle, const Service::ServiceError& error);
    void OnLuckyLotteryError(int32_t handle, const Service::ServiceError& error);
    void OnExchangeItemsError(int32_t handle, const Service::ServiceError& error);
    void OnExchangeBattingItemsError(int32_t handle, const Service::ServiceError& error);
    void OnExchangeFighterError(int32_t handle, const Service::ServiceError& error);

    // The diamond cost point of a chest (0: not reported).
    static int32_t ChestCostPoint(int32_t chestId);

private:
    bool Resolve();
    void RaiseOpenedEvent(int32_t chestType, int32_t requestedChest,
                          const RmtUserData::OpenChestResult& result);
    std::vector<QVConfig::ItemDropBundle> DrawBundles(const RmtUserData::OpenChestResult& result, bool mixed);
    int32_t ExchangeStoreItemId(int32_t storeId) const;

    Models m;
    std::map<int32_t, PostData::OpenChest> openChestDic;
    std::map<int32_t, PostData::GetLuckyLottery> getLuckyLotteryDic;
    std::map<int32_t, PostData::OpenDailyBox> openDailyBoxDic;
    std::map<int32_t, PostData::ExchangeItems> exchangeItemsDic;
    std::map<int32_t, PostData::ExchangeItems> exchangeBattingItemsDic;
    std::map<int32_t, PostData::ExchangeFighter> exchangeFighterDic;
};
