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

void FighterServiceLocal::UpgradeFighterLevel(int32_t fighterId, bool /*isUpMaxLv*/,
                                              const std::vector<QVConfig::ItemBundle>& consumeItems) {
    const char* op = "FighterServiceLocal.UpgradeFighterLevel";
    auto fighter = LocalServiceModel<FighterModel>(op);
    auto common = LocalServiceModel<CommonModel>(op);
    auto proxy = LocalServiceModel<IModelProxy>(op);
    if (!fighter || !common || !proxy) return;
    common->ConsumeItem(consumeItems);
    proxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    fighter->UpgradeFighter(fighterId);
    proxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::FighterLevel);
    proxy->onFighterLevelUpgraded().Invoke(fighterId);
    if (auto analytics = FindSeam<IPlayerDataAnalytics>())
        analytics->TrackItemCost(static_cast<int32_t>(GameConst::ItemCostPoint::FighterLvUpgrade),
                                 consumeItems);
}

void FighterServiceLocal::UpgradeFighterStar(int32_t fighterId,
                                             const std::vector<QVConfig::ItemBundle>& consumeItems) {
    const char* op = "FighterServiceLocal.UpgradeFighterStar";
    auto fighter = LocalServiceModel<FighterModel>(op);
    auto common = LocalServiceModel<CommonModel>(op);
    auto proxy = LocalServiceModel<IModelProxy>(op);
    if (!fighter || !common || !proxy) return;
    common->ConsumeItem(consumeItems);
    proxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    fighter->UpgradeFighterStar(fighterId);
    proxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::FighterStar);
    proxy->onFighterStarUpgraded().Invoke(fighterId);
    if (auto analytics = FindSeam<IPlayerDataAnalytics>())
        analytics->TrackItemCost(static_cast<int32_t>(GameConst::ItemCostPoint::FighterRateUpgrade),
                                 consumeItems);
}

void FighterServiceLocal::ResetFighter(const UnitData::FighterEntity& fighterEntity) {
    const char* op = "FighterServiceLocal.ResetFighter";
    auto fighter = LocalServiceModel<FighterModel>(op);
    auto common = LocalServiceModel<CommonModel>(op);
    auto proxy = LocalServiceModel<IModelProxy>(op);
    if (!fighter || !common || !proxy) return;
    if (!fighterEntity.def) {
        engine::Debug::LogError(std::string(op) + ": the fighter has no definition; nothing changed");
        return;
    }
    const int32_t fighterId = fighterEntity.def->id;
    const QVConfig::ItemBundle& cost = fighterEntity.def->FighterReset;
    common->ConsumeItem(cost.itemType, cost.itemCount);
    proxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    const UnitData::ResetFighterData data =
        fighter->CalcFighterReset(std::make_shared<UnitData::FighterEntity>(fighterEntity));
    fighter->ResetFighterData(fighterId);
    proxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::FighterLevel | CoreDataChangeFlag::FighterStar);
    if (!data.returnItems.empty()) {
        common->AddItemsCount(data.returnItems);
        proxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    }
    proxy->onResetFighterEvent().Invoke(data);
}
