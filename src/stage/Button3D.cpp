/*
 * Keeps the collider's enabled state in step with the interactable flag and turns accepted clicks
 * into an event carrying the button's id.
 */
#include "stage/Button3D.h"

#include "engine/core/GameObject.h"

void Button3D::Awake() {
    _collider = gameObject()->GetComponent<engine::Collider>();
    // SetInteractable may have run before the collider was known, storing only the flag.
    if (engine::Collider* c = _collider.get()) c->SetEnabled(_interactable);
}

void Button3D::SetInteractable(bool value) {
    _interactable = value;
    if (engine::Collider* c = _collider.get()) c->SetEnabled(value);
}

void Button3D::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (engine::Collider* c = _collider.get(); c != nullptr && !c->enabled()) return;
    m_onClick.Invoke(m_Id);
}

ENGINE_COMPONENT_DEFINE(Button3D)
