/*
 * Turns the target transform about its z axis a little each frame while a flag is set. Update adds
 * to a stored angle and Apply writes it to the transform. A full turn sets the angle back to zero,
 * then stops the spin, goes straight on, or hands over to a coroutine that raises the flag again
 * after the pause.
 */
#include "ui/framework/widgets/UIRotationAnimation.h"

#include "engine/core/Time.h"

namespace Kestrum::UI {

void UIRotationAnimation::Start() {
    // With no target assigned, the component turns its own transform.
    if (m_Target.get() == nullptr) m_Target = engine::Ptr<engine::Transform>(transform());
    currAngle = m_Target->localEulerAngles();
    rotating = m_RotateOnStart;
}

void UIRotationAnimation::Apply() {
    if (engine::Transform* t = m_Target.get()) t->SetLocalEulerAngles(currAngle);
}

void UIRotationAnimation::Update() {
    if (!rotating) return;
    // The factor 60 makes m_Speed the degrees per frame at 60 frames per second: a speed of 5
    // gives 300 degrees per second, one turn in 1.2 seconds.
    const float step = m_Speed * engine::Time::deltaTime() * 60.0f;
    currAngle.z += m_Orientation == Orientation::CW ? -step : step;
    if (currAngle.z >= 360.0f || currAngle.z <= -360.0f) {
        currAngle.z = 0.0f;
        if (!m_Loop) {
            rotating = false;
        } else if (m_LoopInterval > 0.0f) {
            rotating = false;
            nextCoroutine = StartCoroutine(Next(m_LoopInterval));
            hasNext_ = true;
        }
    }
    Apply();
}

engine::Routine UIRotationAnimation::Next(float delay) {
    co_yield engine::WaitForSeconds{delay};
    // Cleared as soon as the wait is over, so that StopRotate no longer tries to stop this
    // coroutine.
    hasNext_ = false;
    currAngle.z = 0.0f;
    Apply();
    rotating = true;
}

void UIRotationAnimation::StopRotate(bool reset) {
    rotating = false;
    if (hasNext_) StopCoroutine(nextCoroutine);
    hasNext_ = false;
    if (reset) {
        currAngle.z = 0.0f;
        Apply();
    }
}

}  // namespace Kestrum::UI

ENGINE_COMPONENT_DEFINE(Kestrum::UI::UIRotationAnimation)
