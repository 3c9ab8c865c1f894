#pragma once

// The attempt window ("BuyActivityCountView"): one more attempt of an activity stage whose free attempts
// are used up, for diamonds. It shows the purchases left and hands the press to its record's callback; the
// activity controller refuses or buys and closes the window when the attempt lands.

#include <boost/describe/class.hpp>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Veltrane::UI {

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
