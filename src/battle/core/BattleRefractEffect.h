/*
 * Declares an effect that keeps a line renderer and redraws it from whatever point list it is
 * handed.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <vector>

#include "battle/core/BattleEffect.h"
#include "engine/math/Vector3.h"

namespace engine {
class LineRenderer;
}

// A line effect drawn through a list of points.
class BattleRefractEffect : public BattleEffect {
    ENGINE_COMPONENT_DECLARED(BattleRefractEffect)
public:
    void UpdateLines(const std::vector<engine::Vector3>& posList);
    void Clear() override;
    engine::LineRenderer* lineRenderer() const { return lineR.get(); }

    BOOST_DESCRIBE_CLASS(BattleRefractEffect, (BattleEffect), (), (), ())

protected:
    void Awake() override;

private:
    // Set in Awake; null before that or when the object has no line renderer.
    engine::Ptr<engine::LineRenderer> lineR;
};
