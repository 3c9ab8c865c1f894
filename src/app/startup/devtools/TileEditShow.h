#pragma once

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

// A camera flying over the battle map: it moves forward at its own speed, finds where the pointer
// points on the ground and follows it sideways the way the battle camera follows the fighter.
class TileEditShow : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(TileEditShow)
public:
    float curSpeed = 0.0f;
    engine::Ptr<engine::Camera> stageCamera;
    engine::Vector3 inputScreenPos;
    engine::Vector3 inputTarget;
    // The sideways offset the camera moves towards.
    float cameraFollowX = 0.0f;
    // The smoothing's current speed.
    float cameraFollowSpeed = 0.0f;

    // Where the ray meets the ground plane y = 0; (0, 0, 0) when it runs parallel to it or points away.
    static engine::Vector3 PointOnGround(const engine::Ray& ray);
    // The sideways offset for a target at x: none within the inner threshold, growing to the full follow
    // range at the outer one, on the target's side.
    static float FollowOffset(float x);

    BOOST_DESCRIBE_CLASS(TileEditShow, (engine::MonoBehaviour), (curSpeed), (), ())

protected:
    void Awake() override;
    void Update() override;
};
