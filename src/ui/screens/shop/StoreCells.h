#pragma once

// The shop's two cell kinds: a star pack (stars worth a stretch of offline earnings, bought with
// diamonds) and a no-ads card with the time it still runs. The shop finds them among its rows' children
// and sets each up with its store item.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <memory>

#include "config/StoreConfig.h"
#include "data/RunningPrstData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/TransArg.h"

class CommonModel;
class ProductModel;
class TalentModel;
class ShopViewProperties;

class StoreSmallCell : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(StoreSmallCell)
public:
    using ItemPtr = Veltrane::Data::StoreConfig::ItemPtr;

    // The click hands the pack back to the shop, which asks for confirmation and sends the purchase.
    void Init(ItemPtr storeItemDef, std::function<void(ItemPtr)> onClickCellBtn);
    // The amount: the stars of the pack's offline time at the player's level and talents now.
    void RefreshText();

    engine::Ptr<engine::Text> numberLabel;
    engine::Ptr<engine::Text> nameLabel;
    engine::Ptr<engine::Text> priceLabel;
    engine::Ptr<engine::Text> specialDescText;
    engine::Ptr<engine::GameObject> specialDescGroup;
    engine::Ptr<engine::GameObject> promLabelGroup;
    engine::Ptr<engine::Text> promLabelText;
    engine::Ptr<engine::Button> cellBtn;

    ItemPtr storeItemDef;
    std::shared_ptr<CommonModel> commonModel;
    std::shared_ptr<ProductModel> productModel;
    std::shared_ptr<TalentModel> talentModel;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnClickCellBtn();
    void StopListening();

    std::function<void(ItemPtr)> onClick_;
    bool listening_ = false;

    BOOST_DESCRIBE_CLASS(StoreSmallCell, (engine::MonoBehaviour),
                         (numberLabel, nameLabel, priceLabel, specialDescText, specialDescGroup, promLabelGroup,
                          promLabelText, cellBtn),
                         (), ())
};

class NoAdsCardCell : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(NoAdsCardCell)
public:
    using ItemPtr = Veltrane::Data::StoreConfig::ItemPtr;

    void Init(ItemPtr storeItemDef, std::shared_ptr<ShopViewProperties> properties);
    // A limited card is told the table's first endless card: owning that one hides the limited card's
    // time left.
    void SetMonthlyStateEndlessState(ItemPtr endlessDef);

    engine::Ptr<engine::Text> timeLeftLabel;
    engine::Ptr<engine::Text> nameLabel;
    engine::Ptr<engine::Text> specialDescText;
    engine::Ptr<engine::GameObject> specialDescGroup;

    ItemPtr storeItemDef;
    PrstData::StoreItemRecord record;
    std::shared_ptr<ShopViewProperties> properties;
    std::shared_ptr<ProductModel> productModel;

protected:
    void OnDestroy() override;

private:
    void OnDurationTick(TransArg utcSec);
    void RefreshTimeLeft(int32_t now);
    void StopListening();

    bool listening_ = false;

    BOOST_DESCRIBE_CLASS(NoAdsCardCell, (engine::MonoBehaviour),
                         (timeLeftLabel, nameLabel, specialDescText, specialDescGroup), (), ())
};
