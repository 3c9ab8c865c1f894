/*
 * Connects components to their game object and to the engine's routine scheduler. Name, tag and
 * message calls are forwarded to the owning object, with a neutral result when there is none.
 * Behaviour turns changes of its enabled flag into paired OnEnable and OnDisable calls.
 * MonoBehaviour hands coroutines and delayed invokes to the same scheduler under two different
 * owner keys, so either group can be stopped without the other.
 */
#include "engine/core/Component.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
// name() and tag() return references, so the fallback has to outlive the call.
const std::string kEmpty;
}

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ != nullptr ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const { return gameObject_ != nullptr ? gameObject_->name() : kEmpty; }

void Component::SetName(std::string name) {
    if (gameObject_ != nullptr) gameObject_->SetName(std::move(name));
}

const std::string& Component::tag() const { return gameObject_ != nullptr ? gameObject_->tag() : kEmpty; }

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_ != nullptr && gameObject_->CompareTag(tag);
}

void Component::SendMessage(std::string_view method, const std::any& arg, bool requireReceiver) const {
    if (gameObject_ != nullptr) gameObject_->SendMessage(method, arg, requireReceiver);
}

std::unique_ptr<Component> Component::CloneComponent() const {
    Debug::LogError("Component '" + std::string(GetTypeName()) + "' on '" + name() +
                    "' cannot be copied: its class does not declare ENGINE_COMPONENT.");
    return nullptr;
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The new flag is already stored, but callbacks are held back while the component is detached,
    // being destroyed or inactive in the hierarchy.
    if (gameObject_ == nullptr || IsDestroyed() || destroying_) return;
    if (!gameObject_->activeInHierarchy()) return;
    Engine* e = Engine::CurrentOrNull();
    if (value) {
        if (!enableCalled_) {
            // Set before the callback, so an OnEnable that disables its own component still gets
            // the matching OnDisable from the nested call.
            enableCalled_ = true;
            try {
                OnEnable();
            } catch (const std::exception& ex) {
                Debug::LogException(ex, this);
            }
            // Runs even if OnEnable threw, since the exception is caught and logged above.
            if (auto* mb = dynamic_cast<MonoBehaviour*>(this);
                mb != nullptr && !mb->started() && e != nullptr)
                e->ScheduleStart(mb);
        }
    } else if (enableCalled_) {
        enableCalled_ = false;
        try {
            OnDisable();
        } catch (const std::exception& ex) {
            Debug::LogException(ex, this);
        }
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy() && !IsDestroyed();
}

MonoBehaviour::MonoBehaviour() = default;
MonoBehaviour::~MonoBehaviour() = default;

Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
    Engine* e = Engine::CurrentOrNull();
    if (e == nullptr || IsDestroyed()) return {};
    // Only the object's active state counts here, so a disabled component on an active object can
    // still start routines.
    if (gameObject_ == nullptr || !gameObject_->activeInHierarchy()) {
        Debug::LogError(
            "Coroutine couldn't be started because the the game object '" + name() + "' is inactive!", this);
        return {};
    }
    return e->routines().Start(std::move(routine), this, name() + " (" + std::string(GetTypeName()) + ")");
}

void MonoBehaviour::StopCoroutine(const Coroutine& routine) {
    Engine* e = Engine::CurrentOrNull();
    if (e == nullptr || !routine.IsValid()) return;
    // A handle started by another component is ignored.
    if (routine.Task()->owner != this) return;
    e->routines().Stop(routine);
}

void MonoBehaviour::StopAllCoroutines() {
    Engine* e = Engine::CurrentOrNull();
    if (e != nullptr) e->routines().StopAll(this);
}

namespace {
// The method name is taken by value, so it lives in the coroutine frame and is still valid after
// the delay, when Invoke has long returned.
Routine InvokeLater(MonoBehaviour* self, std::string method, float delay) {
    co_yield WaitForSeconds{delay};
    if (!self->ReceiveMessage(method, {}))
        Debug::LogError("Trying to Invoke method: " + std::string(self->GetTypeName()) + "." + method +
                        " couldn't be called.");
}
}  // namespace

void MonoBehaviour::Invoke(std::string methodName, float delay) {
    Engine* e = Engine::CurrentOrNull();
    if (e == nullptr) return;
    // Invokes keep running on a disabled component and survive StopAllCoroutines, but die with the object.
    e->routines().Start(InvokeLater(this, std::move(methodName), delay), InvokeOwner(this), name());
}

void MonoBehaviour::CancelInvoke() {
    Engine* e = Engine::CurrentOrNull();
    if (e != nullptr) e->routines().StopAll(InvokeOwner(this));
}

const void* MonoBehaviour::InvokeOwner(const MonoBehaviour* mb) {
    // One byte past the component's address gives a key that differs from the component pointer
    // itself, so StopAllCoroutines leaves invokes running and CancelInvoke leaves coroutines
    // running. It serves as an identity and does not point to a usable object.
    return reinterpret_cast<const char*>(mb) + 1;
}

}  // namespace engine
