#pragma once

// The two small windows that refill what a battle start takes: energy ("BuyEnergyView": the energy with
// the time to the next point, a free refill by rewarded video, a refill for diamonds) and one more attempt
// of an activity stage ("BuyActivityCountView", for diamonds). They only show the state and hand the
// player's choice to the callbacks of their records; the game controller and the activity controller
// carry the refill out and close the windows when it lands.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"

class IModelProxy;
class TextLocalization;
namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Veltrane::UI {

class BuyEnergyVC : public Ombrel::UIFramework::AWindowControllerT<BuyEnergyProperties> {
    ENGINE_COMPONENT_DECLARED(BuyEnergyVC)
public:
    engine::Ptr<engine::Button> m_CloseBtn;
    engine::Ptr<TextLocalization> m_RemainEnergyText;
    engine::Ptr<engine::Text> m_TodayRemainText;
    engine::Ptr<engine::Text> m_FreeEnergyCountText;
    engine::Ptr<engine::Button> m_WatchAdBtn;
    engine::Ptr<engine::Text> m_DiamondEnergyCountText;
    engine::Ptr<engine::Text> m_DiamondCostText;
    engine::Ptr<engine::Button> m_DiamondBtn;

    void OnWatchAdBtnClick();
    void OnDiamondBtnClick();
    void OnCloseBtnClick();

    void OnEnergyRcvrTimeUpdate(int32_t seconds);
    void OnItemDataChanged(int32_t flag);
    void OnRunningDataChanged(int32_t flag);

protected:
    void OnPropertiesSet() override;
    void WhileHiding() override;
    void RemoveListeners() override;

private:
    void Listen(bool on);
    void RefreshOffers();
    void RefreshEnergy();

    // What the listeners are on, so they come off what they were put on.
    Veltrane::BattleCore::EnergyEvent* listenedTick_ = nullptr;
    std::shared_ptr<IModelProxy> listenedProxy_;

    BOOST_DESCRIBE_CLASS(BuyEnergyVC, (Ombrel::UIFramework::AWindowControllerT<BuyEnergyProperties>),
                         (m_CloseBtn, m_RemainEnergyText, m_TodayRemainText, m_FreeEnergyCountText, m_WatchAdBtn,
                          m_DiamondEnergyCountText, m_DiamondCostText, m_DiamondBtn),
                         (), ())
};

class BuyActivityCountVC : public Ombrel::UIFramework::AWindowControllerT<BuyActivityCountProperties> {
    ENGINE_COMPONENT_DECLARED(BuyActivityCountVC)
public:
    engine::Ptr<engine::Button> m_CloseBtn;
    engine::Ptr<engine::Text> m_RemainCountText;
    engine::Ptr<engine::Text> m_PuchaseCountText;
    engine::Ptr<engine::Text> m_DiamondCostText;
    engine::Ptr<engine::Button> m_DiamondPurchaseBtn;

    void OnDiamondPurchaseBtnClick();
    void OnCloseBtnClick();

    // Purchases left in the period: the whole limit without a record of the activity.
    int32_t remainingPurchases() const { return remaining_; }

protected:
    void OnPropertiesSet() override;

private:
    int32_t remaining_ = 0;

    BOOST_DESCRIBE_CLASS(BuyActivityCountVC,
                         (Ombrel::UIFramework::AWindowControllerT<BuyActivityCountProperties>),
                         (m_CloseBtn, m_RemainCountText, m_PuchaseCountText, m_DiamondCostText,
                          m_DiamondPurchaseBtn),
                         (), ())
};

}  // namespace Veltrane::UI
