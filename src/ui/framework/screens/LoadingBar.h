#pragma once

#include <any>
#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "ui/framework/screens/Views.h"

namespace Kestrum::UI {

// A message waiting for its turn on screen.
struct MessageData {
    MessageData(std::string m, std::string t, std::any a) : msg(std::move(m)), title(std::move(t)), args(std::move(a)) {}
    std::string msg;
    std::string title;
    std::any args;
};

// Covers the screen while something loads; a click after the cancel time (or the back key) cancels it.
class UILoadingBar : public UIView {
public:
    ENGINE_COMPONENT_DECLARED(UILoadingBar)
public:
    // Arguments: a map from text keys ("cancelTime", "allowAdrbackCancelDirectly", "message") to values;
    // anything else is an error.
    void OnLoad(const std::any& args) override;
    bool IsCancelled() const { return _cancelled; }
    // A click on the bar's button.
    void OnCancelClick();

    engine::Ptr<engine::Text> m_MessageText;
    engine::UIEvent<> onCanceled;

protected:
    void OnAndroidBack() override;

private:
    void Cancel();

    bool _cancelled = false;
    float _beginTime = 0.0f;
    float _cancelTime = 8.0f;
    bool _allowAdrbackCancelDirectly = true;
    bool buttonBound_ = false;

    BOOST_DESCRIBE_CLASS(UILoadingBar, (UIView), (m_MessageText), (), (onCanceled))
};

}  // namespace Kestrum::UI
