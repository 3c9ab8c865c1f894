#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// The bridge to Java classes and objects, as the phone plug-ins are reached. Headless, the Java side is a
// registry of fake classes by name (FakeJava.h) that tests and the platform stand-ins fill: a class has
// static methods and fields, instance methods and a constructor, each a function over a small set of
// values. Calls that Java would refuse (unknown class, method or field, wrong argument kinds) raise
// AndroidJavaException, as the real bridge raises the Java exception; a call through a Java null raises
// NullReferenceException. Main thread only, except AndroidJavaProxy::InvokeLater and JavaMainThread::Post.

class AndroidJavaObject;
class AndroidJavaProxy;
class FakeJavaClass;

namespace detail {
struct JavaInstance;
}

// A Java value: null, boolean, int, long, float, double, String, an object, a game-side proxy, int[] or
// long[].
using JavaValue =
    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, AndroidJavaObject,
                 std::shared_ptr<AndroidJavaProxy>, std::vector<int32_t>, std::vector<int64_t>>;

// A Java exception that reached the game: `javaClass` names it ("java.lang.NoSuchMethodError"), the
// message reads "<javaClass>: <detail>".
class AndroidJavaException : public std::runtime_error {
public:
    AndroidJavaException(std::string javaClass, const std::string& detail)
        : std::runtime_error(javaClass + ": " + detail), javaClass_(std::move(javaClass)) {}
    const std::string& javaClass() const { return javaClass_; }

private:
    std::string javaClass_;
};

// A Java object reference; empty for Java null. Copies share the one Java object.
class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    // `new className(args...)` through the fake class's constructor.
    template <class... Args>
    explicit AndroidJavaObject(std::string_view className, Args&&... args);

    bool IsNull() const { return instance_ == nullptr; }
    explicit operator bool() const { return instance_ != nullptr; }
    // The Java class name ("" for null).
    const std::string& className() const;

    // Instance methods; T is the Java return type (void, bool, int32_t, int64_t, float, double,
    // std::string, AndroidJavaObject, std::shared_ptr<AndroidJavaProxy>, std::vector<int32_t>,
    // std::vector<int64_t>, or JavaValue for whatever came back).
    template <class T = void, class... Args>
    T Call(std::string_view method, Args&&... args) const;
    // Static methods of the object's class.
    template <class T = void, class... Args>
    T CallStatic(std::string_view method, Args&&... args) const;
    template <class T>
    T Get(std::string_view field) const;
    template <class T>
    void Set(std::string_view field, T&& value) const;
    template <class T>
    T GetStatic(std::string_view field) const;
    template <class T>
    void SetStatic(std::string_view field, T&& value) const;

    // The untyped forms the templates go through.
    JavaValue CallValue(std::string_view method, std::vector<JavaValue> args) const;
    JavaValue CallStaticValue(std::string_view method, std::vector<JavaValue> args) const;
    JavaValue GetValue(std::string_view field) const;
    void SetValue(std::string_view field, JavaValue value) const;
    JavaValue GetStaticValue(std::string_view field) const;
    void SetStaticValue(std::string_view field, JavaValue value) const;

    // Same Java object.
    friend bool operator==(const AndroidJavaObject& a, const AndroidJavaObject& b) {
        return a.instance_ == b.instance_;
    }

    // -- used by the fake registry --
    explicit AndroidJavaObject(std::shared_ptr<detail::JavaInstance> instance)
        : instance_(std::move(instance)) {}
    const std::shared_ptr<detail::JavaInstance>& instance() const { return instance_; }

protected:
    static std::shared_ptr<detail::JavaInstance> Construct(std::string_view className,
                                                           std::vector<JavaValue> args);
    static std::shared_ptr<detail::JavaInstance> ClassObject(std::string_view className);
    const detail::JavaInstance& Checked() const;

    std::shared_ptr<detail::JavaInstance> instance_;
};

// A Java class by name; throws AndroidJavaException ("java.lang.ClassNotFoundException") when no such
// class is registered.
class AndroidJavaClass : public AndroidJavaObject {
public:
    explicit AndroidJavaClass(std::string_view className);
};

// The arguments of a call as the Java side receives them. Accessors check the kind and raise
// "java.lang.IllegalArgumentException" naming the method and argument when it does not fit; int widens
// to long, float and double, and float to double, as Java widens them.
class JavaArgs {
public:
    JavaArgs() = default;
    JavaArgs(std::string method, std::vector<JavaValue> values)
        : method_(std::move(method)), values_(std::move(values)) {}

    size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    const JavaValue& operator[](size_t i) const;
    const std::vector<JavaValue>& values() const { return values_; }
    const std::string& method() const { return method_; }

    bool Bool(size_t i) const;
    int32_t Int(size_t i) const;
    int64_t Long(size_t i) const;
    float Float(size_t i) const;
    double Double(size_t i) const;
    // null reads as the empty string, as it does on the game side.
    std::string String(size_t i) const;
    // null reads as an empty object.
    AndroidJavaObject Object(size_t i) const;
    std::shared_ptr<AndroidJavaProxy> Proxy(size_t i) const;
    std::vector<int32_t> IntArray(size_t i) const;
    std::vector<int64_t> LongArray(size_t i) const;

    // True when the arguments are exactly of these Java kinds in order ("long", "long[]", "int", ...):
    // how a fake tells its overloads apart. int counts as long where a long is asked for.
    bool Matches(std::initializer_list<std::string_view> kinds) const;
    // "(long[], int)": for error messages.
    std::string Signature() const;

private:
    [[noreturn]] void Mismatch(size_t i, std::string_view wanted) const;
    std::string method_;
    std::vector<JavaValue> values_;
};

// The Java name of a value's kind: "null", "boolean", "int", "long", "float", "double", "String", the
// object's class name, "proxy", "int[]", "long[]".
std::string JavaKindName(const JavaValue& value);

// A game-side implementation of a Java interface, handed to Java as a listener. Java calls it through
// Invoke on whatever thread it likes; a subclass overrides Invoke, or handlers are added by method name.
// Calls that come from another thread should go through InvokeLater, which runs them on the main thread
// at the start of the next frame.
class AndroidJavaProxy : public std::enable_shared_from_this<AndroidJavaProxy> {
public:
    using Handler = std::function<JavaValue(const JavaArgs&)>;

    explicit AndroidJavaProxy(std::string javaInterface);
    virtual ~AndroidJavaProxy() = default;
    AndroidJavaProxy(const AndroidJavaProxy&) = delete;
    AndroidJavaProxy& operator=(const AndroidJavaProxy&) = delete;

    const std::string& javaInterface() const { return javaInterface_; }

    // Answers a call of the interface: the handler added for the method, else
    // "java.lang.NoSuchMethodError" naming the interface and method.
    virtual JavaValue Invoke(const std::string& method, const JavaArgs& args);
    JavaValue Invoke(const std::string& method, std::vector<JavaValue> args) {
        return Invoke(method, JavaArgs(method, std::move(args)));
    }
    AndroidJavaProxy& On(std::string method, Handler handler);
    AndroidJavaProxy& On(std::string method, std::function<void(const JavaArgs&)> handler);

    // Thread-safe: queues the call for the main thread (result dropped, errors logged there).
    void InvokeLater(std::string method, std::vector<JavaValue> args);

private:
    std::string javaInterface_;
    std::map<std::string, Handler, std::less<>> handlers_;
};

namespace detail {

template <class T>
struct IsProxyPtr : std::false_type {};
template <class T>
struct IsProxyPtr<std::shared_ptr<T>> : std::is_base_of<AndroidJavaProxy, T> {};

// A C++ argument as a Java value: integers up to 32 bits are Java ints, wider ones longs.
template <class A>
JavaValue ToJava(A&& arg) {
    using T = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<T, JavaValue>) {
        return std::forward<A>(arg);
    } else if constexpr (std::is_same_v<T, std::nullptr_t> || std::is_same_v<T, std::monostate>) {
        return std::monostate{};
    } else if constexpr (std::is_same_v<T, bool>) {
        return arg;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        if constexpr (sizeof(T) <= 4)
            return static_cast<int32_t>(arg);
        else
            return static_cast<int64_t>(arg);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        return arg;
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(arg));
    } else if constexpr (std::is_base_of_v<AndroidJavaObject, T>) {
        return AndroidJavaObject(arg.instance());
    } else if constexpr (IsProxyPtr<T>::value) {
        return std::shared_ptr<AndroidJavaProxy>(std::forward<A>(arg));
    } else if constexpr (std::is_same_v<T, std::vector<int32_t>> || std::is_same_v<T, std::vector<int64_t>>) {
        return std::forward<A>(arg);
    } else {
        static_assert(!sizeof(T), "no Java form for this argument type");
    }
}

// A Java result as T; `where` names the call for the error message.
template <class T>
T FromJava(JavaValue value, std::string_view where);

[[noreturn]] void ThrowCast(const JavaValue& value, std::string_view wanted, std::string_view where);

template <class T>
T FromJava(JavaValue value, std::string_view where) {
    if constexpr (std::is_void_v<T>) {
        (void)value;
        (void)where;
    } else if constexpr (std::is_same_v<T, JavaValue>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (auto* v = std::get_if<bool>(&value)) return *v;
        ThrowCast(value, "boolean", where);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        if (auto* v = std::get_if<int32_t>(&value)) return *v;
        ThrowCast(value, "int", where);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        if (auto* v = std::get_if<int64_t>(&value)) return *v;
        if (auto* v = std::get_if<int32_t>(&value)) return *v;
        ThrowCast(value, "long", where);
    } else if constexpr (std::is_same_v<T, float>) {
        if (auto* v = std::get_if<float>(&value)) return *v;
        if (auto* v = std::get_if<int32_t>(&value)) return static_cast<float>(*v);
        ThrowCast(value, "float", where);
    } else if constexpr (std::is_same_v<T, double>) {
        if (auto* v = std::get_if<double>(&value)) return *v;
        if (auto* v = std::get_if<float>(&value)) return *v;
        if (auto* v = std::get_if<int32_t>(&value)) return *v;
        if (auto* v = std::get_if<int64_t>(&value)) return static_cast<double>(*v);
        ThrowCast(value, "double", where);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (std::holds_alternative<std::monostate>(value)) return std::string();
        if (auto* v = std::get_if<std::string>(&value)) return std::move(*v);
        ThrowCast(value, "String", where);
    } else if constexpr (std::is_same_v<T, AndroidJavaObject>) {
        if (std::holds_alternative<std::monostate>(value)) return AndroidJavaObject();
        if (auto* v = std::get_if<AndroidJavaObject>(&value)) return std::move(*v);
        ThrowCast(value, "Object", where);
    } else if constexpr (std::is_same_v<T, std::shared_ptr<AndroidJavaProxy>>) {
        if (std::holds_alternative<std::monostate>(value)) return nullptr;
        if (auto* v = std::get_if<std::shared_ptr<AndroidJavaProxy>>(&value)) return std::move(*v);
        ThrowCast(value, "proxy", where);
    } else if constexpr (std::is_same_v<T, std::vector<int32_t>> || std::is_same_v<T, std::vector<int64_t>>) {
        if (std::holds_alternative<std::monostate>(value)) return T();
        if (auto* v = std::get_if<T>(&value)) return std::move(*v);
        ThrowCast(value, std::is_same_v<T, std::vector<int32_t>> ? "int[]" : "long[]", where);
    } else {
        static_assert(!sizeof(T), "no C++ form for this Java result type");
    }
}

template <class... Args>
std::vector<JavaValue> JavaArgList(Args&&... args) {
    std::vector<JavaValue> out;
    out.reserve(sizeof...(Args));
    (out.push_back(ToJava(std::forward<Args>(args))), ...);
    return out;
}

std::string Where(const AndroidJavaObject& object, std::string_view member);

}  // namespace detail

template <class... Args>
AndroidJavaObject::AndroidJavaObject(std::string_view className, Args&&... args)
    : instance_(Construct(className, detail::JavaArgList(std::forward<Args>(args)...))) {}

template <class T, class... Args>
T AndroidJavaObject::Call(std::string_view method, Args&&... args) const {
    JavaValue r = CallValue(method, detail::JavaArgList(std::forward<Args>(args)...));
    return detail::FromJava<T>(std::move(r), detail::Where(*this, method));
}

template <class T, class... Args>
T AndroidJavaObject::CallStatic(std::string_view method, Args&&... args) const {
    JavaValue r = CallStaticValue(method, detail::JavaArgList(std::forward<Args>(args)...));
    return detail::FromJava<T>(std::move(r), detail::Where(*this, method));
}

template <class T>
T AndroidJavaObject::Get(std::string_view field) const {
    return detail::FromJava<T>(GetValue(field), detail::Where(*this, field));
}

template <class T>
void AndroidJavaObject::Set(std::string_view field, T&& value) const {
    SetValue(field, detail::ToJava(std::forward<T>(value)));
}

template <class T>
T AndroidJavaObject::GetStatic(std::string_view field) const {
    return detail::FromJava<T>(GetStaticValue(field), detail::Where(*this, field));
}

template <class T>
void AndroidJavaObject::SetStatic(std::string_view field, T&& value) const {
    SetStaticValue(field, detail::ToJava(std::forward<T>(value)));
}

}  // namespace engine
