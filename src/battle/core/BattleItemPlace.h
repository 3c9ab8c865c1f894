#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>

#include "battle/core/BattleAction.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

// Where the stage lays out pick-ups in a runner section; the arrangement's count is the number of item
// slots the place lines up.
class BattleItemPlace : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(BattleItemPlace)
public:
    int32_t m_PlaceId = 0;
    int32_t m_Tag = 0;
    bool m_DrawGizmos = true;
    float m_GizmoSize = 1.0f;
    engine::Color m_GizmoColor{1.0f, 1.0f, 0.0f, 0.3f};
    ArrangementParam m_ArrangementParam;

    int32_t placeId() const { return m_PlaceId; }
    int32_t placeTag() const { return m_Tag; }
    bool drawGizmos() const { return m_DrawGizmos; }
    void SetDrawGizmos(bool v) { m_DrawGizmos = v; }

    BOOST_DESCRIBE_CLASS(BattleItemPlace, (engine::MonoBehaviour),
                         (m_PlaceId, m_Tag, m_DrawGizmos, m_GizmoSize, m_GizmoColor, m_ArrangementParam), (),
                         ())
};

namespace Veltrane::Obj {

// The fake shadow of a sky unit.
struct FakeShadowParam {
    engine::Vector3 lightDirection{0.0f, -1.0f, 0.0f};  // the main light's forward once the unit is set up
    engine::Ptr<engine::Transform> shadow;
    engine::Ptr<engine::Transform> referenceObject;

    void RemapTargets(const engine::ObjectRemap& map) {
        map.Remap(shadow);
        map.Remap(referenceObject);
    }
};
BOOST_DESCRIBE_STRUCT(FakeShadowParam, (), (lightDirection, shadow, referenceObject))

}  // namespace Veltrane::Obj
