#pragma once

#include <boost/describe/class.hpp>
#include <functional>

#include "engine/core/Component.h"

namespace Common {

// Tells whoever listens that its object's parent is about to change, and that it has changed.
class ChangeParentEventListener : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(ChangeParentEventListener)
public:
    std::function<void()> OnBeforeParentChanged;
    std::function<void()> OnParentChanged;

    BOOST_DESCRIBE_CLASS(ChangeParentEventListener, (engine::MonoBehaviour), (), (), ())

protected:
    void OnBeforeTransformParentChanged() override {
        if (OnBeforeParentChanged) OnBeforeParentChanged();
    }
    void OnTransformParentChanged() override {
        if (OnParentChanged) OnParentChanged();
    }
};

}  // namespace Common
