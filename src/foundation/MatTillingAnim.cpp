/*
 * Reads the material's starting offset once, then advances it and writes it back every frame.
 * Without a material, updates do nothing. At speed 0.01, 60 frames move it by 0.6.
 */
#include "foundation/MatTillingAnim.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace Common {

void MatTillingAnim::Start() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    material = renderer != nullptr ? renderer->material() : nullptr;
    if (material) curTiling = material->GetTextureOffset("_MainTex");
}

void MatTillingAnim::Update() {
    if (!material) return;
    curTiling = curTiling + speed;
    material->SetTextureOffset("_MainTex", curTiling);
}

}  // namespace Common

ENGINE_COMPONENT_DEFINE(Common::MatTillingAnim)
