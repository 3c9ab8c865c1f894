/*
 * Forwards the hub's tug requests to the controller's single instance and keeps no state of its
 * own.
 */
#include "app/hub/TugControllerHubTug.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "stage/TugController.h"

void TugControllerHubTug::LoadMainScene(std::function<void(bool)> mainSceneLoadFinished) {
    TugController* tug = TugController::Instance();
    // Stored before the load starts, so that a load finishing at once already finds its callback.
    tug->mainSceneLoadFinished = std::move(mainSceneLoadFinished);
    tug->LoadMainScene();
}

void TugControllerHubTug::UnloadMainScene() { TugController::Instance()->UnloadMainScene(); }

void TugControllerHubTug::SetMainCameraEnabled(bool enabled) {
    TugController* tug = TugController::Instance();
    if (!tug->mainCamObj) return;
    if (auto* camera = tug->mainCamObj->GetComponent<engine::Camera>()) camera->SetEnabled(enabled);
}
