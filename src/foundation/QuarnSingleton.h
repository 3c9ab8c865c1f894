#pragma once

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RunScope.h"
#include "foundation/AllSceneSingletonSet.h"

namespace detail {

// The singleton's instance joins the run's state on its first use, named after the singleton base.
template <class Base, class T>
void JoinRunScope(engine::Ptr<T>& instance) {
    static engine::RunScope::Entry entry(
        engine::RunScope::TypeName(typeid(Base)), [&instance] { instance = nullptr; },
        [&instance] { return instance.Raw() != nullptr; });
}

// The shared part of the two component singletons: find an active one in the loaded scenes, else make
// one on a new hidden object that is never saved. Adding the component runs its Awake, which registers
// it, so the stored instance is that component.
template <class T>
T* FindOrCreateHidden(engine::Ptr<T>& instance) {
    if (T* existing = instance.get()) return existing;
    if (T* found = engine::FindObjectOfType<T>()) {
        instance = found;
        return found;
    }
    engine::GameObject* go = engine::GameObject::Create();
    go->SetHideFlags(engine::HideFlags::HideAndDontSave);
    T* added = go->template AddComponent<T>();
    instance = added;
    return added;
}

}  // namespace detail

// A component singleton kept across scene loads: `class LuaClient : public QuarnSingleton<LuaClient>`.
// Derived classes that override Awake or OnDestroy call the base's first.
template <class T>
class QuarnSingleton : public engine::MonoBehaviour {
public:
    static T* Instance() {
        ::detail::JoinRunScope<QuarnSingleton>(instance);
        return ::detail::FindOrCreateHidden<T>(instance);
    }

protected:
    void Awake() override {
        engine::Object::DontDestroyOnLoad(gameObject());
        // Listed before the duplicate test, so a duplicate's object is listed too.
        AllSceneSingletonSet::Add(gameObject());
        ::detail::JoinRunScope<QuarnSingleton>(instance);
        if (instance) {
            engine::Object::Destroy(gameObject());
            return;
        }
        instance = static_cast<T*>(this);
    }
    // Cleared whichever component goes, so the next access searches the scenes again.
    void OnDestroy() override { instance = nullptr; }

private:
    static inline engine::Ptr<T> instance;
    BOOST_DESCRIBE_CLASS(QuarnSingleton, (engine::MonoBehaviour), (), (), ())
};

// A component singleton that lives and dies with its scene: `class BattleTextPool : public
// QuarnSceneSingleton<BattleTextPool>`.
template <class T>
class QuarnSceneSingleton : public engine::MonoBehaviour {
public:
    static T* Instance() {
        ::detail::JoinRunScope<QuarnSceneSingleton>(instance);
        return ::detail::FindOrCreateHidden<T>(instance);
    }

protected:
    void Awake() override {
        ::detail::JoinRunScope<QuarnSceneSingleton>(instance);
        if (instance) {
            engine::Object::Destroy(gameObject());
            return;
        }
        instance = static_cast<T*>(this);
    }
    void OnDestroy() override { instance = nullptr; }

private:
    static inline engine::Ptr<T> instance;
    BOOST_DESCRIBE_CLASS(QuarnSceneSingleton, (engine::MonoBehaviour), (), (), ())
};
