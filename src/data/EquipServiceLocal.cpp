/*
 * Applies composing and decomposing directly to the device's models, with no request sent. Both
 * operations run through Transform and differ only in the member pointers they hand it: which
 * result to compute, how to apply it and which event to raise last.
 */
#include "data/EquipServiceLocal.h"

#include "data/CommonModel.h"
#include "data/EquipModel.h"
#include "data/IModelProxy.h"
#include "data/LocalServiceModels.h"

std::shared_ptr<EquipService> EquipService::CreateLocalInstance() {
    return std::make_shared<EquipServiceLocal>();
}

namespace {

// Composing and decomposing alike: the model works out and applies the change, then the returned
// materials are added, each step announced.
template <class Data, class Calc, class Apply, class Done>
void Transform(const char* op, const std::vector<int32_t>& compEntityIds, Calc calc, Apply apply, Done done) {
    auto equip = LocalServiceModel<EquipModel>(op);
    auto common = LocalServiceModel<CommonModel>(op);
    auto proxy = LocalServiceModel<IModelProxy>(op);
    // Leaves before anything is computed or changed when one of the three models is absent, so no
    // change is applied without its refund and its events.
    if (!equip || !common || !proxy) return;
    // Computed ahead of the apply step, from the equipment as it still stands.
    const Data data = ((*equip).*calc)(compEntityIds);
    ((*equip).*apply)(data);
    proxy->onEquipDataChanged().Invoke(EquipDataChangedFlag::All);
    common->AddItemsCount(data.returnItems);
    proxy->onItemDataChanged().Invoke(ItemChangeFlag::All);
    ((*proxy).*done)().Invoke(data);
}

}  // namespace

void EquipServiceLocal::ComposeEquipComp(const std::vector<int32_t>& compEntityIds) {
    Transform<QVConfig::EquipData::ComposeData>(
        "EquipServiceLocal.ComposeEquipComp", compEntityIds, &EquipModel::CalcEquipCompCompose,
        &EquipModel::ApplyComposeEquipComp, &IModelProxy::onEquipComposed);
}

void EquipServiceLocal::DecomposeEquipComp(const std::vector<int32_t>& compEntityIds) {
    Transform<QVConfig::EquipData::DecomposeData>(
        "EquipServiceLocal.DecomposeEquipComp", compEntityIds, &EquipModel::CalcEquipCompDecompose,
        &EquipModel::ApplyDecomposeEquipComp, &IModelProxy::onEquipDecomposed);
}
