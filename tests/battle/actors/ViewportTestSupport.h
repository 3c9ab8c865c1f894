#pragma once

// The battle viewport's test scene: a stage camera tilted 45 degrees down over the battle plane y = 0 from
// (0, 10, -10), a 60-degree view on a 540 x 1080 screen (aspect 0.5), a hidden second camera below it, and a
// host whose stage state and flags the test sets.

#include <memory>

#include "../core/BattleTestSupport.h"
#include "battle/actors/BattleViewportController.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "foundation/CameraShake.h"
#include "foundation/ImageEffects.h"

namespace viewport_test {

class ViewportHost : public battle_test::FakeBattleManager {
public:
    using FakeBattleManager::FakeBattleManager;
    StageState GetCurrState() const override { return state; }
    bool IsBattlingState() const override { return battling; }
    bool IsFlyingState() const override { return flying; }
    bool IsParkourState() const override { return parkour; }
    bool CanMoveCamera() const override { return canMoveCamera; }
    bool CanSwitchTimeScale() const override { return canSwitch; }
    bool IsGuideStage() const override { return guide; }
    // The runner's course instead of the fight.
    void ToParkour() {
        battling = false;
        flying = false;
        parkour = true;
    }

    StageState state = StageState::Normal;
    bool battling = true;
    bool flying = true;
    bool parkour = false;
    bool canMoveCamera = true;
    bool canSwitch = true;
    bool guide = false;
};

struct ViewportRig {
    engine::Camera* camera = nullptr;
    engine::Camera* hidden = nullptr;
    CameraShake* shake = nullptr;
    CustomBloom* bloom = nullptr;
    BattleViewportController* viewport = nullptr;
};

inline const engine::Vector3 kCameraPos{0.0f, 10.0f, -10.0f};
inline const engine::Vector3 kCameraEuler{45.0f, 0.0f, 0.0f};
inline const engine::Plane kBattlePlane{engine::Vector3::up(), 0.0f};

// The camera rig and a viewport controller on a stage object, not yet set up.
inline ViewportRig MakeRig() {
    engine::Screen::SetResolution(540, 1080);
    ViewportRig rig;
    engine::GameObject* camGo = engine::GameObject::Create("StageCamera");
    camGo->transform()->SetPosition(kCameraPos);
    camGo->transform()->SetEulerAngles(kCameraEuler);
    rig.camera = camGo->AddComponent<engine::Camera>();
    engine::GameObject* below = engine::GameObject::Create("UnitCamera");
    below->transform()->SetParent(camGo->transform(), false);
    rig.hidden = below->AddComponent<engine::Camera>();
    below->SetActive(false);
    rig.shake = camGo->AddComponent<CameraShake>();
    rig.bloom = camGo->AddComponent<CustomBloom>();
    rig.viewport = engine::GameObject::Create("Stage")->AddComponent<BattleViewportController>();
    rig.viewport->parkourCamPos = {0.0f, 2.0f, -5.0f};
    rig.viewport->parkourCamEuler = {30.0f, 0.0f, 0.0f};
    rig.viewport->parkourCamFOV = 40.0f;
    rig.viewport->parkourCamFar = 200.0f;
    return rig;
}

inline void Init(ViewportRig& rig, IBattleManager* host, BattleViewportSetting* setting = nullptr) {
    rig.viewport->Init(host, setting, rig.camera, rig.shake, rig.bloom, kBattlePlane, -10.0f);
}

inline void ExpectNear(const engine::Vector3& a, const engine::Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace viewport_test
