/*
 * Carries out fighter level-up, star-up and reset directly on the in-process models. Both upgrades
 * share one routine, which takes the payment, changes the fighter record and then raises the
 * proxy's events; a small descriptor supplies what differs between them. Reset follows the same
 * pattern but also works out a refund and pays it back.
 */
#include "data/FighterServiceLocal.h"

#include "config/FighterConfig.h"
#include "config/GameConst.h"
#include "data/CommonModel.h"
#include "data/FighterModel.h"
#include "data/IModelProxy.h"
#include "data/LocalServiceModels.h"

std::shared_ptr<FighterService> FighterService::CreateLocalInstance() {
    return std::make_shared<FighterServiceLocal>();
}

namespace {

// A level or star upgrade: paid, applied, announced, then reported.
struct UpgradeKind {
    const char* operation;
    void (FighterModel::*apply)(int32_t);
    int32_t coreFlag;
    Veltrane::BattleCore::IntEvent& (IModelProxy::*done)();
    GameConst::ItemCostPoint costPoint;
};

void Upgrade(const UpgradeKind& kind, int32_t fighterId,
             const std::vector<QVConfig::ItemBundle>& consumeItems) {
    auto fighter = LocalServiceModel<FighterModel>(kind.operation);
    auto common = LocalServiceModel<CommonModel>(kind.operation);
    auto proxy = LocalServiceModel<IModelProxy>(kind.operation);
    // All models are looked up before anything is paid, so a missing one leaves items and record
    // untouched.
    if (!fighter || !common || !proxy) return;
    common->ConsumeItem(consumeItems);
    // Raised between payment and upgrade: a handler that runs at once finds the items spent but
    // the fighter not yet upgraded.
    proxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    ((*fighter).*kind.apply)(fighterId);
    proxy->onCoreDataChanged().Invoke(kind.coreFlag);
    ((*proxy).*kind.done)().Invoke(fighterId);
    // Analytics is optional; without it the upgrade is still complete.
    if (auto analytics = FindSeam<IPlayerDataAnalytics>())
        analytics->TrackItemCost(static_cast<int32_t>(kind.costPoint), consumeItems);
}

}  // namespace

void FighterServiceLocal::UpgradeFighterLevel(int32_t fighterId, bool /*isUpMaxLv*/,
                                              const std::vector<QVConfig::ItemBundle>& consumeItems) {
    Upgrade({"FighterServiceLocal.UpgradeFighterLevel", &FighterModel::UpgradeFighter,
             CoreDataChangeFlag::FighterLevel, &IModelProxy::onFighterLevelUpgraded,
             GameConst::ItemCostPoint::FighterLvUpgrade},
            fighterId, consumeItems);
}

void FighterServiceLocal::UpgradeFighterStar(int32_t fighterId,
                                             const std::vector<QVConfig::ItemBundle>& consumeItems) {
    // UpgradeFighterStar is overloaded in FighterModel. The type of the apply field picks the
    // overload taking only an id, which is the local rule, not the one forwarded to the fighter
    // service.
    Upgrade({"FighterServiceLocal.UpgradeFighterStar", &FighterModel::UpgradeFighterStar,
             CoreDataChangeFlag::FighterStar, &IModelProxy::onFighterStarUpgraded,
             GameConst::ItemCostPoint::FighterRateUpgrade},
            fighterId, consumeItems);
}

void FighterServiceLocal::ResetFighter(const UnitData::FighterEntity& fighterEntity) {
    const char* op = "FighterServiceLocal.ResetFighter";
    auto fighter = LocalServiceModel<FighterModel>(op);
    auto common = LocalServiceModel<CommonModel>(op);
    auto proxy = LocalServiceModel<IModelProxy>(op);
    if (!fighter || !common || !proxy) return;
    // Both the id and the reset cost come from the definition, so this check has to precede the
    // payment.
    if (!fighterEntity.def) {
        engine::Debug::LogError(std::string(op) + ": the fighter has no definition; nothing changed");
        return;
    }
    const int32_t fighterId = fighterEntity.def->id;
    const QVConfig::ItemBundle& cost = fighterEntity.def->FighterReset;
    common->ConsumeItem(cost.itemType, cost.itemCount);
    proxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    // The refund must be computed before the record is reset, because it depends on the progress
    // being given up. The calculation takes a shared pointer, hence the copy of the caller's
    // entity.
    const UnitData::ResetFighterData data =
        fighter->CalcFighterReset(std::make_shared<UnitData::FighterEntity>(fighterEntity));
    fighter->ResetFighterData(fighterId);
    proxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::FighterLevel | CoreDataChangeFlag::FighterStar);
    // An empty refund adds nothing and raises no second item event.
    if (!data.returnItems.empty()) {
        common->AddItemsCount(data.returnItems);
        proxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    }
    proxy->onResetFighterEvent().Invoke(data);
}
