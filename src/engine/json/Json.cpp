/*
 * Reads JSON text into Boost.JSON value trees, writes trees back through JsonWriter, and converts
 * single values to C++ numbers. Both parse functions go through ParseInto, which drives Boost's
 * basic_parser with a handler that stacks up finished values, and differ only in how they report
 * an error. The numeric accessors look a member up with Find and pass it to one of the To...
 * conversions, giving the fallback unless the result is Conversion::Ok. The conversions tell a
 * value of the wrong kind from a number that does not fit, and write their output only on success.
 */
#include "engine/json/Json.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/value_stack.hpp>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>
#include <optional>

#include "engine/json/JsonWriter.h"

namespace engine::json {
namespace {

namespace bj = boost::json;

// Builds a value tree like the stock parser, but converts fractional numbers from their text with
// std::from_chars, which rounds correctly.
struct PreciseHandler {
    // basic_parser takes these four limits from its handler and stops with an error when a
    // container, key or string grows past them.
    static constexpr std::size_t max_object_size = bj::object::max_size();
    static constexpr std::size_t max_array_size = bj::array::max_size();
    static constexpr std::size_t max_key_size = bj::string::max_size();
    static constexpr std::size_t max_string_size = bj::string::max_size();

    // Finished values wait here until their container ends; on_object_end and on_array_end then
    // fold the last n entries into one value.
    bj::value_stack st;
    std::string number;  // the start of a number split across buffers

    bool on_document_begin(bj::error_code&) { return true; }
    bool on_document_end(bj::error_code&) { return true; }
    bool on_object_begin(bj::error_code&) { return true; }
    bool on_object_end(std::size_t n, bj::error_code&) {
        st.push_object(n);
        return true;
    }
    bool on_array_begin(bj::error_code&) { return true; }
    bool on_array_end(std::size_t n, bj::error_code&) {
        st.push_array(n);
        return true;
    }
    bool on_key_part(bj::string_view s, std::size_t, bj::error_code&) {
        // Pieces of a split key or string pile up on the stack until push_key or push_string joins
        // them with the final piece.
        st.push_chars(s);
        return true;
    }
    bool on_key(bj::string_view s, std::size_t, bj::error_code&) {
        st.push_key(s);
        return true;
    }
    bool on_string_part(bj::string_view s, std::size_t, bj::error_code&) {
        st.push_chars(s);
        return true;
    }
    bool on_string(bj::string_view s, std::size_t, bj::error_code&) {
        st.push_string(s);
        return true;
    }
    bool on_number_part(bj::string_view s, bj::error_code&) {
        number.append(s.data(), s.size());
        return true;
    }
    bool on_int64(std::int64_t i, bj::string_view, bj::error_code&) {
        // Integers arrive already converted, so the saved text is only dropped. Left in place, it
        // would become the front of the next fractional number.
        number.clear();
        st.push_int64(i);
        return true;
    }
    bool on_uint64(std::uint64_t u, bj::string_view, bj::error_code&) {
        number.clear();
        st.push_uint64(u);
        return true;
    }
    bool on_double(double d, bj::string_view s, bj::error_code&) {
        std::string_view text(s.data(), s.size());
        // Joins the saved pieces with the last one: "1.2" and then "5e3" are converted as
        // "1.25e3". From here text may view number, so number must not be cleared before
        // from_chars has run.
        if (!number.empty()) {
            number.append(s.data(), s.size());
            text = number;
        }
        double precise = 0.0;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), precise);
        // Out of range keeps the stock reader's infinity or zero.
        if (ec == std::errc() && ptr == text.data() + text.size()) d = precise;
        number.clear();
        st.push_double(d);
        return true;
    }
    bool on_bool(bool b, bj::error_code&) {
        st.push_bool(b);
        return true;
    }
    bool on_null(bj::error_code&) {
        st.push_null();
        return true;
    }
    bool on_comment_part(bj::string_view, bj::error_code&) { return true; }
    bool on_comment(bj::string_view, bj::error_code&) { return true; }
};

std::string Position(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Returns an empty string on success.
std::string ParseInto(std::string_view text, std::optional<bj::value>& out, const ParseOptions& options) {
    bj::parse_options opt;
    opt.max_depth = options.maxDepth;
    opt.allow_comments = options.allowComments;
    opt.allow_trailing_commas = options.allowTrailingCommas;
    opt.allow_invalid_utf8 = options.allowInvalidUtf8;
    try {
        bj::basic_parser<PreciseHandler> parser(opt);
        // Must come before parsing, so that the tree's nodes are allocated on the caller's
        // storage.
        parser.handler().st.reset(options.storage);
        bj::error_code ec;
        // The false says that no more input follows, so a document cut short is an error here
        // instead of a parser waiting for its next buffer.
        std::size_t used = parser.write_some(false, text.data(), text.size(), ec);
        // write_some stops after the first complete document without complaint, so leftover text,
        // such as a second value, has to be turned into an error here.
        if (!ec && used < text.size()) ec = bj::error::extra_data;
        if (ec) return "malformed JSON at " + Position(text, used) + ": " + ec.message();
        // Constructed, not assigned: assigning into a value on another storage copies the whole tree
        // node by node, while constructing keeps the tree on the storage it was parsed into.
        out.emplace(parser.handler().st.release());
        return {};
    } catch (const std::bad_alloc&) {
        // Running out of memory says nothing about the text, so it is passed on. This handler must
        // stay first, because bad_alloc is also a std::exception.
        throw;
    } catch (const std::exception& e) {
        // Size limits inside the value tree surface as exceptions rather than parse errors.
        return std::string("malformed JSON: ") + e.what();
    }
}

// Converts into a local, so an absent member, a non-object or a failed conversion all end in the
// untouched fallback.
template <class Out>
Out Member(const bj::value& object, std::string_view key, Out fallback,
           Conversion (*convert)(const bj::value&, Out&)) {
    const bj::value* v = Find(object, key);
    Out out{};
    if (v == nullptr || convert(*v, out) != Conversion::Ok) return fallback;
    return out;
}

// Reads at 64 bits and checks the range before the cast. As int32_t, 2147483648 gives the fallback
// instead of wrapping to a negative number.
template <class I>
I Narrow(const bj::value& object, std::string_view key, I fallback) {
    int64_t wide = 0;
    const bj::value* v = Find(object, key);
    if (v == nullptr || ToInt64(*v, wide) != Conversion::Ok) return fallback;
    if (wide < std::numeric_limits<I>::min() || wide > std::numeric_limits<I>::max()) return fallback;
    return static_cast<I>(wide);
}

}  // namespace

bj::value Parse(std::string_view text, const ParseOptions& options) {
    std::optional<bj::value> out;
    std::string error = ParseInto(text, out, options);
    // The path is empty, so what() is the message alone.
    if (!error.empty()) throw JsonError({}, std::move(error));
    return std::move(*out);
}

// On failure out is left as it was; on success error is not written, so an old message stays in
// it.
bool TryParse(std::string_view text, bj::value& out, std::string* error, const ParseOptions& options) {
    std::optional<bj::value> parsed;
    std::string message = ParseInto(text, parsed, options);
    if (!message.empty()) {
        if (error != nullptr) *error = std::move(message);
        return false;
    }
    out = std::move(*parsed);
    return true;
}

// Recurses once per nesting level. Signed and unsigned integers keep separate calls, so values
// above the int64 maximum are written unchanged.
void Write(JsonWriter& writer, const bj::value& value) {
    switch (value.kind()) {
        case bj::kind::null:
            writer.Null();
            break;
        case bj::kind::bool_:
            writer.Bool(value.get_bool());
            break;
        case bj::kind::int64:
            writer.Int(value.get_int64());
            break;
        case bj::kind::uint64:
            writer.UInt(value.get_uint64());
            break;
        case bj::kind::double_:
            writer.Double(value.get_double());
            break;
        case bj::kind::string: {
            const bj::string& s = value.get_string();
            writer.String(std::string_view(s.data(), s.size()));
            break;
        }
        case bj::kind::array:
            writer.BeginArray();
            for (const bj::value& element : value.get_array()) Write(writer, element);
            writer.EndArray();
            break;
        case bj::kind::object:
            writer.BeginObject();
            for (const bj::key_value_pair& member : value.get_object()) {
                writer.Key(std::string_view(member.key().data(), member.key().size()));
                Write(writer, member.value());
            }
            writer.EndObject();
            break;
    }
}

std::string Serialize(const bj::value& value, bool pretty) {
    JsonWriter writer(pretty);
    Write(writer, value);
    return writer.Take();
}

// The result points into the object, so it lives no longer than the object and must not be kept
// across changes to it. A non-object and an absent member both give null.
const bj::value* Find(const bj::value& object, std::string_view key) {
    const bj::object* o = object.if_object();
    if (o == nullptr) return nullptr;
    return o->if_contains(bj::string_view(key.data(), key.size()));
}

const bj::object* GetObject(const bj::value& object, std::string_view key) {
    const bj::value* v = Find(object, key);
    return v != nullptr ? v->if_object() : nullptr;
}

const bj::array* GetArray(const bj::value& object, std::string_view key) {
    const bj::value* v = Find(object, key);
    return v != nullptr ? v->if_array() : nullptr;
}

int32_t GetInt(const bj::value& object, std::string_view key, int32_t fallback) {
    return Narrow<int32_t>(object, key, fallback);
}

int64_t GetInt64(const bj::value& object, std::string_view key, int64_t fallback) {
    return Member<int64_t>(object, key, fallback, &ToInt64);
}

float GetFloat(const bj::value& object, std::string_view key, float fallback) {
    return Member<float>(object, key, fallback, &ToFloat);
}

double GetDouble(const bj::value& object, std::string_view key, double fallback) {
    return Member<double>(object, key, fallback, &ToDouble);
}

// Only a real JSON boolean counts: 1 and "true" give the fallback.
bool GetBool(const bj::value& object, std::string_view key, bool fallback) {
    const bj::value* v = Find(object, key);
    return v != nullptr && v->is_bool() ? v->get_bool() : fallback;
}

std::string GetString(const bj::value& object, std::string_view key, std::string_view fallback) {
    const bj::value* v = Find(object, key);
    if (v == nullptr || !v->is_string()) return std::string(fallback);
    // Copies by length, so the result outlives the document and embedded zero characters survive.
    return std::string(v->get_string().data(), v->get_string().size());
}

namespace {

// 2^63 and 2^64 are exact doubles; anything at or above them does not fit.
constexpr double kTwo63 = 9223372036854775808.0;
constexpr double kTwo64 = 18446744073709551616.0;

// Doubles from here up round to float infinity: FLT_MAX plus half a unit in its last place.
constexpr double kFloatOverflow = 0x1.ffffffp127;

// The finite test is needed because trunc leaves infinity unchanged and would let it pass. 3.0 is
// integral, 3.5 and NaN are not.
bool IntegralDouble(double d) { return std::isfinite(d) && std::trunc(d) == d; }

// Matches the three spellings exactly, case included, and leaves out alone when it returns false.
bool SpecialFloat(const bj::value& value, double& out) {
    const bj::string* s = value.if_string();
    if (s == nullptr) return false;
    if (*s == "NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
    } else if (*s == "Infinity") {
        out = std::numeric_limits<double>::infinity();
    } else if (*s == "-Infinity") {
        out = -std::numeric_limits<double>::infinity();
    } else {
        return false;
    }
    return true;
}

}  // namespace

Conversion ToInt64(const bj::value& value, int64_t& out) {
    switch (value.kind()) {
        case bj::kind::int64:
            out = value.get_int64();
            return Conversion::Ok;
        case bj::kind::uint64:
            // Small numbers can be stored as uint64 too, so the value decides and not the kind.
            if (value.get_uint64() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                return Conversion::OutOfRange;
            out = static_cast<int64_t>(value.get_uint64());
            return Conversion::Ok;
        case bj::kind::double_: {
            double d = value.get_double();
            // Tested before integrality: a literal such as 1e999 is stored as infinity and should
            // be reported as too large, not as a non-integer.
            if (std::isinf(d)) return Conversion::OutOfRange;
            if (!IntegralDouble(d)) return Conversion::WrongKind;
            // The bounds differ because -2^63 is a valid int64 while 2^63 is one past the maximum.
            // Checking first matters, as casting a double that does not fit is undefined behavior.
            if (d < -kTwo63 || d >= kTwo63) return Conversion::OutOfRange;
            out = static_cast<int64_t>(d);
            return Conversion::Ok;
        }
        default:
            return Conversion::WrongKind;
    }
}

Conversion ToUInt64(const bj::value& value, uint64_t& out) {
    switch (value.kind()) {
        case bj::kind::int64:
            if (value.get_int64() < 0) return Conversion::OutOfRange;
            out = static_cast<uint64_t>(value.get_int64());
            return Conversion::Ok;
        case bj::kind::uint64:
            out = value.get_uint64();
            return Conversion::Ok;
        case bj::kind::double_: {
            double d = value.get_double();
            if (std::isinf(d)) return Conversion::OutOfRange;
            if (!IntegralDouble(d)) return Conversion::WrongKind;
            // Negative zero is not below 0, so -0.0 passes and becomes 0.
            if (d < 0 || d >= kTwo64) return Conversion::OutOfRange;
            out = static_cast<uint64_t>(d);
            return Conversion::Ok;
        }
        default:
            return Conversion::WrongKind;
    }
}

// Integers beyond 2^53 are rounded to a neighboring double: 9007199254740993 becomes
// 9007199254740992.
Conversion ToDouble(const bj::value& value, double& out) {
    switch (value.kind()) {
        case bj::kind::int64:
            out = static_cast<double>(value.get_int64());
            return Conversion::Ok;
        case bj::kind::uint64:
            out = static_cast<double>(value.get_uint64());
            return Conversion::Ok;
        case bj::kind::double_:
            // Only a literal too large for a double gets here as infinity.
            if (!std::isfinite(value.get_double())) return Conversion::OutOfRange;
            out = value.get_double();
            return Conversion::Ok;
        default:
            return SpecialFloat(value, out) ? Conversion::Ok : Conversion::WrongKind;
    }
}

Conversion ToFloat(const bj::value& value, float& out) {
    double d = 0.0;
    Conversion c = ToDouble(value, d);
    if (c != Conversion::Ok) return c;
    // Infinity read from a string skips this test and stays infinity, while a finite 3.5e38 is
    // rejected. Values just above FLT_MAX but below the limit round down to it.
    if (std::isfinite(d) && std::fabs(d) >= kFloatOverflow) return Conversion::OutOfRange;
    out = static_cast<float>(d);
    return Conversion::Ok;
}

}  // namespace engine::json
