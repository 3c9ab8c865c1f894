#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// Base of the UI components: an engine script that lives on a UI rectangle.
class UIBehaviour : public MonoBehaviour {
public:
    std::string_view GetTypeName() const override { return "UIBehaviour"; }

    // Whether the component takes part in the UI now: its object is active and it is enabled.
    virtual bool IsActive() const { return isActiveAndEnabled(); }
    // The object's UI rectangle; null while the object has only a plain transform.
    RectTransform* rectTransform() const;

protected:
    // UI components need a rectangle: one replaces the plain transform when it is missing.
    void Awake() override;
    RectTransform* EnsureRectTransform();
};

BOOST_DESCRIBE_STRUCT(UIBehaviour, (MonoBehaviour), ())

}  // namespace engine
