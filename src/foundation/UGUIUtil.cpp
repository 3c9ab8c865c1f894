/*
 * Builds and aligns UI objects under a parent, and changes a graphic's alpha. CreateUIObject
 * relies on SetParentAndAlign, which does nothing when either object is not alive, so without a
 * parent the new object is still returned, just unparented.
 */
#include "foundation/UGUIUtil.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

void UGUIUtil::SetParentAndAlign(engine::GameObject* child, engine::GameObject* parent) {
    if (!engine::IsAlive(parent) || !engine::IsAlive(child)) return;
    engine::Transform* transform = child->transform();
    transform->SetParent(parent->transform(), false);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform)) {
        rect->SetAnchoredPosition(engine::Vector2::zero());
        // The anchored position covers only x and y, so z is cleared separately, after x and y
        // have settled.
        engine::Vector3 local = rect->localPosition();
        local.z = 0.0f;
        rect->SetLocalPosition(local);
    } else {
        transform->SetLocalPosition(engine::Vector3::zero());
    }
    transform->SetLocalRotation(engine::Quaternion::identity());
    transform->SetLocalScale(engine::Vector3::one());
}

engine::GameObject* UGUIUtil::CreateUIObject(std::string name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create(std::move(name));
    // Must come before the alignment, which picks its UI branch by finding a RectTransform.
    go->AddComponent<engine::RectTransform>();
    SetParentAndAlign(go, parent);
    return go;
}

void GraphicExtension::SetAlpha(engine::Graphic* graphic, float alpha) {
    if (!engine::IsAlive(graphic)) return;
    engine::Color c = graphic->color();
    c.a = alpha;
    graphic->SetColor(c);
}
