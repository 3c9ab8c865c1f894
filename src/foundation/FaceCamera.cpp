/*
 * Copies the main camera's rotation on every Update; with no main camera the object keeps its last
 * rotation.
 */
#include "foundation/FaceCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void FaceCamera::Update() {
    engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) return;
    transform()->SetForward(cam->transform()->forward());
    transform()->SetRotation(cam->transform()->rotation());
}

ENGINE_COMPONENT_DEFINE(FaceCamera)
