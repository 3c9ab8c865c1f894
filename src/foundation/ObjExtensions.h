/*
 * Sorts types at compile time into sequences, maps, optionals, shared pointers, engine handles and
 * described records, and builds the helper class on top of that. The IsNull overloads give one
 * null test for raw pointers, shared pointers and handles, and IsNotNull and the dump's
 * empty-field check rely on them. ToStringEx picks a branch by type and calls itself for nested
 * values until PlainText can finish the job. Types that fit no branch stop the build instead of
 * printing something meaningless.
 */
#pragma once

#include <array>
#include <boost/describe/enum_to_string.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/text/Number.h"
#include "foundation/QuarnHelper.h"

namespace engine {
// Pointers in the signatures below need no more than these declarations; the source file includes
// the full headers to use the members.
class Animation;
class Selectable;
}  // namespace engine

namespace objext_detail {

// Matches the exact container type only. A std::deque or std::set is not listed, so ToStringEx
// does not compile for one. A const-qualified type would not match either, but ToStringEx deduces
// T from const T&, which strips the const.
template <class T>
struct IsSequence : std::false_type {};
template <class T, class A>
struct IsSequence<std::vector<T, A>> : std::true_type {};
template <class T, size_t N>
struct IsSequence<std::array<T, N>> : std::true_type {};
template <class T, size_t N>
struct IsSequence<std::span<T, N>> : std::true_type {};

template <class T>
struct IsMapping : std::false_type {};
template <class K, class V, class C, class A>
struct IsMapping<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMapping<std::unordered_map<K, V, H, E, A>> : std::true_type {};
template <class K, class V, class H, class E>
struct IsMapping<engine::OrderedMap<K, V, H, E>> : std::true_type {};

// Optionals, shared pointers and engine handles have separate traits because the dump treats them
// differently: the first two are opened and their content dumped, while a handle prints its
// object's own ToString.
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<engine::Ptr<T>> : std::true_type {};

std::string VectorText(std::span<const float> components);

// Stage rows expose their level mode and number either as fields or as accessors.
template <class Row>
int32_t LevelMode(const Row& row) {
    // The requires expression asks whether the call compiles, so the choice is made per row type
    // at compile time. The cast lets the accessor or field be an enum as well as an integer.
    if constexpr (requires { row.levelMode(); })
        return static_cast<int32_t>(row.levelMode());
    else
        return static_cast<int32_t>(row.levelMode);
}
template <class Row>
int32_t LevelNumber(const Row& row) {
    if constexpr (requires { row.levelNumber(); })
        return static_cast<int32_t>(row.levelNumber());
    else
        return static_cast<int32_t>(row.levelNumber);
}
// Lets the row filter treat lists of values and lists of pointers alike. A pointer, shared pointer
// or handle must not be empty here, since it is dereferenced unchecked. The result refers to the
// argument or its target and must not outlive it.
template <class E>
const auto& Deref(const E& e) {
    if constexpr (std::is_pointer_v<E> || IsShared<E>::value || IsHandle<E>::value)
        return *e;
    else
        return e;
}

}  // namespace objext_detail

// Extension operations over engine objects, hierarchies, animations and values, shared across the game.
class ObjExtensions {
public:
    // True for an empty reference and for a destroyed engine object; a plain object is never null.
    static bool IsNull(const engine::Object* obj) { return obj == nullptr || obj->IsDestroyed(); }
    template <class T>
    static bool IsNull(const engine::Ptr<T>& obj) {
        return obj.get() == nullptr;
    }
    template <class T>
    static bool IsNull(const std::shared_ptr<T>& obj) {
        // A shared pointer can still hold an engine object that has been destroyed, so such types
        // go through the overload that also asks IsDestroyed.
        if constexpr (std::is_base_of_v<engine::Object, T>)
            return IsNull(static_cast<const engine::Object*>(obj.get()));
        else
            return obj == nullptr;
    }
    // The constraint keeps engine types out. Without it, a pointer to a derived engine class would
    // match this template better than the const engine::Object* overload, and the test for
    // destroyed objects would be skipped.
    template <class T>
    requires(!std::is_base_of_v<engine::Object, T>) static bool IsNull(const T* obj) {
        return obj == nullptr;
    }
    template <class T>
    static bool IsNotNull(const T& obj) {
        return !IsNull(obj);
    }

    // True when the array exists and has an element.
    template <class C>
    static bool HasElements(const C* array) {
        return array != nullptr && !array->empty();
    }
    template <class C>
    static bool HasElements(const C& array) {
        // For an optional, has_value is tested before the content is touched; an empty optional
        // and an optional holding an empty list both give false.
        if constexpr (objext_detail::IsOptional<C>::value)
            return array.has_value() && !array->empty();
        else
            return !array.empty();
    }

    static engine::Transform* FindAChild(const engine::Transform* transform, std::string_view name);
    template <class T>
    static T* FindAChild(const engine::Transform* transform, std::string_view name) {
        // Has to come first, because the next line already calls gameObject() on the transform.
        if (!engine::IsAlive(transform)) return nullptr;
        return Veltrane::QuarnHelper::GetTheChildComponent<T>(transform->gameObject(), name);
    }
    // The descendant's component whose registered type name (or a base's) is `componentType`.
    static engine::Component* FindAChildByType(const engine::Transform* transform, std::string_view name,
                                               std::string_view componentType);

    // The stage rows of a level mode with a level number above 0, in their order.
    template <class Range>
    static auto GetStageTemplatesByMode(const Range& templates, int32_t levelMode) {
        using Element = std::remove_cvref_t<decltype(*std::begin(templates))>;
        std::vector<Element> out;
        for (const auto& row : templates) {
            const auto& conf = objext_detail::Deref(row);
            // For mode 2, the rows (mode 2, number 0), (mode 2, number 3) and (mode 1, number 4)
            // leave only the second. The element itself is copied, so with a list of pointers the
            // result shares its rows with the source.
            if (objext_detail::LevelMode(conf) == levelMode && objext_detail::LevelNumber(conf) > 0)
                out.push_back(row);
        }
        return out;
    }

    // Destroys every child's object, from the last child to the first.
    static void DestroyAllChildren(engine::Transform* transform);
    // Every state of the legacy animation shows its end (SetToEndSimple) or start pose.
    static void SetToEndSimple(engine::Animation* animation);
    static void SetToBeginSimple(engine::Animation* animation);
    // Takes the same path as SetToBeginSimple: ShowPose with time 0, which already calls Play on
    // each state.
    static void Replay(engine::Animation* animation);
    // Does nothing when the selectable's object has no Animator.
    static void ResetAnimtorTriggers(engine::Selectable* selectable);

    static int32_t ToInt(bool value) { return value ? 1 : 0; }
    // Any non-zero value counts as true, negatives included, so a round trip through ToInt does
    // not restore the number: 5 becomes true and then 1.
    static bool ToBool(int32_t value) { return value != 0; }

    // A readable dump for log lines: texts as they are, plain values in their usual text form, lists with
    // their count, dictionaries key by key, described records field by field.
    template <class T>
    static std::string ToStringEx(const T& obj, std::string_view sep = ",");

    // The layer of the object and of every descendant, active or not.
    static void ChangeLayer(engine::Transform* transform, int32_t layer);
    // Switches the cameras of the object and of its active children, recursively (inactive children and
    // their subtrees keep theirs).
    static void EnableCamera(engine::Transform* transform, bool enable);

private:
    // Anything convertible to std::string_view is plain, which includes const char*. ToStringEx
    // asks this first, so such a pointer prints as text instead of being dereferenced as a pointer
    // to one character.
    template <class T>
    static constexpr bool IsPlain() {
        return std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, engine::Vector2> ||
               std::is_same_v<T, engine::Vector3> || std::is_same_v<T, engine::Vector4> ||
               std::is_same_v<T, engine::Quaternion> || std::is_convertible_v<const T&, std::string_view>;
    }
    template <class T>
    static std::string PlainText(const T& value);
    // Whether a field holds nothing (an empty reference), so the dump leaves it out.
    template <class T>
    static bool IsEmptyValue(const T& value) {
        // Only references can be empty in this sense. A zero, an empty text or an empty list gives
        // false and still appears in the dump.
        if constexpr (objext_detail::IsOptional<T>::value)
            return !value.has_value();
        else if constexpr (objext_detail::IsShared<T>::value || objext_detail::IsHandle<T>::value ||
                           std::is_pointer_v<T>)
            return IsNull(value);
        else
            return false;
    }
};

// The order of the branches matters: bool, float and double are arithmetic too, so they must be
// caught before the general std::to_string branch, which would print true as "1".
template <class T>
std::string ObjExtensions::PlainText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, float>) {
        return engine::FloatToString(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return engine::DoubleToString(value);
    } else if constexpr (std::is_enum_v<T>) {
        // An enum without a description, or a value that matches no described enumerator, such as
        // a combination of flags, falls through to its number.
        if constexpr (boost::describe::has_describe_enumerators<T>::value) {
            if (const char* name = boost::describe::enum_to_string(value, nullptr)) return name;
        }
        return std::to_string(static_cast<int64_t>(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
        // Character-sized types print as numbers as well: a uint8_t of 65 gives "65", not "A".
        return std::to_string(value);
    } else if constexpr (std::is_same_v<T, engine::Vector2>) {
        const float c[] = {value.x, value.y};
        return objext_detail::VectorText(c);
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        const float c[] = {value.x, value.y, value.z};
        return objext_detail::VectorText(c);
    } else {
        // Only Vector4 and Quaternion are left here, given the types IsPlain admits; a new plain
        // type without four such members needs its own branch above.
        const float c[] = {value.x, value.y, value.z, value.w};
        return objext_detail::VectorText(c);
    }
}

// The separator is used only between the fields of described records; the other branches merely
// pass it on. Nothing tracks visited objects, so the data must not contain pointer cycles, or the
// recursion would not end.
template <class T>
std::string ObjExtensions::ToStringEx(const T& obj, std::string_view sep) {
    if constexpr (IsPlain<T>()) {
        return PlainText(obj);
    } else if constexpr (objext_detail::IsOptional<T>::value) {
        return obj.has_value() ? ToStringEx(*obj, sep) : std::string();
    } else if constexpr (objext_detail::IsShared<T>::value || std::is_pointer_v<T>) {
        return obj != nullptr ? ToStringEx(*obj, sep) : std::string();
    } else if constexpr (objext_detail::IsHandle<T>::value) {
        return obj ? obj->ToString() : std::string();
    } else if constexpr (std::is_base_of_v<engine::Object, T>) {
        return obj.ToString();
    } else if constexpr (objext_detail::IsSequence<T>::value) {
        const size_t count = std::size(obj);
        // A list holding 7 gives "[1]==>7", and one holding 7 and 8 gives "[2]", a line feed, then
        // 7 and 8 with "\r\n" between them. An empty list gives "[0]==>".
        std::string out = "[" + std::to_string(count) + "]" + (count > 1 ? "\n" : "==>");
        size_t i = 0;
        for (const auto& element : obj) {
            out += ToStringEx(element, sep);
            if (++i < count) out += "\r\n";
        }
        return out;
    } else if constexpr (objext_detail::IsMapping<T>::value) {
        std::string out;
        // Values always get ", " as their separator, whatever the caller passed, while keys keep
        // the caller's. Each pair ends with a line feed, the last one too, and for an
        // unordered_map the order of the pairs is unspecified.
        for (const auto& [key, value] : obj)
            out += "Key:" + ToStringEx(key, sep) + " Value:" + ToStringEx(value, ", ") + "\n";
        return out;
    } else if constexpr (boost::describe::has_describe_members<T>::value) {
        using Fields = boost::describe::describe_members<T, boost::describe::mod_public |
                                                                boost::describe::mod_inherited>;
        constexpr size_t count = boost::mp11::mp_size<Fields>::value;
        std::string out;
        size_t index = 0;
        // Visits the described public fields, inherited ones included. With the default separator,
        // a record with a = 1 and b = 2 gives "a=1,b=2".
        boost::mp11::mp_for_each<Fields>([&](auto field) {
            const auto& value = obj.*field.pointer;
            // The index advances before the empty check, so skipped fields are counted too, and
            // last marks the final described field, not the final printed one.
            const bool last = ++index == count;
            if (IsEmptyValue(value)) return;
            out += field.name;
            out += "=";
            out += ToStringEx(value, sep);
            if (!last) out += sep;
        });
        return out;
    } else {
        // The condition depends on T, so it fires only when this branch is instantiated; a plain
        // false could be rejected for every type.
        static_assert(!sizeof(T), "ToStringEx needs a plain value, a list, a map or a described record");
    }
}
