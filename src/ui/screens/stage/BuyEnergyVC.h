#pragma once

// The energy window ("BuyEnergyView"): the energy with the time to the next point, a free refill by
// rewarded video and a refill for diamonds. It only shows the state and hands the player's choice to the
// callbacks of its record; the game controller carries the refill out and closes the window when it lands.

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

}  // namespace Veltrane::UI
