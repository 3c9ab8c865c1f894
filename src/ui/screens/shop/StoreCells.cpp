#include "ui/screens/shop/StoreCells.h"

#include <utility>

#include "ui/framework/frame/HubViewProperties.h"

void StoreSmallCell::Init(ItemPtr def, std::function<void(ItemPtr)> /*onClickCellBtn*/) { storeItemDef = std::move(def); }

void StoreSmallCell::RefreshText() {}

void NoAdsCardCell::Init(ItemPtr def, std::shared_ptr<ShopViewProperties> /*properties*/) {
    storeItemDef = std::move(def);
}

void NoAdsCardCell::SetMonthlyStateEndlessState(ItemPtr /*endlessDef*/) {}

ENGINE_COMPONENT_DEFINE(StoreSmallCell)
ENGINE_COMPONENT_DEFINE(NoAdsCardCell)
