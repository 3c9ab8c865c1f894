#pragma once

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/path/PathCreator.h"
#include "engine/path/PathTypes.h"

// Moves an object along a Bezier path at a fixed speed once played; the map tiles of the battle play and
// reset it.
class InteractiveAnimation : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(InteractiveAnimation)
public:
    // Editing aids only.
    bool m_DrawGizmos = true;
    float m_GizmoSize = 1.0f;
    engine::Color m_GizmoColor = engine::Color(0.0f, 1.0f, 0.0f, 0.3f);

    engine::Ptr<engine::PathCreator> m_MovePath;
    // World units per second.
    float m_MoveSpeed = 10.0f;
    engine::Ptr<engine::Transform> m_MoveObj;
    engine::EndOfPathInstruction m_EndOfPath = engine::EndOfPathInstruction::Stop;

    float distanceTravelled = 0.0f;
    bool isMoving = false;

    bool isPlaying() const { return isPlaying_; }
    void PlayAnimation();
    void ResetAnimation();
    // For animation events: the motion counts as finished.
    void OnMoveFinished() { isPlaying_ = false; }

    bool ReceiveMessage(std::string_view method, const std::any& arg) override;

    BOOST_DESCRIBE_CLASS(InteractiveAnimation, (engine::MonoBehaviour),
                         (m_DrawGizmos, m_GizmoSize, m_GizmoColor, m_MovePath, m_MoveSpeed, m_MoveObj,
                          m_EndOfPath),
                         (), ())

protected:
    void Update() override;

private:
    // Puts the moved object at a distance along the path; false without a path or an object.
    bool PlaceAt(float distance);
    bool isPlaying_ = false;
};
