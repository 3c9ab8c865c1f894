#pragma once

#include <boost/describe/class.hpp>
#include <vector>

#include "config/ItemDropBundle.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "ui/framework/frame/FrontViews.h"
#include "ui/framework/frame/ScreenController.h"

// The plainest form of a screen the UI front opens: it takes its properties and reports what it was
// given. (The flight panel and the rewards window are the screens' own, in ui/screens/.)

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
