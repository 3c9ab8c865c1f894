/*
 * Declares the spin's settings, the calls that start and stop it, and the state carried from frame
 * to frame.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

namespace Kestrum::UI {

// Spins a UI element about z, once or in a loop with an optional pause between turns.
class UIRotationAnimation : public engine::MonoBehaviour {
public:
    ENGINE_COMPONENT_DECLARED(UIRotationAnimation)
public:
    enum class Orientation { CCW = 0, CW = 1 };

    void StartRotate() { rotating = true; }
    void StopRotate(bool reset);
    // The pause between two turns as a coroutine: it waits for the delay, sets z back to zero and
    // lets Update turn again.
    engine::Routine Next(float delay);
    // False during the pause between two looped turns as well, since the flag is down until Next
    // raises it.
    bool isRotating() const { return rotating; }
    float angle() const { return currAngle.z; }

    engine::Ptr<engine::Transform> m_Target;
    Orientation m_Orientation = Orientation::CW;
    float m_Speed = 5.0f;
    bool m_Loop = false;
    float m_LoopInterval = 0.0f;
    bool m_RotateOnStart = false;

protected:
    void Start() override;
    void Update() override;

private:
    void Apply();

    bool rotating = false;
    engine::Vector3 currAngle;
    engine::Coroutine nextCoroutine;
    // True while Next is waiting, which is when nextCoroutine may be stopped.
    bool hasNext_ = false;

    BOOST_DESCRIBE_CLASS(UIRotationAnimation, (engine::MonoBehaviour),
                         (m_Target, m_Orientation, m_Speed, m_Loop, m_LoopInterval, m_RotateOnStart), (), ())
};

}  // namespace Kestrum::UI
