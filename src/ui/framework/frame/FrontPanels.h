#pragma once

#include <boost/describe/class.hpp>
#include <vector>

#include "config/ItemDropBundle.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "ui/framework/frame/FrontViews.h"
#include "ui/framework/frame/ScreenController.h"

// The plainest forms of three screens the UI front opens: they take their properties, listen while shown
// and report what they were given. The reward screens' animations build on them.

// The permanent panel that sends reward icons flying to their counters.
class FlyAnimPanelView : public Ombrel::UIFramework::APanelControllerT<FlyAnimPanelViewProperties> {
    ENGINE_COMPONENT_DECLARED(FlyAnimPanelView)
public:
    // The flights asked for since the panel was made: the rewards of each.
    std::vector<std::vector<QVConfig::ItemDropBundle>> flights;
    engine::Vector3 lastStarTarget;
    engine::Vector3 lastEquipTarget;

protected:
    void OnPropertiesSet() override;
    void WhileHiding() override { Unsubscribe(); }
    void RemoveListeners() override { Unsubscribe(); }

private:
    void OnFlyAnim(const std::vector<QVConfig::ItemDropBundle>& rewards, engine::Vector3 starTarget,
                   engine::Vector3 equipTarget);
    void Unsubscribe();
    Veltrane::BattleCore::FlyAnimEvent* subscribed_ = nullptr;

    BOOST_DESCRIBE_CLASS(FlyAnimPanelView,
                         (Ombrel::UIFramework::APanelControllerT<FlyAnimPanelViewProperties>), (), (), ())
};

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
