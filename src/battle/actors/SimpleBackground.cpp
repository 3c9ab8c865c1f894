/*
 * Scrolls a quad's texture at a world speed converted to texture units, and counts the distance
 * travelled even when there is no material to scroll.
 */
#include "battle/actors/SimpleBackground.h"

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"

void SimpleBackground::Awake() {
    // Kept apart because later SetSpeed calls overwrite m_Speed.
    authoredSpeed_ = m_Speed;
    SetSpeed(m_Speed);
}

void SimpleBackground::SetSpeed(float value) {
    m_Speed = value;
    // A speed of 0.8 gives 0.8 * 0.15625 = 0.125 texture units a second.
    m_TexSpeed = value * kTexUnitsPerWorldUnit;
}

void SimpleBackground::UpdateState(float deltaTime) {
    if (!enabled()) return;
    mileage += m_Speed * deltaTime;
    engine::MeshRenderer* quad = m_MeshRenderer.get();
    engine::Material* material = quad != nullptr ? quad->material() : nullptr;
    if (material == nullptr) return;
    m_offset = material->GetTextureOffset(TEX_OFFSET_PROPERTY);
    // Repeat also wraps values below zero, so 0.05 - 0.125 becomes 0.925.
    m_offset.y = engine::Mathf::Repeat(m_offset.y - m_TexSpeed * deltaTime, 1.0f);
    material->SetTextureOffset(TEX_OFFSET_PROPERTY, m_offset);
}

void SimpleBackground::HidFloor() {
    if (engine::MeshRenderer* quad = m_MeshRenderer.get()) quad->SetEnabled(false);
}

ENGINE_COMPONENT_DEFINE(SimpleBackground)
