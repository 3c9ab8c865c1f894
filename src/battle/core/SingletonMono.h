#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunScope.h"

// A scene-wide component singleton: found in the loaded scenes or made on first read. The first read
// caches the answer, so once that instance is destroyed the reads answer none instead of making another
// one (a battle being torn down must not bring its timer back).
template <class T>
class SingletonMono : public engine::MonoBehaviour {
public:
    static T* instance() {
        JoinRunScope();
        if (m_isQuitting) return nullptr;
        if (!m_instanceCached) {
            T* found = engine::FindObjectOfType<T>();
            if (found == nullptr) {
                engine::Debug::Log("Created " + std::string(T::StaticTypeName()));
                engine::GameObject* go = engine::GameObject::Create(std::string(T::StaticTypeName()));
                found = go->template AddComponent<T>();
            }
            m_instance = found;
            m_instanceCached = true;
        }
        return m_instance.get();
    }

    // A new engine (a restarted host, a test) starts with nothing cached: the run's end calls this.
    static void ResetStatics() {
        m_instanceCached = false;
        m_instance = nullptr;
        m_isQuitting = false;
    }

protected:
    // The first one created answers the first read (reading here would search the scenes for this very
    // component, or make a second while it is being added).
    void Awake() override {
        JoinRunScope();
        if (!m_instanceCached && !m_isQuitting) {
            m_instance = static_cast<T*>(this);
            m_instanceCached = true;
        }
        if (m_instance.Raw() != static_cast<T*>(this)) {
            engine::Object::Destroy(gameObject());
            return;
        }
        DoAwake();
    }
    virtual void DoAwake() {}
    void OnDestroy() override {
        if (m_instance.Raw() == static_cast<T*>(this)) m_instance = nullptr;
    }
    void OnApplicationQuit() override {
        JoinRunScope();
        m_isQuitting = true;
    }

private:
    static void JoinRunScope() {
        static engine::RunScope::Entry entry(
            engine::RunScope::TypeName(typeid(SingletonMono)), &ResetStatics,
            [] { return m_instanceCached || m_isQuitting || m_instance.Raw(); });
    }

    static inline bool m_instanceCached = false;
    static inline engine::Ptr<T> m_instance;
    static inline bool m_isQuitting = false;
};
