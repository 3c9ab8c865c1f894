#pragma once

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"

namespace Common {

// Scrolls the main texture of its mesh renderer's material by `speed` every frame.
class MatTillingAnim : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(MatTillingAnim)
public:
    engine::Ptr<engine::Material> material;
    engine::Vector2 curTiling;
    // Offset added per frame.
    engine::Vector2 speed;

    BOOST_DESCRIBE_CLASS(MatTillingAnim, (engine::MonoBehaviour), (speed), (), ())

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Common
