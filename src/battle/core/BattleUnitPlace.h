#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/path/PathCreator.h"
#include "engine/path/VertexPath.h"

enum class LandUnitAIType : int32_t { None = 0, PathMove = 1 };
BOOST_DESCRIBE_ENUM(LandUnitAIType, None, PathMove)

enum class LoopType : int32_t { Restart = 1, Yoyo = 2 };
BOOST_DESCRIBE_ENUM(LoopType, Restart, Yoyo)

// How a ground unit placed on a map tile moves.
struct LandUnitAIParam {
    LandUnitAIType AIType = LandUnitAIType::None;
    std::vector<engine::Ptr<engine::PathCreator>> movePaths;
    bool isLoop = false;
    LoopType loopType = LoopType::Yoyo;
    std::vector<std::shared_ptr<const engine::VertexPath>> moveVertexPaths;

    // A copied map tile's marker points at the copied paths.
    void RemapTargets(const engine::ObjectRemap& map) {
        for (auto& path : movePaths) map.Remap(path);
    }
};
BOOST_DESCRIBE_STRUCT(LandUnitAIParam, (), (AIType, movePaths, isLoop, loopType))

// The authored marker where a ground unit stands on a map tile.
class BattleUnitPlace : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(BattleUnitPlace)
public:
    float m_GizmoSize = 1.0f;
    engine::Color m_GizmoColor{0.0f, 1.0f, 0.0f, 0.3f};
    int32_t m_PlaceId = 0;
    LandUnitAIParam m_AIParam;
    bool m_BattleUnitParent = false;  // the unit placed here becomes a child of this marker
    bool m_DrawGizmos = true;

    int32_t placeId() const { return m_PlaceId; }
    const LandUnitAIParam& AIParam() const { return m_AIParam; }
    bool drawGizmos() const { return m_DrawGizmos; }
    void SetDrawGizmos(bool v) { m_DrawGizmos = v; }

    BOOST_DESCRIBE_CLASS(BattleUnitPlace, (engine::MonoBehaviour),
                         (m_GizmoSize, m_GizmoColor, m_PlaceId, m_AIParam, m_BattleUnitParent, m_DrawGizmos),
                         (), ())
};
