#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

// The platform's invalid-cast error: an object handed out under a type it is not.
class InvalidCastException : public std::runtime_error {
public:
    explicit InvalidCastException(const std::string& message) : std::runtime_error(message) {}
};

// One object held by the service locator: shared ownership plus the type it was registered as. The locator
// never creates what it hands out and never looks behind the registered type, so an object is answered
// only under exactly that type (an object registered under an interface is asked for by the interface).
// A registered null keeps its type and is handed out like any other value.
class ContextObject {
public:
    ContextObject() = default;
    template <class T>
    ContextObject(std::shared_ptr<T> object) : object_(std::move(object)), type_(typeid(T)) {}

    // The object as a T, or null when it was registered under another type.
    template <class T>
    std::shared_ptr<T> As() const {
        if (type_ != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(object_);
    }
    // Whether As<T>() reaches the object (a registered null of type T counts).
    template <class T>
    bool Is() const {
        return type_ == std::type_index(typeid(T));
    }

    const std::shared_ptr<void>& get() const { return object_; }
    std::type_index type() const { return type_; }
    bool IsNull() const { return object_ == nullptr; }

private:
    std::shared_ptr<void> object_;
    std::type_index type_ = typeid(void);
};
