#pragma once

#include <boost/describe/class.hpp>
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"

// Keeps its object at a fixed point of the battle camera's view, laid onto a horizontal plane: scenery
// that must stay in the same place on screen while the camera follows the fighter.
class PositionHolder : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(PositionHolder)
public:
    // How holders find the running stage's camera. The stage controller sits above this layer, so it
    // installs the source while it exists and removes it (an empty function) when it goes; without a
    // source a holder follows the scene's main camera.
    static void SetStageCameraSource(std::function<engine::Camera*()> source);

    // Viewport point held (0..1 from the bottom-left).
    engine::Vector2 m_HoldPos{0.5f, 0.5f};
    // Height of the plane the point is laid onto.
    float m_HoldPosY = 0.0f;
    engine::Ptr<engine::Camera> battleCam;

    // The position for the current camera: the ray through the held point at depth 10 meets the plane, or
    // that depth point itself when the ray misses it. The object stays put without a camera.
    void HoldPosition();

    BOOST_DESCRIBE_CLASS(PositionHolder, (engine::MonoBehaviour), (m_HoldPos, m_HoldPosY), (), ())

protected:
    void Awake() override;
    void Update() override { HoldPosition(); }
};
