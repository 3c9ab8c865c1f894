/*
 * Keeps a sky unit's fake shadow at a fixed ground offset from its reference object, and puts
 * units back to their defaults on Clear. InitProperties works the offset out once from the main
 * light; each UpdateState then moves the shadow after the base unit has updated. Clear restores
 * the default offset and the model root's pose.
 */
#include "battle/core/BattleUnitObjects.h"

#include "engine/core/GameObject.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/render/Light.h"

void SkyObject::InitProperties(const BattleObjectId& objId, const BattleObjectNodePath& nodePath,
                               int32_t unitLevel, const BattleUnitProperty& unitProperty) {
    BattleUnit::InitProperties(objId, nodePath, unitLevel, unitProperty);
    if (IBattleManager* manager = battleManager())
        if (engine::Light* light = manager->GetMainLight())
            m_FakeShadow.lightDirection = light->transform()->rotation() * engine::Vector3::forward();
    // The shadow falls where the light from the origin meets the ground one unit below.
    const engine::Plane ground(engine::Vector3::up(), 1.0f);
    const engine::Ray ray(engine::Vector3::zero(), m_FakeShadow.lightDirection);
    float enter = 0.0f;
    // A light direction of (0.5, -1, 0) meets the ground at (0.5, -1, 0), so the shadow lies 0.5
    // along x. A ray that misses leaves the offset as it was.
    if (ground.Raycast(ray, enter)) shadowOffset_ = ray.GetPoint(enter);
}

void SkyObject::UpdateState(float deltaTime) {
    BattleUnit::UpdateState(deltaTime);
    UpdateShadow();
}

void SkyObject::Clear() {
    BattleUnit::Clear();
    shadowOffset_ = kDefaultShadowOffset;
    if (engine::GameObject* root = modelRoot.get()) {
        root->transform()->SetLocalEulerAngles(engine::Vector3::zero());
        root->transform()->SetLocalPosition(engine::Vector3::zero());
    }
}

void SkyObject::UpdateShadow() {
    engine::Transform* shadow = m_FakeShadow.shadow.get();
    engine::Transform* reference = m_FakeShadow.referenceObject.get();
    if (shadow == nullptr || reference == nullptr) return;
    const engine::Vector3 r = reference->position();
    // The shadow keeps its own height; y of the offset is not used.
    shadow->SetPosition({r.x + shadowOffset_.x, shadow->position().y, r.z + shadowOffset_.z});
    shadow->SetRotation(reference->rotation());
}

void BattleExtensionObj::Clear() {
    BattleUnit::Clear();
    extType_ = Type::Unknown;
}

ENGINE_COMPONENT_DEFINE(SkyObject)
ENGINE_COMPONENT_DEFINE(LandObject)
ENGINE_COMPONENT_DEFINE(LandLoopObject)
ENGINE_COMPONENT_DEFINE(BattleExtensionObj)
