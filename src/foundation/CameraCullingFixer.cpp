/*
 * Builds one culling matrix in Start, hands it to the camera before each cull and takes it off on
 * disable.
 */
#include "foundation/CameraCullingFixer.h"

#include "engine/render/Camera.h"

namespace Common {

void CameraCullingFixer::Start() {
    // With no camera yet, computed_ stays false, so one assigned later keeps its own culling
    // matrix.
    if (!mainCamera) return;
    engine::Camera& cam = *mainCamera;
    callingMatrix = engine::Matrix4x4::Perspective(cam.fieldOfView() + 3.0f, cam.aspect(),
                                                   cam.nearClipPlane() * 0.5f, cam.farClipPlane()) *
                    cam.worldToCameraMatrix();
    computed_ = true;
}

void CameraCullingFixer::OnPreCull() {
    if (computed_ && mainCamera) mainCamera->SetCullingMatrix(callingMatrix);
}

void CameraCullingFixer::OnDisable() {
    if (mainCamera) mainCamera->ResetCullingMatrix();
}

}  // namespace Common

ENGINE_COMPONENT_DEFINE(Common::CameraCullingFixer)
