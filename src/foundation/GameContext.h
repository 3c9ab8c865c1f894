#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/OrderedMap.h"
#include "foundation/ContextObject.h"
#include "foundation/ReflectionMapper.h"

// The registry behind the service locator: a keyed table and a typed table. The first object registered
// under a type or key stays; a later registration under it is refused with a warning naming both objects,
// and a deliberate change of the held object is the explicit Replace. Retrieve of what was never
// registered raises engine::KeyNotFoundException; TryRetrieve answers null instead. Main thread only.
template <class TKey>
class GameContextImplBase {
public:
    virtual ~GameContextImplBase() = default;

    template <class T>
    void Register(std::shared_ptr<T> obj) {
        const std::type_index type(typeid(T));
        ContextObject object(std::move(obj));
        const auto [held, added] = typeObjectValuePair.try_emplace(type, object);
        if (!added)
            WarnRefused("type " + ::detail::DemangledName(type.name()), held->second, object,
                        aheadTypes_.contains(type));
    }
    // Registers ahead of the components that register themselves under T later (a host's stand-in put in
    // place before the boot): their refused registration is then expected, and logged at debug only.
    template <class T>
    void RegisterAhead(std::shared_ptr<T> obj) {
        aheadTypes_.insert(std::type_index(typeid(T)));
        Register<T>(std::move(obj));
    }
    template <class T>
    void Register(const TKey& key, std::shared_ptr<T> obj) {
        Register(key, ContextObject(std::move(obj)));
    }
    void Register(const TKey& key, ContextObject obj) {
        const auto [held, added] = keyObjectValuePair.try_emplace(key, obj);
        if (!added) WarnRefused("key '" + KeyText(key) + "'", held->second, obj);
    }

    // Puts the object in place of whatever the type or key holds (or adds it): for the one who means to
    // swap the held object, as a test installing its double before the boot.
    template <class T>
    void Replace(std::shared_ptr<T> obj) {
        typeObjectValuePair.insert_or_assign(std::type_index(typeid(T)), ContextObject(std::move(obj)));
    }
    template <class T>
    void Replace(const TKey& key, std::shared_ptr<T> obj) {
        keyObjectValuePair.insert_or_assign(key, ContextObject(std::move(obj)));
    }
    void Replace(const TKey& key, ContextObject obj) {
        keyObjectValuePair.insert_or_assign(key, std::move(obj));
    }

    // The object as a T: null when the object under the key was registered as another type.
    template <class T>
    std::shared_ptr<T> Retrieve() const {
        return Retrieve(std::type_index(typeid(T))).template As<T>();
    }
    template <class T>
    std::shared_ptr<T> Retrieve(const TKey& key) const {
        return Retrieve(key).template As<T>();
    }
    ContextObject Retrieve(const TKey& key) const {
        auto it = keyObjectValuePair.find(key);
        if (it == keyObjectValuePair.end()) throw engine::KeyNotFoundException(NotFound(KeyText(key)));
        return it->second;
    }
    ContextObject Retrieve(std::type_index type) const {
        auto it = typeObjectValuePair.find(type);
        if (it == typeObjectValuePair.end())
            throw engine::KeyNotFoundException(NotFound(::detail::DemangledName(type.name())));
        return it->second;
    }

    // Retrieve without the error: null when nothing is registered (or the object is not a T), for callers
    // that skip their work until a collaborator has registered.
    template <class T>
    std::shared_ptr<T> TryRetrieve() const {
        auto it = typeObjectValuePair.find(std::type_index(typeid(T)));
        return it == typeObjectValuePair.end() ? nullptr : it->second.template As<T>();
    }
    template <class T>
    std::shared_ptr<T> TryRetrieve(const TKey& key) const {
        auto it = keyObjectValuePair.find(key);
        return it == keyObjectValuePair.end() ? nullptr : it->second.template As<T>();
    }

    bool Contains(const TKey& key) const { return keyObjectValuePair.contains(key); }
    template <class T>
    bool Contains() const {
        return typeObjectValuePair.contains(std::type_index(typeid(T)));
    }

    template <class T>
    void Unregister() {
        typeObjectValuePair.erase(std::type_index(typeid(T)));
        aheadTypes_.erase(std::type_index(typeid(T)));
    }
    void Unregister(const TKey& key) { keyObjectValuePair.erase(key); }
    // Removes T's entry only while it holds `obj`: an object that goes away takes its own registration and
    // leaves one that was put in its place. (T is named, never deduced, so a key is not taken for it.)
    template <class T>
    void Unregister(const std::type_identity_t<T>* obj) {
        auto it = typeObjectValuePair.find(std::type_index(typeid(T)));
        if (it != typeObjectValuePair.end() && it->second.template As<T>().get() == obj)
            typeObjectValuePair.erase(it);
    }

    // Fills the injectable properties that T's table declares, in plan order. A missing entry raises the
    // key-not-found error at that property: the ones before it stay assigned, the later ones untouched.
    // The plan is that of the static type T (a constructor resolving `this` resolves its own class).
    template <class T>
    void Resolve(T* target) {
        if (target == nullptr) return;
        std::shared_ptr<IReflectedClass> plan = reflectionMapper->Get(ReflectedType::Of<T>());
        for (const ReflectedAttribute& setter : plan->Setters()) {
            const ContextObject& value =
                setter.name.empty() ? Retrieve(setter.type) : RetrieveByName(setter.name);
            setter.propertyInfo.SetValue(static_cast<void*>(target), value);
        }
    }

    IReflectionMapper& ReflectionMapperInstance() { return *reflectionMapper; }

protected:
    engine::OrderedMap<TKey, ContextObject> keyObjectValuePair;
    std::unordered_map<std::type_index, ContextObject> typeObjectValuePair;
    std::unique_ptr<IReflectionMapper> reflectionMapper = std::make_unique<ReflectionMapper>();
    // The types registered ahead of their components' own registration.
    std::unordered_set<std::type_index> aheadTypes_;

private:
    static void WarnRefused(const std::string& slot, const ContextObject& held, const ContextObject& refused,
                            bool expected = false) {
        engine::Debug::Write(expected ? engine::LogType::Debug : engine::LogType::Warning,
                             "[GameContext] A second registration under " + slot + " is refused: it holds " +
                                 ObjectText(held) + ", refused " + ObjectText(refused));
    }
    static std::string ObjectText(const ContextObject& object) {
        return object.IsNull() ? "null (" + ::detail::DemangledName(object.objectClass()) + ")"
                               : ::detail::DemangledName(object.objectClass());
    }
    ContextObject RetrieveByName(const std::string& name) const {
        if constexpr (std::is_constructible_v<TKey, const std::string&>) {
            return Retrieve(TKey(name));
        } else {
            throw InvalidCastException("Injection key '" + name + "' does not fit the registry's key type.");
        }
    }
    static std::string NotFound(const std::string& key) {
        return "The given key '" + key + "' was not present in the dictionary.";
    }
    static std::string KeyText(const TKey& key) {
        if constexpr (std::is_convertible_v<const TKey&, std::string>) {
            return std::string(key);
        } else {
            return std::to_string(key);
        }
    }
};

// The concrete registry, keyed by strings.
class GameContextImpl : public GameContextImplBase<std::string> {};

// The process-wide service locator: everything forwards to Main(), made on first access.
class GameContext {
public:
    static GameContextImpl& Main();

    template <class T>
    static void Register(std::shared_ptr<T> obj) {
        Main().Register<T>(std::move(obj));
    }
    template <class T>
    static void Register(const std::string& key, std::shared_ptr<T> obj) {
        Main().Register<T>(key, std::move(obj));
    }
    static void Register(const std::string& key, ContextObject obj) { Main().Register(key, std::move(obj)); }
    template <class T>
    static void RegisterAhead(std::shared_ptr<T> obj) {
        Main().RegisterAhead<T>(std::move(obj));
    }

    template <class T>
    static void Replace(std::shared_ptr<T> obj) {
        Main().Replace<T>(std::move(obj));
    }
    template <class T>
    static void Replace(const std::string& key, std::shared_ptr<T> obj) {
        Main().Replace<T>(key, std::move(obj));
    }
    static void Replace(const std::string& key, ContextObject obj) { Main().Replace(key, std::move(obj)); }

    template <class T>
    static std::shared_ptr<T> Retrieve() {
        return Main().Retrieve<T>();
    }
    template <class T>
    static std::shared_ptr<T> Retrieve(const std::string& key) {
        return Main().Retrieve<T>(key);
    }
    static ContextObject Retrieve(const std::string& key) { return Main().Retrieve(key); }
    static ContextObject Retrieve(std::type_index type) { return Main().Retrieve(type); }

    template <class T>
    static std::shared_ptr<T> TryRetrieve() {
        return Main().TryRetrieve<T>();
    }
    template <class T>
    static std::shared_ptr<T> TryRetrieve(const std::string& key) {
        return Main().TryRetrieve<T>(key);
    }

    template <class T>
    static void Unregister() {
        Main().Unregister<T>();
    }
    static void Unregister(const std::string& key) { Main().Unregister(key); }
    template <class T>
    static void Unregister(const std::type_identity_t<T>* obj) {
        Main().Unregister<T>(obj);
    }

    // A handle the registry holds without owning the object: for an object the scene owns, which takes its
    // registration away when it goes (Unregister<T>(this) in its OnDestroy).
    template <class T>
    static std::shared_ptr<T> Unowned(T* object) {
        return std::shared_ptr<T>(std::shared_ptr<void>(), object);
    }

    template <class T>
    static void Resolve(T* target) {
        Main().Resolve(target);
    }
};
