#pragma once

#include <boost/describe/class.hpp>
#include <vector>

#include "config/ItemDropBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "ui/framework/frame/FrontViews.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/screens/common/CoinFlyingAnim.h"

// The panel kept open from start-up that sends reward faces flying to their counters whenever the UI
// front raises its flight event: stars to the star counter, other items and equipment to the equipment
// tab; other kinds stay shown until the flight has finished.
class FlyAnimPanelView : public Ombrel::UIFramework::APanelControllerT<FlyAnimPanelViewProperties> {
    ENGINE_COMPONENT_DECLARED(FlyAnimPanelView)
public:
    engine::Ptr<engine::GameObject> flyRoot;
    engine::Ptr<engine::GameObject> itemPrototype;
    engine::Ptr<engine::Transform> cellRoot;

    void Play(const std::vector<QVConfig::ItemDropBundle>& itemDropBundles, engine::Vector3 destPosStar,
              engine::Vector3 destPosEquip);
    // Removes every cell of the last batches.
    void Clear();

protected:
    void OnPropertiesSet() override;
    void WhileHiding() override { Unsubscribe(); }
    void RemoveListeners() override;

private:
    void Unsubscribe();
    Veltrane::BattleCore::FlyAnimEvent* subscribed_ = nullptr;
    engine::Ptr<CoinFlyingAnim> anim_;

    BOOST_DESCRIBE_CLASS(FlyAnimPanelView,
                         (Ombrel::UIFramework::APanelControllerT<FlyAnimPanelViewProperties>),
                         (flyRoot, itemPrototype, cellRoot), (), ())
};
