#pragma once

#include <boost/describe/class.hpp>
#include <vector>

#include "config/ItemDropBundle.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "ui/framework/frame/FrontViews.h"
#include "ui/framework/frame/ScreenController.h"

// The plainest forms of two screens the UI front opens: they take their properties and report what they
// were given. (The flight panel is the screens' own, in ui/screens/common.)

// The battle loading panel: it ends its animation a frame after it is shown, then runs the completion.
class BattleSceneLoadingView : public Ombrel::UIFramework::APanelControllerT<BattleSceneLoadingProperties> {
    ENGINE_COMPONENT_DECLARED(BattleSceneLoadingView)
public:
    bool animationCompleted = false;

protected:
    void OnPropertiesSet() override;
    void OnEnable() override;

private:
    engine::Routine PlayAnimation(std::function<void()> onComplete);

    BOOST_DESCRIBE_CLASS(BattleSceneLoadingView,
                         (Ombrel::UIFramework::APanelControllerT<BattleSceneLoadingProperties>), (), (), ())
};

// The reward window: it shows the rewards it was given and runs the close action once when it closes.
class GetRewardView : public Ombrel::UIFramework::AWindowControllerT<GetRewardProperties> {
    ENGINE_COMPONENT_DECLARED(GetRewardView)
public:
    // The close button.
    void Close() { UI_Close(); }

protected:
    void OnPropertiesSet() override { closed_ = false; }
    void WhileHiding() override;

private:
    bool closed_ = false;

    BOOST_DESCRIBE_CLASS(GetRewardView, (Ombrel::UIFramework::AWindowControllerT<GetRewardProperties>), (),
                         (), ())
};
