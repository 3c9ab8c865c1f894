#pragma once

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Common {

// A tip that goes away at the first touch or mouse press.
class TipsControl : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(TipsControl)
public:
    engine::Ptr<engine::GameObject> tipsPanel;

    BOOST_DESCRIBE_CLASS(TipsControl, (engine::MonoBehaviour), (tipsPanel), (), ())

protected:
    void Update() override;
};

}  // namespace Common
