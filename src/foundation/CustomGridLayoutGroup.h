#pragma once

#include <boost/describe/class.hpp>

#include "engine/ui/GridLayoutGroup.h"

namespace Common {

// The grid layout whose last, incomplete line is aligned on its own: with a centred alignment a short last
// row sits centred under the full rows instead of starting at their left edge.
class CustomGridLayoutGroup : public engine::GridLayoutGroup {
    ENGINE_COMPONENT_DECLARED(CustomGridLayoutGroup)
public:
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    BOOST_DESCRIBE_CLASS(CustomGridLayoutGroup, (engine::GridLayoutGroup), (), (), ())

protected:
    void SetCellsAlongAxis(int32_t axis) override;
};

}  // namespace Common
