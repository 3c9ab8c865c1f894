#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

// A clickable 3-D object: its collider takes pointer clicks and reports each as an event carrying the
// button's id. The box views of the box-transport scene and its scene box are such buttons.
class Button3D : public engine::MonoBehaviour, public engine::IPointerClickHandler {
    ENGINE_COMPONENT_DECLARED(Button3D)
public:
    class ButtonClickedEventWithId : public engine::UIEvent<int32_t> {};

    int32_t id() const { return m_Id; }
    void SetId(int32_t value) { m_Id = value; }
    bool interactable() const { return _interactable; }
    // Switches the collider with it: a disabled collider receives no clicks.
    void SetInteractable(bool value);
    ButtonClickedEventWithId& onClick() { return m_onClick; }
    void SetOnClick(const ButtonClickedEventWithId& e) { m_onClick = e; }

    // The engine's pointer-click notification for the collider; scripts may call it too. This engine's
    // pointer events reach 3-D objects without a collider test of their own, so a click is delivered only
    // while the collider takes part (enabled, or none authored).
    void OnPointerClick(engine::PointerEventData& eventData) override;

    ButtonClickedEventWithId m_onClick;
    engine::Ptr<engine::Collider> _collider;
    int32_t m_Id = 0;
    bool _interactable = true;

    BOOST_DESCRIBE_CLASS(Button3D, (engine::MonoBehaviour), (m_onClick, m_Id, _interactable), (), ())

protected:
    void Awake() override;
};
