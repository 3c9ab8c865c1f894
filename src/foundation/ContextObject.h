#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

// The platform's invalid-cast error: an object handed out under a type it is not.
class InvalidCastException : public std::runtime_error {
public:
    explicit InvalidCastException(const std::string& message) : std::runtime_error(message) {}
};

// One object held by the service locator: shared ownership plus the type it was registered as. The locator
// never creates what it hands out. An object is answered under the type it was registered as and under
// every public, unambiguous base of that type (a model registered as its class is answered under the
// interfaces it implements); any other type answers null. A registered null keeps its type and is handed
// out like any other value.
class ContextObject {
public:
    ContextObject() = default;
    template <class T>
    ContextObject(std::shared_ptr<T> object)
        : object_(object),
          type_(typeid(T)),
          class_(&ClassOf(object.get())),
          throwAs_(&ThrowAs<std::remove_cv_t<T>>) {}

    // The object as a T, or null when it is not one.
    template <class U>
    std::shared_ptr<U> As() const {
        if (type_ == std::type_index(typeid(U))) return std::static_pointer_cast<U>(object_);
        U* base = nullptr;
        if (object_ != nullptr && Catches<U>(base)) return std::shared_ptr<U>(object_, base);
        return nullptr;
    }
    // Whether As<T>() reaches the object (a registered null of a type that is a T counts).
    template <class U>
    bool Is() const {
        U* ignored = nullptr;
        return type_ == std::type_index(typeid(U)) || Catches<U>(ignored);
    }

    const std::shared_ptr<void>& get() const { return object_; }
    std::type_index type() const { return type_; }
    bool IsNull() const { return object_ == nullptr; }
    // The object's own class where it has one (the class behind an interface), else the registered type:
    // what a log line names the object by.
    const std::type_info& objectClass() const { return *class_; }

private:
    template <class T>
    static const std::type_info& ClassOf(T* object) {
        if constexpr (std::is_polymorphic_v<T>) {
            if (object != nullptr) return typeid(*object);
        }
        return typeid(T);
    }
    // Throwing the registered type's pointer and catching a U* lets the language find the base-class
    // conversion (with its pointer adjustment) without the locator knowing the class hierarchy. Only
    // lookups under another type than the registered one take this path; they are rare (start-up wiring).
    template <class T>
    static void ThrowAs(void* p) {
        throw static_cast<T*>(p);
    }
    // Whether the registered type converts to U*; `base` gets the converted pointer.
    template <class U>
    bool Catches(U*& base) const {
        if (throwAs_ == nullptr) return false;
        try {
            throwAs_(object_.get());
        } catch (std::remove_cv_t<U>* converted) {
            base = converted;
            return true;
        } catch (...) {
        }
        return false;
    }

    std::shared_ptr<void> object_;
    std::type_index type_ = typeid(void);
    const std::type_info* class_ = &typeid(void);
    void (*throwAs_)(void*) = nullptr;
};
