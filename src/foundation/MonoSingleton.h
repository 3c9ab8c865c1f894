#pragma once

#include <boost/describe/class.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"
#include "engine/text/Format.h"

// The framework's component singleton: found in the scenes or made on a visible object named after the
// class ("[TugController]"). Neither hidden nor kept across loads, and no duplicate handling: once its
// object is gone the next access finds or makes another.
template <class T>
class MonoSingleton : public engine::MonoBehaviour {
public:
    static T* Instance() {
        JoinRunScope();
        if (T* existing = instance.get()) return existing;
        if (T* found = engine::FindObjectOfType<T>()) {
            instance = found;
            return found;
        }
        engine::GameObject* go = engine::GameObject::Create(engine::Format("[{0}]", T::StaticTypeName()));
        T* added = go->template AddComponent<T>();
        instance = added;
        return added;
    }

private:
    static void JoinRunScope() {
        static engine::RunScope::Entry entry(
            engine::RunScope::TypeName(typeid(MonoSingleton)), [] { instance = nullptr; },
            [] { return instance.Raw() != nullptr; });
    }

    static inline engine::Ptr<T> instance;
    BOOST_DESCRIBE_CLASS(MonoSingleton, (engine::MonoBehaviour), (), (), ())
};
