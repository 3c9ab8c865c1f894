/*
 * Reads the cancel options and the message from the load arguments, notes the start time, and
 * turns a button click or the back key into a cancel. Clicks pass the time check in OnCancelClick,
 * the back key may skip it, and both end in Cancel. A new load restarts the clock and clears the
 * cancelled flag.
 */
#include "ui/framework/screens/LoadingBar.h"

#include <map>
#include <stdexcept>

#include "engine/core/Time.h"
#include "ui/framework/screens/UIManager.h"

namespace Kestrum::UI {

void UILoadingBar::OnLoad(const std::any& args) {
    UIView::OnLoad(args);
    const auto* map = std::any_cast<std::map<std::string, std::any>>(&args);
    if (map == nullptr) throw std::invalid_argument("UILoadingBar: the load arguments are not a map of text keys");
    // The value must hold exactly a float: an int or a double makes any_cast throw. Without the
    // key the current value stays.
    if (auto it = map->find("cancelTime"); it != map->end()) _cancelTime = std::any_cast<float>(it->second);
    if (auto it = map->find("allowAdrbackCancelDirectly"); it != map->end())
        _allowAdrbackCancelDirectly = std::any_cast<bool>(it->second);
    if (auto it = map->find("message"); it != map->end() && m_MessageText.get() != nullptr) {
        const std::string text = std::any_cast<std::string>(it->second);
        if (!text.empty()) m_MessageText->SetText(text);
    }
    _beginTime = engine::Time::time();
    _cancelled = false;
    if (!buttonBound_) {
        // Bound once: a second load must not make one click cancel twice.
        buttonBound_ = true;
        if (auto* button = GetComponent<UIButton>()) {
            engine::Ptr<UILoadingBar> self(this);
            button->onClick().AddListener([self](UIButton*) {
                if (UILoadingBar* bar = self.get()) bar->OnCancelClick();
            });
        }
    }
}

void UILoadingBar::OnCancelClick() {
    // With 8 seconds, a click after 7.9 is ignored and one after 8 cancels; zero or less turns
    // clicks off.
    if (_cancelTime <= 0.0f || engine::Time::time() - _beginTime < _cancelTime) return;
    Cancel();
}

void UILoadingBar::OnAndroidBack() {
    if (_allowAdrbackCancelDirectly)
        Cancel();
    else
        OnCancelClick();
}

void UILoadingBar::Cancel() {
    // Set first, so listeners of onCanceled already see the bar as cancelled.
    _cancelled = true;
    if (UIManager* m = OwnerManager()) m->HideLoadingBar();
    onCanceled.Invoke();
}

}  // namespace Kestrum::UI

ENGINE_COMPONENT_DEFINE(Kestrum::UI::UILoadingBar)
