#pragma once

// The shop, the window behind the navigation bar's first tab: pages of rows from the store table (chest
// offers, the scripts' chest boxes and daily packages, no-ads cards, star packs, a pager of stage gifts)
// and the reward preview panel. Opening a chest or buying an item is the scripts' ("ProductController");
// the shop never checks the price itself.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/StoreConfig.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/TransArg.h"
#include "lua/lib/LuaViewParts.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/frame/UIToggle.h"
#include "ui/framework/list/UIListView.h"
#include "ui/framework/widgets/ScrollExtensions.h"
#include "ui/screens/shop/ShopChestRows.h"

class ShopVC : public Ombrel::UIFramework::AWindowControllerT<ShopViewProperties> {
    ENGINE_COMPONENT_DECLARED(ShopVC)
public:
    using ItemPtr = Veltrane::Data::StoreConfig::ItemPtr;

    // Pages the stage-gift list: "add" or "reduce". For the scripts.
    void SwitchGift(const std::string& type);
    // The page toggle group's change: toggle i shows page i + 1.
    void OnPageChanged(int32_t index);
    // The preview panel of a store item's `rewardshow`.
    void ShowRewardPreview(int32_t storeItemId);
    void HideRewardPreview();
    // The 1004 tick: the chest rows, script boxes and daily packages for that second.
    void OnChestCDUpdate(TransArg utcSec);
    // A star pack cell's press: the confirmation with the pack's stars now, then 1011 with its id.
    void OnClickStarPack(const ItemPtr& def);
    // The 1006 tick: the no-ads cards again.
    void OnAdsCardDurationUpdate(TransArg utcSec);

    bool IsCanGetFreeLowEquip() const { return chestRows.IsCanGetFreeLowEquip(); }
    bool IsCanGetFreeEquipMat() const { return chestRows.IsCanGetFreeEquipMat(); }
    bool IsCanGetFreeFighterMat() const { return chestRows.IsCanGetFreeFighterMat(); }
    bool IsCanGetFreeGemBox() const { return chestRows.IsCanGetFreeGemBox(); }

    // -- state --
    int32_t currPageId = 1;
    bool giftHaveStock = true;
    ShopChestRows chestRows;

    // -- editor-set --
    engine::Ptr<engine::ScrollRect> scrollRect;
    engine::Ptr<Ombrel::UIFramework::UIToggleGroup> toggleGroupPage;
    ShopChestControls chestControls;
    engine::Ptr<engine::Transform> m_starGroup, m_noAdsCardGroup, m_onlyPermanentCardardGroup;
    std::vector<engine::Ptr<QVLua::ShopBoxView>> m_ShopBoxViewes;
    std::vector<engine::Ptr<QVLua::DailyPackageView>> m_dailyPackageViews;
    engine::Ptr<engine::GameObject> m_ShopTitle;
    engine::Ptr<engine::GameObject> m_EquipBoxRoot, m_TenEquipBoxRoot, m_MatBoxRoot, m_TenFighterMatBoxRoot,
        m_CardBoxRoot, m_StarBoxRoot, m_MixBoxRoot, m_DailyPackageRoot, m_UpBoxRoot;
    engine::Ptr<engine::GameObject> m_RewardPreview;
    engine::Ptr<Kestrum::UI::UIListView> m_RewardPreviewListView;
    engine::Ptr<engine::Button> m_CloseRewardPreviewBtn;
    engine::Ptr<Kestrum::UI::UIListView> m_GiftListView;
    engine::Ptr<engine::Button> m_LeftArrowBtn, m_RightArrowBtn;
    engine::Ptr<UIScrollRectAdjustor> m_GiftScrollRectAdjustor;

protected:
    void AddListeners() override;
    void RemoveListeners() override;
    void OnPropertiesSet() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshRowDisplay();
    void RefreshStoreBoxes();
    void RefreshGiftList();
    void RefreshChestRows(int32_t now);
    void RefreshScriptBoxes(int32_t now);
    void FillStarPacks();
    void FillNoAdsCards();
    void ListenTicks(bool on);

    BOOST_DESCRIBE_CLASS(ShopVC, (Ombrel::UIFramework::AWindowControllerT<ShopViewProperties>),
                         (scrollRect, toggleGroupPage, chestControls, m_starGroup, m_noAdsCardGroup,
                          m_onlyPermanentCardardGroup, m_ShopBoxViewes, m_dailyPackageViews, m_ShopTitle,
                          m_EquipBoxRoot, m_TenEquipBoxRoot, m_MatBoxRoot, m_TenFighterMatBoxRoot, m_CardBoxRoot,
                          m_StarBoxRoot, m_MixBoxRoot, m_DailyPackageRoot, m_UpBoxRoot, m_RewardPreview,
                          m_RewardPreviewListView, m_CloseRewardPreviewBtn, m_GiftListView, m_LeftArrowBtn,
                          m_RightArrowBtn, m_GiftScrollRectAdjustor),
                         (), ())
};
