/*
 * Fills the attempt window from its properties and passes its two buttons on. OnPropertiesSet
 * wires the buttons first, then works out the purchases left and the diamond price from the
 * activity's definition and the player's record. Both numbers are for display only: a purchase
 * press hands over just the activity id.
 */
#include "ui/screens/stage/BuyActivityCountVC.h"

#include <memory>
#include <string>

#include "config/ActivityConfig.h"
#include "data/IModelProxy.h"
#include "data/RunningPrstData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/screens/common/ScreenTexts.h"

namespace Veltrane::UI {

namespace {

using ButtonListener = engine::Button::ButtonClickedEvent::Listener;

// Removes only the window's own handler before adding it.
template <auto Method, class W>
void Rewire(engine::Button* button, W* window) {
    if (button == nullptr) return;
    // The listener is bound afresh from the same method and window, so it matches the one added by
    // an earlier opening. Without the removal, a second OnPropertiesSet would make one press run
    // the handler twice.
    const ButtonListener listener = ButtonListener::Bind<Method>(window);
    button->onClick().RemoveListener(listener);
    button->onClick().AddListener(listener);
}

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->SetText(value);
}

}  // namespace

void BuyActivityCountVC::OnPropertiesSet() {
    Rewire<&BuyActivityCountVC::OnCloseBtnClick>(m_CloseBtn.get(), this);
    Rewire<&BuyActivityCountVC::OnDiamondPurchaseBtnClick>(m_DiamondPurchaseBtn.get(), this);
    const std::shared_ptr<BuyActivityCountProperties>& p = Properties();
    const ActivityConfig::DefPtr& def = p->activityDef;
    remaining_ = 0;
    int32_t price = 0;
    if (def) {
        remaining_ = def->countPurchaseLimit;
        // A limit of 5 with 2 already bought leaves 3.
        if (p->userData)
            if (const auto record = p->userData->GetActivityRecord(def->id))
                remaining_ = def->countPurchaseLimit - record->purchasedCount;
        // Only the first entry of the cost list is shown; an empty list leaves the price at 0.
        if (!def->countPurchaseConsume.empty()) price = def->countPurchaseConsume.front().itemCount;
    }
    SetText(m_PuchaseCountText.get(), "x1");
    screentexts::SetKeyText(m_RemainCountText.get(), "activity_purchase_remain_count", {remaining_});
    SetText(m_DiamondCostText.get(), std::to_string(price));
}

void BuyActivityCountVC::OnDiamondPurchaseBtnClick() {
    const std::shared_ptr<BuyActivityCountProperties>& p = Properties();
    if (p->buyActivityFunc && p->activityDef) p->buyActivityFunc(p->activityDef->id);
}

void BuyActivityCountVC::OnCloseBtnClick() {
    Veltrane::UIManager* ui = Veltrane::UIManager::main();
    // Without a manager or a frame to close it by id, the window closes itself.
    if (ui != nullptr && ui->frame() != nullptr)
        ui->frame()->CloseWindow(ScreenId());
    else
        UI_Close();
}

}  // namespace Veltrane::UI

ENGINE_COMPONENT_DEFINE(Veltrane::UI::BuyActivityCountVC)
