#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/text/FormatException.h"

namespace engine {

template <class T>
concept TextFormattable = requires(const T& value, std::string_view format) {
    { value.ToString(format) } -> std::convertible_to<std::string>;
};

template <class T>
concept TextConvertible = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

// One argument of a composite format. Numbers keep their type because the text depends on it (a float
// prints 7 significant digits, a double 15); strings, bools and chars ignore the item's format string, as
// they do in C#. Views (string_view, const char*, objects with ToString) are not copied: an argument list
// must not outlive the values it was built from, which the Format call itself guarantees.
class FormatArg {
public:
    FormatArg(int32_t value) : value_(value) {}
    FormatArg(int64_t value) : value_(value) {}
    FormatArg(uint32_t value) : value_(value) {}
    FormatArg(uint64_t value) : value_(value) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(bool value) : value_(value) {}
    FormatArg(char value) : value_(value) {}
    FormatArg(const char* value) : value_(std::string_view(value != nullptr ? value : "")) {}
    FormatArg(std::string_view value) : value_(value) {}
    FormatArg(const std::string& value) : value_(std::string_view(value)) {}
    FormatArg(std::string&& value) : value_(std::move(value)) {}

    // Remaining integer types (short, long long, uint8_t...) by width and sign.
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
             !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>)
        FormatArg(T value)
        : value_(Widen(value)) {}

    // Engine and game types with a ToString(format) or ToString() member.
    template <class T>
    requires((TextFormattable<T> || TextConvertible<T>)&&!std::is_arithmetic_v<T>) FormatArg(const T& value)
        : value_(Custom{&value, &CallToString<T>}) {}

    // The text of the argument under an item's format string (empty for none).
    std::string ToString(std::string_view format = {}) const;

private:
    struct Custom {
        const void* object;
        std::string (*toString)(const void*, std::string_view);
    };
    using Value = std::variant<int32_t, int64_t, uint32_t, uint64_t, float, double, bool, char,
                               std::string_view, std::string, Custom>;

    template <class T>
    static Value Widen(T value) {
        if constexpr (std::is_signed_v<T>) {
            if constexpr (sizeof(T) <= 4)
                return static_cast<int32_t>(value);
            else
                return static_cast<int64_t>(value);
        } else {
            if constexpr (sizeof(T) <= 4)
                return static_cast<uint32_t>(value);
            else
                return static_cast<uint64_t>(value);
        }
    }

    template <class T>
    static std::string CallToString(const void* object, std::string_view format) {
        const T& value = *static_cast<const T*>(object);
        if constexpr (TextFormattable<T> && TextConvertible<T>) {
            return format.empty() ? std::string(value.ToString()) : std::string(value.ToString(format));
        } else if constexpr (TextFormattable<T>) {
            return std::string(value.ToString(format));
        } else {
            return std::string(value.ToString());
        }
    }

    Value value_;
};

// C# composite formatting: "{index[,alignment][:format]}" items, "{{" and "}}" for literal braces.
// A malformed item or an index beyond the arguments throws FormatException; game code relies on that to
// show its "UNDEFINED" text. Alignment pads with spaces to a width in UTF-16 units (negative: left).
std::string Format(std::string_view format, std::span<const FormatArg> args);
std::string Format(std::string_view format, const std::vector<FormatArg>& args);

template <class... A>
std::string Format(std::string_view format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return Format(format, std::span<const FormatArg>());
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return Format(format, std::span<const FormatArg>(list));
    }
}

}  // namespace engine
