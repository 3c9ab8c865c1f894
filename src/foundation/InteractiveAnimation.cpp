/*
 * Moves an object by adding up travelled distance and sampling the path at it. Playing and
 * resetting both rewind to distance zero and differ in whether later updates advance. Both can
 * also be triggered by message name; unknown names go on to the base class.
 */
#include "foundation/InteractiveAnimation.h"

#include "engine/core/Time.h"

bool InteractiveAnimation::PlaceAt(float distance) {
    if (!m_MoveObj || !m_MovePath) return false;
    std::shared_ptr<const engine::VertexPath> path = m_MovePath->path();
    if (!path) return false;
    m_MoveObj->SetPosition(path->GetPointAtDistance(distance, m_EndOfPath));
    return true;
}

void InteractiveAnimation::PlayAnimation() {
    if (!m_MoveObj || !m_MovePath) return;
    isMoving = true;
    isPlaying_ = true;
    distanceTravelled = 0.0f;
    PlaceAt(0.0f);
}

void InteractiveAnimation::ResetAnimation() {
    if (!m_MoveObj || !m_MovePath) return;
    isMoving = false;
    isPlaying_ = false;
    distanceTravelled = 0.0f;
    PlaceAt(0.0f);
}

void InteractiveAnimation::Update() {
    if (!isMoving || !m_MoveObj || !m_MovePath) return;
    distanceTravelled += m_MoveSpeed * engine::Time::deltaTime();
    PlaceAt(distanceTravelled);
    // Only Stop has an end; in other modes the distance keeps growing until a reset. With length
    // 12, speed 10 and 0.5 s frames it runs 5, 10, 15, and the third update ends the move after
    // placing the object.
    if (m_EndOfPath != engine::EndOfPathInstruction::Stop) return;
    std::shared_ptr<const engine::VertexPath> path = m_MovePath->path();
    if (path == nullptr || distanceTravelled >= path->length()) {
        isMoving = false;
        isPlaying_ = false;
    }
}

bool InteractiveAnimation::ReceiveMessage(std::string_view method, const std::any& arg) {
    if (method == "OnMoveFinished") {
        OnMoveFinished();
        return true;
    }
    if (method == "PlayAnimation") {
        PlayAnimation();
        return true;
    }
    if (method == "ResetAnimation") {
        ResetAnimation();
        return true;
    }
    return MonoBehaviour::ReceiveMessage(method, arg);
}

ENGINE_COMPONENT_DEFINE(InteractiveAnimation)
