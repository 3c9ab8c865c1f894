#pragma once

// Records by field name. A record is a plain struct with one BOOST_DESCRIBE_STRUCT; its members may be
// bool, any integer width, float, double, std::string, enums (stored as their integer value), other
// records, std::vector / std::array / other sequences, std::optional, and maps with string or integer
// keys (std::map, std::unordered_map, or any container with key_type / mapped_type).
//
// Reading:
//   - members are matched by field name; a member missing from the text keeps the record's value
//     (the constructor default for FromJson); unknown members are ignored;
//   - null keeps the value, except that it empties a std::optional;
//   - sequences and maps are replaced by what the text holds; std::array elements and nested records
//     are read in place, so their absent parts keep their values (a longer array than N is an error);
//   - integer members take integral numbers only (3 and 3.0 alike) and reject values outside their
//     width; floats take any number, or "NaN" / "Infinity" / "-Infinity";
//   - a member of the wrong kind or malformed text throws JsonError naming the member path.
//     FromJsonOverwrite checks the text before touching the record, but a wrong member found halfway
//     leaves the members read before it updated.
// Writing: members in declaration order, bases' fields first; empty optionals as null; integer map keys
// as text; maps in their own order (insertion-ordered maps keep it), except std::unordered_map, written in
// key order so the output does not depend on hashing.
// Hooks: OnAfterDeserialize() runs after a record's members are read (inner records and elements first),
// OnBeforeSerialize() before its members are written. Writing a const record whose hook is not const
// runs the hook on a copy of that record.

#include <algorithm>
#include <array>
#include <boost/json/value.hpp>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/json/Json.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonWriter.h"
#include "engine/json/TypeShapes.h"

namespace engine::json {

template <class T>
concept HasAfterDeserialize = requires(T& t) {
    t.OnAfterDeserialize();
};
template <class T>
concept HasBeforeSerialize = requires(T& t) {
    t.OnBeforeSerialize();
};

namespace detail {

namespace bj = boost::json;

template <class T>
inline constexpr bool kAlwaysFalse = false;

// Hash order changes with the library and the load; only these are written in key order instead.
template <class T>
struct IsUnorderedMap : std::false_type {};
template <class K, class V, class H, class E, class A>
struct IsUnorderedMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

template <class K>
concept IntegerKey = (std::is_integral_v<K> && !std::is_same_v<K, bool>) || std::is_enum_v<K>;

// Integer keys are read and written as text through their integer type (an enum's underlying one).
template <class K>
struct KeyInteger {
    using type = K;
};
template <class K>
requires std::is_enum_v<K>
struct KeyInteger<K> {
    using type = std::underlying_type_t<K>;
};

template <class K>
concept TextKey = !IntegerKey<K> && std::is_constructible_v<K, std::string_view> &&
                  std::is_convertible_v<const K&, std::string_view>;

// Where the reader is, kept as cheap segments and only spelled out when something goes wrong.
class ReadContext {
public:
    explicit ReadContext(std::string_view root) : root_(root) {}

    void PushMember(std::string_view name) { path_.push_back({Kind::Member, name, 0}); }
    void PushIndex(std::size_t index) { path_.push_back({Kind::Index, {}, index}); }
    void PushKey(std::string_view key) { path_.push_back({Kind::Key, key, 0}); }
    void Pop() { path_.pop_back(); }

    std::string Path() const;
    [[noreturn]] void Fail(std::string reason) const;

private:
    enum class Kind { Member, Index, Key };
    struct Segment {
        Kind kind;
        std::string_view text;
        std::size_t index;
    };
    std::string_view root_;
    std::vector<Segment> path_;
};

// Builds a document through the same calls as JsonWriter, so records become values by one code path.
class ValueBuilder {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);
    void Null();
    void Bool(bool value);
    void Int(int64_t value);
    void UInt(uint64_t value);
    void Float(float value);
    void Double(double value);
    void String(std::string_view value);
    bj::value Take() { return std::move(root_); }

private:
    bj::value& Place(bj::value value);

    bj::value root_;
    std::vector<bj::value*> open_;  // containers being filled; only the innermost one ever grows
    std::string key_;
};

bj::value ParseRecordText(std::string_view text, std::string_view root);

template <class I>
constexpr const char* IntegerName() {
    constexpr bool s = std::is_signed_v<I>;
    switch (sizeof(I)) {
        case 1:
            return s ? "int8" : "uint8";
        case 2:
            return s ? "int16" : "uint16";
        case 4:
            return s ? "int32" : "uint32";
        default:
            return s ? "int64" : "uint64";
    }
}

template <class I>
void ReadInteger(const bj::value& v, I& out, ReadContext& ctx) {
    Conversion c;
    if constexpr (std::is_signed_v<I>) {
        int64_t wide = 0;
        c = ToInt64(v, wide);
        if (c == Conversion::Ok) {
            if (wide < std::numeric_limits<I>::min() || wide > std::numeric_limits<I>::max())
                c = Conversion::OutOfRange;
            else
                out = static_cast<I>(wide);
        }
    } else {
        uint64_t wide = 0;
        c = ToUInt64(v, wide);
        if (c == Conversion::Ok) {
            if (wide > std::numeric_limits<I>::max())
                c = Conversion::OutOfRange;
            else
                out = static_cast<I>(wide);
        }
    }
    if (c == Conversion::WrongKind) ctx.Fail("expected integer");
    if (c == Conversion::OutOfRange) ctx.Fail(std::string("number out of range for ") + IntegerName<I>());
}

template <class F>
void ReadFloating(const bj::value& v, F& out, ReadContext& ctx) {
    Conversion c;
    if constexpr (std::is_same_v<F, float>) {
        c = ToFloat(v, out);
    } else {
        c = ToDouble(v, out);
    }
    if (c == Conversion::WrongKind) ctx.Fail("expected number");
    if (c == Conversion::OutOfRange)
        ctx.Fail(std::is_same_v<F, float> ? "number out of range for float"
                                          : "number out of range for double");
}

template <class K>
K ReadKey(std::string_view text, ReadContext& ctx) {
    if constexpr (IntegerKey<K>) {
        using I = typename KeyInteger<K>::type;
        I value{};
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec == std::errc::result_out_of_range)
            ctx.Fail(std::string("key out of range for ") + IntegerName<I>());
        if (ec != std::errc() || ptr != text.data() + text.size() || text.empty())
            ctx.Fail("expected integer key");
        return static_cast<K>(value);
    } else if constexpr (TextKey<K>) {
        return K(text);
    } else {
        static_assert(kAlwaysFalse<K>, "map keys must be strings or integers");
    }
}

template <class M, class K, class V>
void InsertEntry(M& map, K&& key, V&& value) {
    if constexpr (requires { map.insert_or_assign(std::forward<K>(key), std::forward<V>(value)); }) {
        map.insert_or_assign(std::forward<K>(key), std::forward<V>(value));
    } else if constexpr (requires { map[std::forward<K>(key)] = std::forward<V>(value); }) {
        map[std::forward<K>(key)] = std::forward<V>(value);
    } else {
        map.emplace(std::forward<K>(key), std::forward<V>(value));
    }
}

template <class T>
void ReadValue(const bj::value& v, T& out, ReadContext& ctx);

template <class T>
void ReadRecord(const bj::value& v, T& out, ReadContext& ctx) {
    const bj::object* object = v.if_object();
    if (object == nullptr) ctx.Fail("expected object");
    ForEachField(out, [&](std::string_view name, auto& member) {
        const bj::value* found = object->if_contains(bj::string_view(name.data(), name.size()));
        if (found == nullptr) return;
        ctx.PushMember(name);
        ReadValue(*found, member, ctx);
        ctx.Pop();
    });
    if constexpr (HasAfterDeserialize<T>) out.OnAfterDeserialize();
}

template <class T>
void ReadValue(const bj::value& v, T& out, ReadContext& ctx) {
    if constexpr (IsOptional<T>::value) {
        if (v.is_null()) {
            out.reset();
            return;
        }
        typename T::value_type inner{};
        ReadValue(v, inner, ctx);
        out = std::move(inner);
    } else {
        // The engine's reader shrugs at null: the member keeps what it had.
        if (v.is_null()) return;
        if constexpr (std::is_same_v<T, bool>) {
            if (!v.is_bool()) ctx.Fail("expected boolean");
            out = v.get_bool();
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            ReadInteger(v, raw, ctx);
            out = static_cast<T>(raw);
        } else if constexpr (std::is_integral_v<T>) {
            ReadInteger(v, out, ctx);
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            ReadFloating(v, out, ctx);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!v.is_string()) ctx.Fail("expected string");
            out.assign(v.get_string().data(), v.get_string().size());
        } else if constexpr (IsStdArray<T>::value) {
            const bj::array* array = v.if_array();
            if (array == nullptr) ctx.Fail("expected array");
            if (array->size() > out.size())
                ctx.Fail("expected at most " + std::to_string(out.size()) + " elements");
            for (std::size_t i = 0; i < array->size(); ++i) {
                ctx.PushIndex(i);
                ReadValue((*array)[i], out[i], ctx);
                ctx.Pop();
            }
        } else if constexpr (MapLike<T>) {
            const bj::object* object = v.if_object();
            if (object == nullptr) ctx.Fail("expected object");
            T fresh{};
            for (const bj::key_value_pair& member : *object) {
                std::string_view key(member.key().data(), member.key().size());
                ctx.PushKey(key);
                auto k = ReadKey<typename T::key_type>(key, ctx);
                typename T::mapped_type value{};
                ReadValue(member.value(), value, ctx);
                InsertEntry(fresh, std::move(k), std::move(value));
                ctx.Pop();
            }
            out = std::move(fresh);
        } else if constexpr (SequenceLike<T>) {
            const bj::array* array = v.if_array();
            if (array == nullptr) ctx.Fail("expected array");
            T fresh{};
            if constexpr (requires { fresh.reserve(array->size()); }) fresh.reserve(array->size());
            for (std::size_t i = 0; i < array->size(); ++i) {
                ctx.PushIndex(i);
                typename T::value_type element{};
                ReadValue((*array)[i], element, ctx);
                fresh.push_back(std::move(element));
                ctx.Pop();
            }
            out = std::move(fresh);
        } else if constexpr (DescribedRecord<T>) {
            ReadRecord(v, out, ctx);
        } else {
            static_assert(kAlwaysFalse<T>, "unsupported member type: describe it with BOOST_DESCRIBE_STRUCT");
        }
    }
}

template <class K>
std::string KeyText(const K& key) {
    if constexpr (IntegerKey<K>) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<typename KeyInteger<K>::type>(key));
        return std::string(buf, r.ptr);
    } else {
        static_assert(TextKey<K>, "map keys must be strings or integers");
        return std::string(std::string_view(key));
    }
}

template <class Sink, class T>
void WriteValue(Sink& out, T& v);

template <class Sink, class T>
void WriteMembers(Sink& out, T& record) {
    out.BeginObject();
    ForEachField(record, [&](std::string_view name, auto& member) {
        out.Key(name);
        WriteValue(out, member);
    });
    out.EndObject();
}

template <class Sink, class T>
void WriteRecord(Sink& out, T& record) {
    using U = std::remove_cv_t<T>;
    if constexpr (HasBeforeSerialize<U>) {
        if constexpr (std::is_const_v<T> && !requires(const U& r) { r.OnBeforeSerialize(); }) {
            static_assert(std::is_copy_constructible_v<U>,
                          "write a non-const record: its OnBeforeSerialize needs to change it");
            U copy(record);
            copy.OnBeforeSerialize();
            WriteMembers(out, copy);
            return;
        } else {
            record.OnBeforeSerialize();
        }
    }
    WriteMembers(out, record);
}

template <class Sink, class T>
void WriteMap(Sink& out, T& map) {
    using U = std::remove_cv_t<T>;
    out.BeginObject();
    if constexpr (IsUnorderedMap<U>::value) {
        using Entry = std::remove_reference_t<decltype(*map.begin())>;
        std::vector<Entry*> entries;
        entries.reserve(map.size());
        for (auto& entry : map) entries.push_back(&entry);
        std::sort(entries.begin(), entries.end(), [](Entry* a, Entry* b) { return a->first < b->first; });
        for (Entry* entry : entries) {
            out.Key(KeyText(entry->first));
            WriteValue(out, entry->second);
        }
    } else {
        for (auto&& entry : map) {
            auto&& [key, value] = entry;
            out.Key(KeyText(key));
            WriteValue(out, value);
        }
    }
    out.EndObject();
}

template <class Sink, class T>
void WriteValue(Sink& out, T& v) {
    using U = std::remove_cv_t<T>;
    if constexpr (IsOptional<U>::value) {
        if (v.has_value())
            WriteValue(out, *v);
        else
            out.Null();
    } else if constexpr (std::is_same_v<U, bool>) {
        out.Bool(v);
    } else if constexpr (std::is_enum_v<U>) {
        using I = std::underlying_type_t<U>;
        if constexpr (std::is_signed_v<I>)
            out.Int(static_cast<int64_t>(v));
        else
            out.UInt(static_cast<uint64_t>(v));
    } else if constexpr (std::is_integral_v<U>) {
        if constexpr (std::is_signed_v<U>)
            out.Int(static_cast<int64_t>(v));
        else
            out.UInt(static_cast<uint64_t>(v));
    } else if constexpr (std::is_same_v<U, float>) {
        out.Float(v);
    } else if constexpr (std::is_same_v<U, double>) {
        out.Double(v);
    } else if constexpr (std::is_same_v<U, std::string>) {
        out.String(v);
    } else if constexpr (MapLike<U>) {
        WriteMap(out, v);
    } else if constexpr (IsStdArray<U>::value || SequenceLike<U>) {
        out.BeginArray();
        for (auto&& element : v) {
            // vector<bool> hands out proxies rather than bool&.
            if constexpr (std::is_same_v<typename U::value_type, bool>)
                out.Bool(static_cast<bool>(element));
            else
                WriteValue(out, element);
        }
        out.EndArray();
    } else if constexpr (DescribedRecord<U>) {
        WriteRecord(out, v);
    } else {
        static_assert(kAlwaysFalse<U>, "unsupported member type: describe it with BOOST_DESCRIBE_STRUCT");
    }
}

}  // namespace detail

// Record (or any supported value) to text. A non-const argument has OnBeforeSerialize run on it in place.
template <class R>
std::string ToJson(R&& record, bool pretty = false) {
    JsonWriter writer(pretty);
    detail::WriteValue(writer, record);
    return writer.Take();
}

template <class R>
boost::json::value ToValue(R&& record) {
    detail::ValueBuilder builder;
    detail::WriteValue(builder, record);
    return builder.Take();
}

// `name` starts the member path in error messages ("stage_config" -> "stage_config.array[3].id").
template <class T>
void FromValueOverwrite(const boost::json::value& value, T& record, std::string_view name = {}) {
    detail::ReadContext ctx(name);
    detail::ReadValue(value, record, ctx);
}

template <class T>
T FromValue(const boost::json::value& value, std::string_view name = {}) {
    T record{};
    FromValueOverwrite(value, record, name);
    return record;
}

template <class T>
void FromJsonOverwrite(std::string_view text, T& record, std::string_view name = {}) {
    boost::json::value value = detail::ParseRecordText(text, name);
    FromValueOverwrite(value, record, name);
}

template <class T>
T FromJson(std::string_view text, std::string_view name = {}) {
    T record{};
    FromJsonOverwrite(text, record, name);
    return record;
}

// Like FromJson, but reports failure instead of throwing; `out` is only assigned on success.
template <class T>
bool TryFromJson(std::string_view text, T& out, std::string* error = nullptr, std::string_view name = {}) {
    try {
        out = FromJson<T>(text, name);
        return true;
    } catch (const JsonError& e) {
        if (error != nullptr) *error = e.what();
        return false;
    }
}

}  // namespace engine::json
