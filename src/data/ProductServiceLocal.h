#pragma once

#include "data/DomainServices.h"

// The shop of the offline set: chests, daily gifts, the lucky lottery, store goods and fighter purchases
// are drawn and paid on the device with the game's random source and clock; the infos and the in-battle
// store need the server and do nothing here.
class ProductServiceLocal : public ProductService {
public:
    void OpenChest(int32_t chestId, bool byRv, int32_t continuousOpenCount) override;
    void OpenDailyGiftBox(int32_t boxId, bool byRv) override;
    void StartLuckyLottery(int32_t chestId) override;
    void ExchangeStoreItems(int32_t storeId) override;
    void ExchangeFighter(int32_t fighterId, const std::vector<QVConfig::ItemBundle>& consumeItems) override;

    // The chests that draw ten rows at once.
    static bool IsTenDrawChest(int32_t chestId);
    // A uniform draw from [0, 1) of the engine's random source.
    static float UniformUnit();
};
