#pragma once

#include <any>
#include <boost/describe/class.hpp>
#include <string_view>

#include "battle/actors/SpiderControl.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

// Moves its node forward while the walking body walks backward at the same speed, so the unit walks on
// the spot of its node (a crab sidling along the scrolling ground).
class SpiderMoveAdjustor : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(SpiderMoveAdjustor)
public:
    float moveSpeed = 0.0f;
    engine::Ptr<SpiderControl> crab;
    engine::Vector3 oriLocalPos;

    void OnRelease();

    BOOST_DESCRIBE_CLASS(SpiderMoveAdjustor, (engine::MonoBehaviour), (moveSpeed, crab), (), ())

protected:
    void Awake() override;
    void Update() override;
    bool ReceiveMessage(std::string_view method, const std::any& arg) override;
};
