#pragma once

// Designer fields from content. Components of templates and scenes, and data assets, declare their
// designer fields once with BOOST_DESCRIBE_CLASS; this reader walks that declaration (bases first) and
// sets each field named in a JSON object:
//
//   bool, integers of any width (range checked), float/double, std::string, enums (their integer value,
//   or the enumerator's name when the enum is described with BOOST_DESCRIBE_ENUM);
//   Vector2/3/4 as [x, y(, z(, w))] or {"x":..}; AnimationCurve as a list of keys, each
//   [time, value], [time, value, inTangent, outTangent] or {"time", "value"(, "inTangent", "outTangent")}
//   (a key without slopes takes those of the straight lines to its neighbours); Quaternion as Euler angles
//   [x, y, z] or [x, y, z, w]; Color as [r, g, b(, a)], {"r":..}, "#RRGGBB(AA)" or a colour name; Rect as [x,
//   y, width, height]; LayerMask as a number, a layer name or a list of layer names; Ptr<T> as an asset
//   address ("Materials/Glow", "Atlases/Icons[coin]"), {"asset": address}, or an object of the hierarchy
//   being read, {"ref": "Muzzle/Tip"} (a path below the root, "" for the root itself), optionally {"ref":
//   path, "component": "TypeName"} to pick a component by registered type name; a template asset given to a
//   component field answers that component of the template's root; std::shared_ptr<T> as an asset address
//   (assets the catalog shares: textures, sprites, clips, ...); std::optional, std::array, sequences
//   (std::vector, ...), maps with text or integer keys, and nested described records, read in place, so
//   members a record does not name keep their values.
//
// null keeps a field's value (a Ptr or shared_ptr becomes empty). A field that the object does not declare,
// a value of the wrong kind, an unknown reference or a missing asset is reported through Error() with the
// member path, and reading goes on with the next field. A type the reader does not know reports an error
// when content names the field; other layers teach it their own types through FieldValue<T>.
// After a record or object is read, its OnAfterDeserialize() runs when it has one.

#include <array>
#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/describe/members.hpp>
#include <boost/json/value.hpp>
#include <boost/mp11/algorithm.hpp>
#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Object.h"
#include "engine/json/Fields.h"
#include "engine/json/Json.h"
#include "engine/json/TypeShapes.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class FieldReader {
public:
    virtual ~FieldReader() = default;

    // An object of the hierarchy being read, by path below its root ("" is the root). nullptr when the
    // path leads nowhere.
    virtual GameObject* FindObject(std::string_view path) {
        (void)path;
        return nullptr;
    }
    // Whether references into a hierarchy mean anything here (data assets have none).
    virtual bool HasHierarchy() const { return false; }
    // An asset by address, held for as long as what is being read is held. `shared` (when given) receives
    // the shared owner; it stays empty for assets the engine owns (templates). nullptr once the reader has
    // said why (missing address, bad content).
    virtual Object* LoadAsset(std::string_view address, std::shared_ptr<Object>* shared) = 0;

    // Reports a problem at the current member path ("m_List[2].m_Prefab: expected integer").
    void Error(std::string_view what);
    const std::vector<std::string>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }

    void PushMember(std::string_view name);
    void PushIndex(size_t index);
    void PushKey(std::string_view key);
    void Pop() { path_.pop_back(); }
    std::string Path() const;

private:
    std::vector<std::string> path_;
    std::vector<std::string> errors_;
};

// How a type the reader does not know is read: a layer gives FieldValue<ItsType> a
// static void Read(FieldReader&, const boost::json::value&, ItsType&).
template <class T>
struct FieldValue {};

template <class T>
void ReadFieldValue(FieldReader& r, const boost::json::value& v, T& out);

template <class T>
void ReadDescribedFields(FieldReader& r, const boost::json::object& fields, T& target);

namespace fields_detail {

namespace bj = boost::json;

template <class T>
struct IsPtr : std::false_type {};
template <class T>
struct IsPtr<Ptr<T>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};
using json::detail::IsOptional;
using json::detail::IsStdArray;
using json::detail::MapLike;
using json::detail::SequenceLike;
template <class T>
concept Described = json::DescribedRecord<T>;

template <class T>
constexpr std::string_view TypeLabel() {
    if constexpr (requires { T::StaticTypeName(); })
        return T::StaticTypeName();
    else
        return "object";
}

std::string KindOf(const bj::value& v);
std::string_view ObjectTypeName(const Object* o);

// Numbers; false after an error.
bool ReadInt64(FieldReader& r, const bj::value& v, int64_t& out);
bool ReadUInt64(FieldReader& r, const bj::value& v, uint64_t& out);
bool ReadFloat(FieldReader& r, const bj::value& v, float& out);
bool ReadDouble(FieldReader& r, const bj::value& v, double& out);
// Fixed-size float tuples: an array of `min`..`max` numbers or an object with the given member names.
// Answers how many were read, 0 after an error.
size_t ReadFloats(FieldReader& r, const bj::value& v, float* out, size_t min, size_t max,
                  std::initializer_list<std::string_view> names);
void ReadColor(FieldReader& r, const bj::value& v, Color& out);
void ReadQuaternion(FieldReader& r, const bj::value& v, Quaternion& out);
void ReadLayerMask(FieldReader& r, const bj::value& v, LayerMask& out);
void ReadCurve(FieldReader& r, const bj::value& v, AnimationCurve& out);

// A reference as written in content: an address, {"asset": address} or {"ref": path, "component": type}.
struct Reference {
    bool valid = false;
    bool inner = false;
    std::string target;     // address or path
    std::string component;  // optional registered component type
};
Reference ParseReference(FieldReader& r, const bj::value& v);

template <class U>
U* FromGameObject(GameObject* go, std::string_view component) {
    if (go == nullptr) return nullptr;
    if (!component.empty()) {
        if constexpr (std::is_base_of_v<U, Component> || std::is_base_of_v<Component, U>)
            return dynamic_cast<U*>(go->GetComponent(component));
        else
            return nullptr;
    }
    if constexpr (std::is_base_of_v<U, GameObject>)
        return go;
    else if constexpr (std::is_base_of_v<Component, U>)
        return go->GetComponent<U>();
    else
        return nullptr;
}

template <class U>
void ReadPtr(FieldReader& r, const bj::value& v, Ptr<U>& out) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    Reference ref = ParseReference(r, v);
    if (!ref.valid) return;
    U* found = nullptr;
    if (ref.inner) {
        if (!r.HasHierarchy()) {
            r.Error("a reference to \"" + ref.target + "\" needs a hierarchy; only assets can be named here");
            return;
        }
        GameObject* go = r.FindObject(ref.target);
        if (go == nullptr) {
            r.Error("no object at \"" + ref.target + "\"");
            return;
        }
        found = FromGameObject<U>(go, ref.component);
        if (found == nullptr) {
            r.Error("object \"" + ref.target + "\" has no " +
                    std::string(ref.component.empty() ? TypeLabel<U>() : std::string_view(ref.component)));
            return;
        }
    } else {
        Object* asset = r.LoadAsset(ref.target, nullptr);
        if (asset == nullptr) return;
        found = dynamic_cast<U*>(asset);
        if (found == nullptr) found = FromGameObject<U>(dynamic_cast<GameObject*>(asset), ref.component);
        if (found == nullptr) {
            r.Error("the asset \"" + ref.target + "\" is a " + std::string(ObjectTypeName(asset)) +
                    ", not a " + std::string(TypeLabel<U>()));
            return;
        }
    }
    out = Ptr<U>(found);
}

template <class U>
void ReadShared(FieldReader& r, const bj::value& v, std::shared_ptr<U>& out) {
    if (v.is_null()) {
        out.reset();
        return;
    }
    Reference ref = ParseReference(r, v);
    if (!ref.valid) return;
    if (ref.inner) {
        r.Error("only assets can be named here, not \"" + ref.target + "\"");
        return;
    }
    std::shared_ptr<Object> shared;
    Object* asset = r.LoadAsset(ref.target, &shared);
    if (asset == nullptr) return;
    auto typed = std::dynamic_pointer_cast<U>(shared);
    if (!typed) {
        r.Error("the asset \"" + ref.target + "\" is a " + std::string(ObjectTypeName(asset)) + ", not a " +
                std::string(TypeLabel<U>()));
        return;
    }
    out = std::move(typed);
}

template <class I>
void ReadInteger(FieldReader& r, const bj::value& v, I& out) {
    if constexpr (std::is_signed_v<I>) {
        int64_t wide = 0;
        if (!ReadInt64(r, v, wide)) return;
        if (wide < std::numeric_limits<I>::min() || wide > std::numeric_limits<I>::max()) {
            r.Error("number " + std::to_string(wide) + " out of range");
            return;
        }
        out = static_cast<I>(wide);
    } else {
        uint64_t wide = 0;
        if (!ReadUInt64(r, v, wide)) return;
        if (wide > std::numeric_limits<I>::max()) {
            r.Error("number " + std::to_string(wide) + " out of range");
            return;
        }
        out = static_cast<I>(wide);
    }
}

template <class E>
void ReadEnum(FieldReader& r, const bj::value& v, E& out) {
    if (v.is_string()) {
        if constexpr (boost::describe::has_describe_enumerators<E>::value) {
            std::string name(v.get_string().data(), v.get_string().size());
            E value{};
            if (boost::describe::enum_from_string(name.c_str(), value)) {
                out = value;
                return;
            }
            r.Error("\"" + name + "\" is not a value of this enumeration");
        } else {
            r.Error("expected a number (this enumeration has no names)");
        }
        return;
    }
    std::underlying_type_t<E> raw{};
    if (!v.is_number()) {
        r.Error("expected a number or a name, got " + KindOf(v));
        return;
    }
    ReadInteger(r, v, raw);
    out = static_cast<E>(raw);
}

template <class K>
bool ReadKey(FieldReader& r, std::string_view text, K& out) {
    if constexpr (std::is_integral_v<K> || std::is_enum_v<K>) {
        using I = std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>, std::type_identity<K>>;
        typename I::type value{};
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) {
            r.Error("expected an integer key");
            return false;
        }
        out = static_cast<K>(value);
        return true;
    } else if constexpr (std::is_constructible_v<K, std::string_view>) {
        out = K(text);
        return true;
    } else {
        r.Error("maps with this key type cannot be read");
        return false;
    }
}

template <class M>
void ReadMap(FieldReader& r, const bj::value& v, M& out) {
    const bj::object* object = v.if_object();
    if (object == nullptr) {
        r.Error("expected an object, got " + KindOf(v));
        return;
    }
    out.clear();
    for (const auto& member : *object) {
        std::string_view key(member.key().data(), member.key().size());
        r.PushKey(key);
        typename M::key_type k{};
        if (ReadKey(r, key, k)) {
            typename M::mapped_type value{};
            ReadFieldValue(r, member.value(), value);
            out.insert_or_assign(std::move(k), std::move(value));
        }
        r.Pop();
    }
}

}  // namespace fields_detail

template <class T>
void ReadFieldValue(FieldReader& r, const boost::json::value& v, T& out) {
    namespace fd = fields_detail;
    if constexpr (requires { FieldValue<T>::Read(r, v, out); }) {
        FieldValue<T>::Read(r, v, out);
    } else if constexpr (fd::IsPtr<T>::value) {
        fd::ReadPtr(r, v, out);
    } else if constexpr (fd::IsShared<T>::value) {
        fd::ReadShared(r, v, out);
    } else if constexpr (fd::IsOptional<T>::value) {
        if (v.is_null()) {
            out.reset();
            return;
        }
        typename T::value_type inner{};
        if (out) inner = *out;
        ReadFieldValue(r, v, inner);
        out = std::move(inner);
    } else if (v.is_null()) {
        return;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (v.is_bool())
            out = v.get_bool();
        else
            r.Error("expected true or false, got " + fd::KindOf(v));
    } else if constexpr (std::is_enum_v<T>) {
        fd::ReadEnum(r, v, out);
    } else if constexpr (std::is_integral_v<T>) {
        fd::ReadInteger(r, v, out);
    } else if constexpr (std::is_same_v<T, float>) {
        fd::ReadFloat(r, v, out);
    } else if constexpr (std::is_same_v<T, double>) {
        fd::ReadDouble(r, v, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (v.is_string())
            out.assign(v.get_string().data(), v.get_string().size());
        else
            r.Error("expected a string, got " + fd::KindOf(v));
    } else if constexpr (std::is_same_v<T, Vector2>) {
        float f[2] = {out.x, out.y};
        if (fd::ReadFloats(r, v, f, 2, 2, {"x", "y"}) != 0) out = Vector2(f[0], f[1]);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        float f[3] = {out.x, out.y, out.z};
        if (fd::ReadFloats(r, v, f, 3, 3, {"x", "y", "z"}) != 0) out = Vector3(f[0], f[1], f[2]);
    } else if constexpr (std::is_same_v<T, Vector4>) {
        float f[4] = {out.x, out.y, out.z, out.w};
        if (fd::ReadFloats(r, v, f, 4, 4, {"x", "y", "z", "w"}) != 0) out = Vector4(f[0], f[1], f[2], f[3]);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        fd::ReadQuaternion(r, v, out);
    } else if constexpr (std::is_same_v<T, Color>) {
        fd::ReadColor(r, v, out);
    } else if constexpr (std::is_same_v<T, Color32>) {
        Color c = out;
        fd::ReadColor(r, v, c);
        out = Color32(c);
    } else if constexpr (std::is_same_v<T, Rect>) {
        float f[4] = {out.x, out.y, out.width, out.height};
        if (fd::ReadFloats(r, v, f, 4, 4, {"x", "y", "width", "height"}) != 0)
            out = Rect(f[0], f[1], f[2], f[3]);
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        fd::ReadLayerMask(r, v, out);
    } else if constexpr (std::is_same_v<T, AnimationCurve>) {
        fd::ReadCurve(r, v, out);
    } else if constexpr (fd::IsStdArray<T>::value) {
        const auto* array = v.if_array();
        if (array == nullptr) {
            r.Error("expected an array, got " + fd::KindOf(v));
        } else if (array->size() > out.size()) {
            r.Error("expected at most " + std::to_string(out.size()) + " elements");
        } else {
            for (size_t i = 0; i < array->size(); ++i) {
                r.PushIndex(i);
                ReadFieldValue(r, (*array)[i], out[i]);
                r.Pop();
            }
        }
    } else if constexpr (fd::MapLike<T>) {
        fd::ReadMap(r, v, out);
    } else if constexpr (fd::SequenceLike<T>) {
        const auto* array = v.if_array();
        if (array == nullptr) {
            r.Error("expected an array, got " + fd::KindOf(v));
            return;
        }
        T fresh{};
        for (size_t i = 0; i < array->size(); ++i) {
            r.PushIndex(i);
            typename T::value_type element{};
            ReadFieldValue(r, (*array)[i], element);
            fresh.push_back(std::move(element));
            r.Pop();
        }
        out = std::move(fresh);
    } else if constexpr (fd::Described<T>) {
        const auto* object = v.if_object();
        if (object == nullptr)
            r.Error("expected an object, got " + fd::KindOf(v));
        else
            ReadDescribedFields(r, *object, out);
    } else {
        r.Error("values of this field's type cannot be read from content");
    }
}

template <class T>
void ReadDescribedFields(FieldReader& r, const boost::json::object& fields, T& target) {
    using Members =
        boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_protected |
                                                 boost::describe::mod_private |
                                                 boost::describe::mod_inherited>;
    for (const auto& member : fields) {
        std::string_view key(member.key().data(), member.key().size());
        bool found = false;
        boost::mp11::mp_for_each<Members>([&](auto D) {
            if (found || key != D.name) return;
            found = true;
            using F = std::remove_reference_t<decltype(target.*D.pointer)>;
            r.PushMember(key);
            if constexpr (std::is_const_v<F>)
                r.Error("the field cannot be set");
            else
                ReadFieldValue(r, member.value(), target.*D.pointer);
            r.Pop();
        });
        if (!found) {
            r.PushMember(key);
            r.Error("no such field in " + std::string(fields_detail::TypeLabel<T>()));
            r.Pop();
        }
    }
    if constexpr (requires { target.OnAfterDeserialize(); }) target.OnAfterDeserialize();
}

}  // namespace engine
