#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/ItemBundle.h"
#include "config/UnitData.h"
#include "data/BizService.h"
#include "data/CorePrstData.h"
#include "data/GemData.h"
#include "data/RmtUserData.h"
#include "data/ServiceSet.h"
#include "engine/core/RunScope.h"
#include "foundation/ReflectionMapper.h"

class IModelProxy;
class CommonModel;

// The domain services the models forward to. Each declares its operations as virtual and empty here;
// GetInstance() answers the single instance, made on first use, and SetInstance puts another in its place
// (the server-backed implementations, offline variants, test doubles). In the offline service set a
// service whose class declares CreateLocalInstance() gets what that makes (its offline implementation);
// otherwise a service whose class declares CreateInstance() gets what that makes (its server-backed
// implementation) in place of the plain class.
template <class Derived>
class ServiceSingleton : public BizService {
public:
    static Derived& GetInstance() {
        if (!Slot()) {
            if constexpr (requires { Derived::CreateLocalInstance(); }) {
                if (ServiceSet::IsOffline()) {
                    Slot() = Derived::CreateLocalInstance();
                    return *Slot();
                }
            }
            if constexpr (requires { Derived::CreateInstance(); }) {
                Slot() = Derived::CreateInstance();
            } else {
                Slot() = std::make_shared<Derived>();
            }
        }
        return *Slot();
    }
    // Null: the next GetInstance makes a fresh instance as on first use.
    static void SetInstance(std::shared_ptr<Derived> instance) { Slot() = std::move(instance); }
    virtual ~ServiceSingleton() = default;

private:
    // The instance is the run's: the registry drops it when the run ends.
    static std::shared_ptr<Derived>& Slot() {
        static std::shared_ptr<Derived> instance;
        static engine::RunScope::Entry entry(
            engine::RunScope::TypeName(typeid(ServiceSingleton)), [] { instance.reset(); },
            [] { return instance != nullptr; });
        return instance;
    }
};

class CommonService : public ServiceSingleton<CommonService> {
public:
    // The offline implementation (CommonServiceLocal.cpp).
    static std::shared_ptr<CommonService> CreateLocalInstance();
    // The server-backed service (CommonServiceRmt.cpp).
    static std::shared_ptr<CommonService> CreateInstance();

    virtual void FetchUserData(int32_t /*typeFlag*/, bool /*needVerify*/) {}
    virtual void SaveMinorData(int32_t /*dataTypeFlag*/) {}
    virtual bool IsMinorDataSaving() const { return false; }
    virtual void UserLogin(bool /*isReLogin*/) {}
    virtual void GetInfosForNewDay() {}
    virtual void BindToPlatform() {}
    virtual void DeleteAccount(std::function<void(bool)> /*callback*/) {}
    virtual void SwitchAccount() {}
};

class TalentService : public ServiceSingleton<TalentService> {
public:
    // The offline implementation (TalentServiceLocal.cpp).
    static std::shared_ptr<TalentService> CreateLocalInstance();
    virtual void UpgradeTalentSkill(int32_t /*skillId*/, int32_t /*costStars*/) {}
};

class RankListService : public ServiceSingleton<RankListService> {
public:
    // The offline implementation (RankListServiceLocal.cpp).
    static std::shared_ptr<RankListService> CreateLocalInstance();
    std::shared_ptr<IModelProxy> modelProxy;
    std::shared_ptr<CommonModel> commonModel;
    static void DeclareInjection(InjectionTable<RankListService>& t);
    // The server-backed service (RankListServiceRmt.cpp).
    static std::shared_ptr<RankListService> CreateInstance();

    virtual void FetchRankList(int32_t /*power*/) {}
};

class EquipService : public ServiceSingleton<EquipService> {
public:
    // The offline implementation (EquipServiceLocal.cpp).
    static std::shared_ptr<EquipService> CreateLocalInstance();
    // The server-backed service (EquipServiceRmt.cpp).
    static std::shared_ptr<EquipService> CreateInstance();

    virtual void UpgradeEquipComp(int32_t /*entityId*/, bool /*isInGuide*/, bool /*isUpMaxLv*/) {}
    virtual void ComposeEquipComp(const std::vector<int32_t>& /*compEntityIds*/) {}
    virtual void DecomposeEquipComp(const std::vector<int32_t>& /*compEntityIds*/) {}
    virtual void UpgradeGradeEquipComp(const std::vector<int32_t>& /*compEntityIds*/,
                                       const std::vector<PrstData::PieceRecord>& /*equipMats*/) {}
    virtual void RollbackGradeEquipComp(const std::vector<int32_t>& /*compEntityIds*/) {}
    virtual void QuickUpgradeGrade(const std::vector<RmtUserData::QuickEquipGradeUpgrade>& /*upgrades*/) {}
    virtual void ChangeEquip(int32_t /*mainEquipId*/, int32_t /*assistantEquipId*/, bool /*isFree*/) {}
    virtual void GetChangeEquipNum() {}
    virtual void UseEquip(bool /*use*/, int32_t /*placeId*/, int32_t /*compEntityId*/) {}
};

class FighterService : public ServiceSingleton<FighterService> {
public:
    // The offline implementation (FighterServiceLocal.cpp).
    static std::shared_ptr<FighterService> CreateLocalInstance();
    // The server-backed service (FighterServiceRmt.cpp).
    static std::shared_ptr<FighterService> CreateInstance();

    virtual void UpgradeFighterLevel(int32_t /*fighterId*/, bool /*isUpMaxLv*/,
                                     const std::vector<QVConfig::ItemBundle>& /*consumeItems*/) {}
    virtual void UpgradeFighterStar(int32_t /*fighterId*/,
                                    const std::vector<QVConfig::ItemBundle>& /*consumeItems*/) {}
    virtual void ResetFighter(const UnitData::FighterEntity& /*fighterEntity*/) {}
    virtual void UseFighter(int32_t /*fighterId*/) {}
};

class GemService : public ServiceSingleton<GemService> {
public:
    // The offline implementation (GemServiceLocal.cpp).
    static std::shared_ptr<GemService> CreateLocalInstance();
    // The server-backed service (GemServiceRmt.cpp).
    static std::shared_ptr<GemService> CreateInstance();

    virtual void MergeGems(const std::vector<GemData::GemEntity>& /*gemEntities*/) {}
    virtual void UseGemEntity(bool /*use*/, int32_t /*placeId*/, const std::string& /*gemEntityId*/) {}
};

class ProductService : public ServiceSingleton<ProductService> {
public:
    // The offline implementation (ProductServiceLocal.cpp).
    static std::shared_ptr<ProductService> CreateLocalInstance();
    // The server-backed service (ProductServiceRmt.cpp).
    static std::shared_ptr<ProductService> CreateInstance();

    virtual void GetChestInfo() {}
    virtual void OpenChest(int32_t /*chestId*/, bool /*byRv*/, int32_t /*continuousOpenCount*/) {}
    virtual void StartLuckyLottery(int32_t /*chestId*/) {}
    virtual void ExchangeStoreItems(int32_t /*storeId*/) {}
    virtual void ExchangeBattingStoreItems(int32_t /*storeId*/) {}
    virtual void ExchangeFighter(int32_t /*fighterId*/, const std::vector<QVConfig::ItemBundle>& /*items*/) {}
    virtual void GetDailyBoxInfo() {}
    virtual void OpenDailyGiftBox(int32_t /*boxId*/, bool /*byRv*/) {}
};

class BattleService : public ServiceSingleton<BattleService> {
public:
    // The offline implementation (BattleServiceLocal.cpp).
    static std::shared_ptr<BattleService> CreateLocalInstance();
    // The server-backed service (BattleServiceRmt.cpp).
    static std::shared_ptr<BattleService> CreateInstance();

    virtual void ConsumeDiamondInBattle(int32_t /*count*/) {}
    virtual void ConsumeEnergyForStage(int32_t /*count*/) {}
    virtual void SettleBattleStage(const RmtUserData::BattleSettleStageInfo& /*stageSettleInfo*/) {}
    virtual void EnterBattle(int32_t /*stageId*/) {}
    virtual void VerifyUnclearedOfflineData() {}
};
