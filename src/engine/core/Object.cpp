/*
 * Gives objects their ids and handle blocks, and routes destruction and scene moves to the current
 * engine. The static calls return quietly when the object is not alive or no engine is current. An
 * object holds one reference to its block; clearing the block's pointer makes handles read null
 * while the object may still be in memory.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
std::atomic<int32_t> g_nextInstanceId{1};
}

Object::Object() : instanceId_(g_nextInstanceId++), handle_(new detail::HandleBlock) {
    handle_->object = this;
    handle_->refs = 1;
}

Object::Object(std::string name) : Object() { name_ = std::move(name); }

Object::Object(const Object& other) : Object() {
    name_ = other.name_;
    hideFlags_ = other.hideFlags_;
}

// The pointer is cleared before the release, because handles may keep the block alive after this
// object is freed.
Object::~Object() {
    handle_->object = nullptr;
    detail::Release(handle_);
}

void Object::MarkDestroyed() { handle_->object = nullptr; }

std::string Object::ToString() const { return name() + " (" + std::string(GetTypeName()) + ")"; }

void Object::Destroy(Object* obj, float delay) {
    if (!IsAlive(obj)) return;
    Engine* e = Engine::CurrentOrNull();
    if (e == nullptr) return;
    e->ScheduleDestroy(obj, delay);
}

void Object::DestroyImmediate(Object* obj) {
    if (!IsAlive(obj)) return;
    Engine* e = Engine::CurrentOrNull();
    if (e == nullptr) return;
    e->DestroyNow(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (!IsAlive(obj)) return;
    Engine* e = Engine::CurrentOrNull();
    if (e == nullptr) return;
    GameObject* go = dynamic_cast<GameObject*>(obj);
    // A component stands for its game object; templates and other objects are ignored.
    if (go == nullptr) {
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    }
    if (go == nullptr || go->isTemplate()) return;
    if (go->transform()->parent() != nullptr) {
        Debug::LogWarning(
            "DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.", go);
        return;
    }
    SceneManager::MoveGameObjectToScene(go, Scene(e->dontDestroyScene()->handle));
}

}  // namespace engine
