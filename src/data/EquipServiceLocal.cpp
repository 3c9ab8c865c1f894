#include "data/EquipServiceLocal.h"

#include "data/CommonModel.h"
#include "data/EquipModel.h"
#include "data/IModelProxy.h"
#include "data/LocalServiceModels.h"

std::shared_ptr<EquipService> EquipService::CreateLocalInstance() {
    return std::make_shared<EquipServiceLocal>();
}

void EquipServiceLocal::ComposeEquipComp(const std::vector<int32_t>& compEntityIds) {
    const char* op = "EquipServiceLocal.ComposeEquipComp";
    auto equip = LocalServiceModel<EquipModel>(op);
    auto common = LocalServiceModel<CommonModel>(op);
    auto proxy = LocalServiceModel<IModelProxy>(op);
    if (!equip || !common || !proxy) return;
    const QVConfig::EquipData::ComposeData data = equip->CalcEquipCompCompose(compEntityIds);
    equip->ApplyComposeEquipComp(data);
    proxy->onEquipDataChanged().Invoke(EquipDataChangedFlag::All);
    common->AddItemsCount(data.returnItems);
    proxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    proxy->onEquipComposed().Invoke(data);
}

void EquipServiceLocal::DecomposeEquipComp(const std::vector<int32_t>& compEntityIds) {
    const char* op = "EquipServiceLocal.DecomposeEquipComp";
    auto equip = LocalServiceModel<EquipModel>(op);
    auto common = LocalServiceModel<CommonModel>(op);
    auto proxy = LocalServiceModel<IModelProxy>(op);
    if (!equip || !common || !proxy) return;
    const QVConfig::EquipData::DecomposeData data = equip->CalcEquipCompDecompose(compEntityIds);
    equip->ApplyDecomposeEquipComp(data);
    proxy->onEquipDataChanged().Invoke(EquipDataChangedFlag::All);
    common->AddItemsCount(data.returnItems);
    proxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    proxy->onEquipDecomposed().Invoke(data);
}
