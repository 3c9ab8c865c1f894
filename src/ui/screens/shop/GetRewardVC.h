#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/frame/FrontViews.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/list/UIListView.h"

// The rewards window: any list of rewards in a grid that grows by rows, closed by a tap on the window.
class GetRewardVC : public Ombrel::UIFramework::AWindowControllerT<GetRewardProperties> {
    ENGINE_COMPONENT_DECLARED(GetRewardVC)
public:
    // The window's own object carries the tap-anywhere button.
    engine::Ptr<engine::Button> closeBtn;
    engine::Ptr<Kestrum::UI::UIListView> listView;
    engine::Ptr<engine::RectTransform> viewRect;

    // The close button: closes the window, then runs the close action (once per opening).
    void Close();
    float defaultViewHeigh() const { return defaultViewHeigh_; }
    // The rectangle's height for `count` items in the list's layout.
    float ViewHeightFor(int32_t count) const;

protected:
    void Awake() override;
    void OnPropertiesSet() override;

private:
    float defaultViewHeigh_ = 0.0f;
    bool closed_ = false;

    BOOST_DESCRIBE_CLASS(GetRewardVC, (Ombrel::UIFramework::AWindowControllerT<GetRewardProperties>),
                         (closeBtn, listView, viewRect), (), ())
};
