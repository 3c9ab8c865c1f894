#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "data/DomainServices.h"
#include "data/PostData.h"
#include "data/RmtResults.h"

class BattleModel;
class IModelProxy;
class CommonModel;
class EquipModel;
class FighterModel;
class GemModel;

// The battle's exchanges with the game server: entering a stage (the server's drop plan), spending
// diamonds and energy during a battle, and settling battles. A settle is written ahead: the stage joins
// the persisted offline queue before the request goes out, so a result never answered (a failure kept
// for later, a program stopped before the reply) travels with the next settle, resend or login, and any
// accepted settle empties the queue.
class BattleServiceRmt : public BattleService, public std::enable_shared_from_this<BattleServiceRmt> {
public:
    struct Models {
        std::shared_ptr<BattleModel> battleModel;
        std::shared_ptr<IModelProxy> modelProxy;
        std::shared_ptr<CommonModel> commonModel;
        std::shared_ptr<EquipModel> equipModel;
        std::shared_ptr<FighterModel> fighterModel;
        std::shared_ptr<GemModel> gemModel;
    };
    // The error codes up to this one (network failures among them) keep a settle for a later attempt;
    // the codes above drop the whole offline queue.
    static constexpr int32_t kKeepForLaterMaxCode = 1000;

    // The models not given are found in the service locator.
    BattleServiceRmt() = default;
    explicit BattleServiceRmt(Models models);

    // Lowers the local count at once; a failed request keeps the amount for the next settle to report.
    void ConsumeDiamondInBattle(int32_t count) override;
    void ConsumeEnergyForStage(int32_t count) override;
    // Applies the rewards and the stage record locally, then sends the settle at the front of the queue.
    void SettleBattleStage(const RmtUserData::BattleSettleStageInfo& stageSettleInfo) override;
    void EnterBattle(int32_t stageId) override;
    // Sends the offline queue alone.
    void VerifyUnclearedOfflineData() override;

    size_t PendingCount() const {
        return verifyBattleDic.size() + consumeItemDic.size() + enterBattleDic.size();
    }

    void OnEnterBattleSuccess(int32_t handle, const RmtUserData::EnterBattleResult& result);
    void OnConsumeItemSuccess(int32_t handle, const RmtUserData::ConsumeItemResult& result);
    void OnVerifyBattleSuccess(int32_t handle, const RmtUserData::VerifyBattleResult& result);
    void OnEnterBattleError(int32_t handle, const Service::ServiceError& error);
    void OnConsumeItemError(int32_t handle, const Service::ServiceError& error);
    void OnVerifyBattleError(int32_t handle, const Service::ServiceError& error);

private:
    bool Resolve();
    void Consume(int32_t itemType, int32_t count);
    void SendVerify(const RmtUserData::BattleSettleStageInfo& currentStage, bool byCurrentBattle);
    void ApplyLocalRewards(const RmtUserData::BattleSettleStageInfo& info);

    Models m;
    std::map<int32_t, PostData::VerifyBattle> verifyBattleDic;
    std::map<int32_t, PostData::ConsumeItem> consumeItemDic;
    std::map<int32_t, PostData::EnterBattle> enterBattleDic;
};
