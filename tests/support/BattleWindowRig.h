#pragma once

// The battle window made from the program's template as the stage shows it: its component types
// registered, and a UI camera and canvas of its own. It includes only the program's headers, so a
// benchmark can use it too.

#include "battle/actors/FighterAddOns.h"
#include "battle/core/BattleCoreTypes.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"
#include "foundation/FoundationTypes.h"
#include "ui/framework/TextLocalization.h"
#include "ui/screens/stage/BattleVC.h"

namespace testsupport {

// Every type the battle window's template and the units it follows are made of.
inline void RegisterBattleWindowTypes() {
    engine::RegisterUITypes();
    engine::RegisterRenderTypes();
    engine::RegisterCameraTypes();
    engine::RegisterPhysicsTypes();
    RegisterFoundationTypes();
    RegisterBattleCoreTypes();
    RegisterBattleActorTypes();
    engine::ComponentTypes::Register<TextLocalization>();
    Veltrane::UI::RegisterBattleHudTypes();
}

struct BattleWindowRig {
    engine::Camera* uiCamera = nullptr;
    engine::Canvas* canvas = nullptr;
    // Null when the content has no battle window template.
    Veltrane::UI::BattleVC* window = nullptr;
};

// The window on a fresh canvas, with the UI camera before it; the catalog must be open.
inline BattleWindowRig MakeBattleWindow() {
    BattleWindowRig rig;
    engine::GameObject* cam = engine::GameObject::Create("UICamera");
    cam->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, -100.0f));
    rig.uiCamera = cam->AddComponent<engine::Camera>();
    engine::GameObject* root = engine::GameObject::Create("Canvas");
    root->AddComponent<engine::RectTransform>();
    rig.canvas = root->AddComponent<engine::Canvas>();
    if (auto* tmpl = engine::AssetCatalog::LoadAsset<engine::GameObject>("UIPrefabs/Views/BattleView"))
        rig.window = engine::Instantiate(tmpl, root->transform())->GetComponent<Veltrane::UI::BattleVC>();
    return rig;
}

}  // namespace testsupport
