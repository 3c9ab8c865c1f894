#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class Delegate;

namespace detail {

template <class M>
struct MemberClass;
template <class C, class F>
struct MemberClass<F C::*> {
    using type = C;
};

// One distinct address per type: the identity of a bound method or of a lambda expression. A variable,
// unlike a function, cannot be folded together with another by the linker.
template <class T>
struct DelegateKey {
    static constexpr char id = 0;
};

template <auto Method>
struct MethodTag {};

template <class T>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};

}  // namespace detail

// A callable that compares equal by what it calls, so a listener can be removed by (object, method) the way
// C# removes a delegate:
//   - Bind<&T::Method>(obj): equal for the same object and the same method;
//   - a free function pointer: equal for the same function;
//   - FromLambda(owner, lambda): equal for the same owner and the same lambda expression (its type);
//   - any other callable: equal only to copies of itself.
// Copies share the stored callable, so copying is cheap and a mutable lambda keeps one state for all copies.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using FunctionPointer = R (*)(Args...);

    Delegate() = default;
    Delegate(std::nullptr_t) {}

    Delegate(FunctionPointer function) {
        if (function == nullptr) return;
        kind_ = Kind::Function;
        function_ = function;
        invoke_ = &InvokeFunction;
    }

    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> &&
             !std::is_same_v<std::decay_t<F>, FunctionPointer> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) Delegate(F&& callable) {
        Store(std::forward<F>(callable));
        if (invoke_ != nullptr) kind_ = Kind::Callable;
    }

    // obj->Method(args...). Const methods bind to const objects too.
    template <auto Method, class T>
    static Delegate Bind(T* object) {
        static_assert(std::is_member_function_pointer_v<decltype(Method)>, "Bind takes a member function");
        using C = typename detail::MemberClass<decltype(Method)>::type;
        static_assert(std::is_base_of_v<C, std::remove_cv_t<T>>, "the object does not have this method");
        static_assert(std::is_invocable_r_v<R, decltype(Method), T*, Args...>,
                      "the method cannot be called on this object with these arguments");
        if (object == nullptr)
            throw std::invalid_argument("Delegate to an instance method cannot have null 'this'.");
        Delegate d;
        d.kind_ = Kind::Method;
        d.target_ = static_cast<const C*>(object);
        d.key_ = &detail::DelegateKey<detail::MethodTag<Method>>::id;
        d.invoke_ = &InvokeMethod<Method, C>;
        return d;
    }

    // A lambda that can be removed again by its owner: the same owner and the same lambda expression give
    // equal delegates even when created anew each time.
    template <class F>
    requires std::is_invocable_r_v < R, std::decay_t<F>
    &, Args... > static Delegate FromLambda(const void* owner, F&& lambda) {
        Delegate d;
        d.Store(std::forward<F>(lambda));
        if (d.invoke_ == nullptr) return d;
        d.kind_ = Kind::Owned;
        d.target_ = owner;
        d.key_ = &detail::DelegateKey<std::decay_t<F>>::id;
        return d;
    }

    explicit operator bool() const { return invoke_ != nullptr; }

    R operator()(Args... args) const {
        if (invoke_ == nullptr) throw std::bad_function_call();
        return invoke_(*this, std::forward<Args>(args)...);
    }

    // The bound object or the owner; nullptr for functions and plain callables.
    const void* Target() const { return kind_ == Kind::Method || kind_ == Kind::Owned ? target_ : nullptr; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a.kind_ != b.kind_) return false;
        switch (a.kind_) {
            case Kind::Empty:
                return true;
            case Kind::Function:
                return a.function_ == b.function_;
            case Kind::Method:
            case Kind::Owned:
                return a.target_ == b.target_ && a.key_ == b.key_;
            case Kind::Callable:
                return a.callable_ == b.callable_;
        }
        return false;
    }

private:
    enum class Kind : uint8_t { Empty, Method, Function, Owned, Callable };
    using Invoker = R (*)(const Delegate&, Args...);

    template <class F>
    void Store(F&& callable) {
        using Stored = std::decay_t<F>;
        if constexpr (detail::IsStdFunction<Stored>::value || std::is_pointer_v<Stored>) {
            // An empty std::function (or a null pointer of another type) makes an empty delegate.
            if (!callable) return;
        }
        auto stored = std::make_shared<Stored>(std::forward<F>(callable));
        callable_ = stored.get();
        storage_ = std::move(stored);
        invoke_ = &InvokeCallable<Stored>;
    }

    static R InvokeFunction(const Delegate& d, Args... args) {
        return d.function_(std::forward<Args>(args)...);
    }

    template <auto Method, class C>
    static R InvokeMethod(const Delegate& d, Args... args) {
        // Bind checked that a non-const method was bound to a non-const object.
        C* object = static_cast<C*>(const_cast<void*>(d.target_));
        if constexpr (std::is_void_v<R>) {
            std::invoke(Method, object, std::forward<Args>(args)...);
        } else {
            return std::invoke(Method, object, std::forward<Args>(args)...);
        }
    }

    template <class F>
    static R InvokeCallable(const Delegate& d, Args... args) {
        F& callable = *static_cast<F*>(d.callable_);
        if constexpr (std::is_void_v<R>) {
            std::invoke(callable, std::forward<Args>(args)...);
        } else {
            return std::invoke(callable, std::forward<Args>(args)...);
        }
    }

    Kind kind_ = Kind::Empty;
    Invoker invoke_ = nullptr;
    const void* target_ = nullptr;  // bound object or owner
    const void* key_ = nullptr;     // method or lambda type identity
    FunctionPointer function_ = nullptr;
    void* callable_ = nullptr;  // points into storage_
    std::shared_ptr<void> storage_;
};

}  // namespace engine
