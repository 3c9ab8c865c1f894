/*
 * Drives a camera forward every frame and slides it sideways after the pointer. Update casts the
 * pointer's screen position onto the ground, turns the hit's x into a capped offset and eases the
 * camera's x towards it. Without a camera found in Awake the object still moves forward, but
 * nothing follows the pointer.
 */
#include "app/startup/devtools/TileEditShow.h"

#include <algorithm>
#include <cmath>

#include "config/GameConst.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Plane.h"
#include "engine/render/Camera.h"

engine::Vector3 TileEditShow::PointOnGround(const engine::Ray& ray) {
    const engine::Plane ground(engine::Vector3::up(), engine::Vector3::zero());
    float enter = 0.0f;
    if (!ground.Raycast(ray, enter)) return engine::Vector3::zero();
    return ray.GetPoint(enter);
}

float TileEditShow::FollowOffset(float x) {
    const float inner = GameConst::STAGE_CAMERA_FOLLOW.x;
    const float outer = GameConst::STAGE_CAMERA_FOLLOW.y;
    const float distance = std::fabs(x);
    if (distance <= inner) return 0.0f;
    // The share of the way from the inner to the outer threshold, capped at 1: with thresholds 1
    // and 3, x = -2 gives 0.5 and so half the range, negative.
    const float share = std::min((distance - inner) / (outer - inner), 1.0f);
    return share * GameConst::STAGE_CAMERA_FOLLOW_RANG_X * (x < 0.0f ? -1.0f : 1.0f);
}

void TileEditShow::Awake() { stageCamera = GetComponent<engine::Camera>(); }

void TileEditShow::Update() {
    const float dt = engine::Time::deltaTime();
    transform()->Translate(engine::Vector3::forward() * (dt * curSpeed), engine::Space::Self);
    engine::Camera* cam = stageCamera.get();
    if (cam == nullptr) return;
    inputScreenPos = engine::Input::mousePosition();
    inputTarget = PointOnGround(cam->ScreenPointToRay(inputScreenPos));
    cameraFollowX = FollowOffset(inputTarget.x);

    engine::Transform* camTransform = cam->transform();
    engine::Vector3 position = camTransform->position();
    if (position.x != cameraFollowX) {
        const float time = GameConst::STAGE_CAMERA_FOLLOW_TIME;
        // The cap is one and a half times the average speed that would close the gap in the
        // smoothing time: 3 units in 0.5 s allow 9 units a second.
        const float maxSpeed = std::fabs(position.x - cameraFollowX) / time * 1.5f;
        position.x =
            engine::Mathf::SmoothDamp(position.x, cameraFollowX, cameraFollowSpeed, time, maxSpeed, dt);
        camTransform->SetPosition(position);
    }
    // On arrival the leftover speed is dropped, so the next move starts from rest.
    if (position.x == cameraFollowX) cameraFollowSpeed = 0.0f;
}

ENGINE_COMPONENT_DEFINE(TileEditShow)
