#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/ContextObject.h"

// How the service locator learns what to inject. C++ has no attribute reflection, so a class that wants
// properties filled declares them in a table:
//
//   class LevelScreen : public ScreenBase {
//   public:
//       void SetStageConfig(std::shared_ptr<IStageConfig> c);
//       void SetActorModel(std::shared_ptr<IActorModel> m);
//       static void DeclareInjection(InjectionTable<LevelScreen>& t) {
//           t.Inject<IStageConfig>("StageConfig", &LevelScreen::SetStageConfig);               // by type
//           t.Inject<IActorModel>("ActorModel", &LevelScreen::SetActorModel, "ActorModel");  // by key
//           t.Base<ScreenBase>();
//       }
//   };
//
// The table stands for the attributes: an entry is a property marked Injectable (optionally with its key),
// its access stands for the property's visibility, Base names the base class whose table follows the own
// entries, and Constructor lists the public constructors when the class has no public default one.

enum class ReflectionExceptionType : int32_t {
    CANNOT_REFLECT_INTERFACE = 0,
    CANNOT_INJECT_INTO_NONPUBLIC_SETTER = 1,
    LISTENS_TO_MUST_HAVE_INJECTION = 2,
};

class ReflectionException : public std::runtime_error {
public:
    ReflectionException(const std::string& message, ReflectionExceptionType type)
        : std::runtime_error(message), type(type) {}
    ReflectionExceptionType type;
};

enum class MemberAccess { Public, Protected, Private };

namespace detail {
// Readable C++ names of types, for the messages that name a class.
std::string DemangledName(const std::type_info& type);
std::string DemangledName(const char* mangled);
std::string ShortTypeName(std::string_view fullName);
}  // namespace detail

// A property the locator can assign. The target is the object being resolved, as a pointer to the class
// whose plan holds the property.
struct PropertyInfo {
    std::string Name;
    std::string DeclaringType;
    std::function<void(void* target, const ContextObject& value)> SetValue;
};

struct ReflectedAttribute {
    std::type_index type = typeid(void);  // the property's declared type
    std::string name;                     // the Injectable key, empty for injection by type
    PropertyInfo propertyInfo;
};

struct ReflectedConstructor {
    std::vector<std::type_index> parameters;
    std::vector<std::string> parameterNames;  // one per parameter, empty where it has no Name
    bool construct = false;                   // marked as the preferred constructor
};

class IReflectedClass {
public:
    virtual ~IReflectedClass() = default;
    virtual void SetConstructor(ReflectedConstructor constructor) = 0;
    virtual void SetConstructorParameters(std::vector<std::type_index> parameters) = 0;
    virtual void SetConstructorParameterNames(std::vector<std::string> names) = 0;
    virtual const std::vector<ReflectedAttribute>& Setters() const = 0;
    virtual void SetSetters(std::vector<ReflectedAttribute> setters) = 0;
};

class ReflectedClass : public IReflectedClass {
public:
    void SetConstructor(ReflectedConstructor constructor) override { constructor_ = std::move(constructor); }
    void SetConstructorParameters(std::vector<std::type_index> parameters) override {
        constructorParameters_ = std::move(parameters);
    }
    void SetConstructorParameterNames(std::vector<std::string> names) override {
        constructorParameterNames_ = std::move(names);
    }
    const std::vector<ReflectedAttribute>& Setters() const override { return setters_; }
    void SetSetters(std::vector<ReflectedAttribute> setters) override { setters_ = std::move(setters); }

    const ReflectedConstructor& Constructor() const { return constructor_; }
    const std::vector<std::type_index>& ConstructorParameters() const { return constructorParameters_; }
    const std::vector<std::string>& ConstructorParameterNames() const { return constructorParameterNames_; }

private:
    ReflectedConstructor constructor_;
    std::vector<std::type_index> constructorParameters_;
    std::vector<std::string> constructorParameterNames_;
    std::vector<ReflectedAttribute> setters_;
};

template <class T>
class InjectionTable;

template <class T>
concept DeclaresInjection = requires(InjectionTable<T>& table) {
    T::DeclareInjection(table);
};

// The declarations of one class, gathered from its DeclareInjection (if any).
template <class T>
class InjectionTable {
public:
    struct Entry {
        std::type_index type = typeid(void);
        std::string key;
        std::string property;
        std::string declaringType;
        MemberAccess access = MemberAccess::Public;
        bool inherited = false;
        std::function<void(T*, const ContextObject&)> set;
    };

    // A property filled with the object registered under type P. `setter` is a member function taking a
    // std::shared_ptr<P> (by value or const reference) or a std::shared_ptr<P> data member.
    template <class P, class Setter>
    void Inject(std::string_view property, Setter setter, MemberAccess access = MemberAccess::Public) {
        Add<P>(property, {}, setter, access);
    }
    // A property filled with the object registered under `key`.
    template <class P, class Setter>
    void Inject(std::string_view property, Setter setter, std::string_view key,
                MemberAccess access = MemberAccess::Public) {
        Add<P>(property, key, setter, access);
    }

    // The base class's declarations, scanned after the own ones.
    template <class B>
    void Base() {
        static_assert(std::is_base_of_v<B, T>, "Base<B> names a base class of the declaring class");
        InjectionTable<B> table;
        table.Collect();
        for (auto& e : table.Ordered()) {
            Entry copy;
            copy.type = e.type;
            copy.key = e.key;
            copy.property = e.property;
            copy.declaringType = e.declaringType;
            copy.access = e.access;
            copy.inherited = true;
            copy.set = [set = e.set](T* target, const ContextObject& value) { set(target, value); };
            bases_.push_back(std::move(copy));
        }
    }

    // A public constructor with the given parameter types; `names` holds the Name of each parameter
    // (empty for none); `construct` marks the preferred one.
    template <class... Args>
    void Constructor(std::vector<std::string> names = {}, bool construct = false) {
        ReflectedConstructor c;
        c.parameters = {std::type_index(typeid(Args))...};
        names.resize(sizeof...(Args));
        c.parameterNames = std::move(names);
        c.construct = construct;
        constructors_.push_back(std::move(c));
    }

    // Runs the class's declaration once.
    void Collect() {
        if constexpr (DeclaresInjection<T>) T::DeclareInjection(*this);
    }
    // Own entries in declaration order, then the bases'.
    std::vector<Entry> Ordered() const {
        std::vector<Entry> out = own_;
        out.insert(out.end(), bases_.begin(), bases_.end());
        return out;
    }
    const std::vector<ReflectedConstructor>& Constructors() const { return constructors_; }

private:
    template <class P, class Setter>
    void Add(std::string_view property, std::string_view key, Setter setter, MemberAccess access) {
        Entry e;
        e.type = typeid(P);
        e.key = std::string(key);
        e.property = std::string(property);
        e.declaringType = ::detail::DemangledName(typeid(T));
        e.access = access;
        const std::string keyText(key);
        e.set = [setter, keyText, property = std::string(property)](T* target, const ContextObject& value) {
            if (!value.Is<P>())
                throw InvalidCastException("Unable to cast the object registered under '" + keyText +
                                           "' to the type of property " + property + " (" +
                                           ::detail::DemangledName(typeid(P)) + ").");
            std::shared_ptr<P> object = value.As<P>();
            if constexpr (std::is_member_object_pointer_v<Setter>) {
                target->*setter = std::move(object);
            } else {
                (target->*setter)(std::move(object));
            }
        };
        own_.push_back(std::move(e));
    }

    std::vector<Entry> own_;
    std::vector<Entry> bases_;
    std::vector<ReflectedConstructor> constructors_;
};

// The class handed to the mapper: the stand-in for a reflected type.
struct ReflectedType {
    std::type_index type = typeid(void);
    std::string fullName;
    std::function<std::shared_ptr<IReflectedClass>()> build;

    template <class T>
    static ReflectedType Of();
};

class IReflectionMapper {
public:
    virtual ~IReflectionMapper() = default;
    virtual std::shared_ptr<IReflectedClass> Get(const ReflectedType& type) = 0;
};

// Builds the plan of a class on its first request and keeps it for the life of the process; a class whose
// plan fails is not cached, so each later request fails the same way.
class ReflectionMapper : public IReflectionMapper {
public:
    std::shared_ptr<IReflectedClass> Get(const ReflectedType& type) override;
    // How many plans were built (each class once).
    int32_t BuildCount() const { return buildCount_; }

    template <class T>
    static std::shared_ptr<IReflectedClass> Build();

private:
    std::unordered_map<std::type_index, std::shared_ptr<IReflectedClass>> mapDict;
    int32_t buildCount_ = 0;
};

namespace detail {
[[noreturn]] void ThrowNoConstructor(const std::string& fullName);
[[noreturn]] void ThrowNonPublicSetter(const std::string& fullName, const std::string& property);
}  // namespace detail

template <class T>
std::shared_ptr<IReflectedClass> ReflectionMapper::Build() {
    InjectionTable<T> table;
    table.Collect();
    const std::string fullName = ::detail::DemangledName(typeid(T));

    // 1-2. The preferred constructor: the only one, else the first marked, else the fewest parameters.
    std::vector<ReflectedConstructor> constructors = table.Constructors();
    if (constructors.empty()) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            constructors.emplace_back();
    }
    if (constructors.empty()) ::detail::ThrowNoConstructor(fullName);
    const ReflectedConstructor* chosen = &constructors.front();
    if (constructors.size() > 1) {
        const ReflectedConstructor* marked = nullptr;
        for (const auto& c : constructors)
            if (c.construct) {
                marked = &c;
                break;
            }
        if (marked != nullptr) {
            chosen = marked;
        } else {
            for (const auto& c : constructors)
                if (c.parameters.size() < chosen->parameters.size()) chosen = &c;
        }
    }

    // 3. Non-public injectables: the class's own of any access and its bases' protected ones (a base's
    // private members are not visible to the class).
    const auto entries = table.Ordered();
    for (const auto& e : entries) {
        const bool seen = !e.inherited || e.access == MemberAccess::Protected;
        if (e.access != MemberAccess::Public && seen) ::detail::ThrowNonPublicSetter(fullName, e.property);
    }

    // 4-5. Public injectables by name; a property redeclared in a derived class is met first and wins.
    std::vector<ReflectedAttribute> setters;
    std::unordered_map<std::string, size_t> byName;
    for (const auto& e : entries) {
        if (e.access != MemberAccess::Public) continue;
        if (byName.contains(e.property)) continue;
        ReflectedAttribute a;
        a.type = e.type;
        a.name = e.key;
        a.propertyInfo.Name = e.property;
        a.propertyInfo.DeclaringType = e.declaringType;
        a.propertyInfo.SetValue = [set = e.set](void* target, const ContextObject& value) {
            set(static_cast<T*>(target), value);
        };
        byName.emplace(e.property, setters.size());
        setters.push_back(std::move(a));
    }

    auto plan = std::make_shared<ReflectedClass>();
    plan->SetConstructorParameters(chosen->parameters);
    plan->SetConstructorParameterNames(chosen->parameterNames);
    plan->SetConstructor(*chosen);
    plan->SetSetters(std::move(setters));
    return plan;
}

template <class T>
ReflectedType ReflectedType::Of() {
    ReflectedType t;
    t.type = typeid(T);
    t.fullName = ::detail::DemangledName(typeid(T));
    t.build = [] { return ReflectionMapper::Build<T>(); };
    return t;
}
