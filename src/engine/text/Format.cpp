/*
 * Expands composite format texts by copying literal text and replacing each item with the text of
 * its argument. Format is a single left-to-right scan in which `pos` is the next unread byte, and
 * FormatArg::ToString turns the chosen argument into text. Any grammar error leaves through
 * Malformed, so no partial result is returned.
 */
#include "engine/text/Format.h"

#include "engine/text/Number.h"
#include "engine/text/Utf.h"

namespace engine {

namespace {

constexpr const char* kIndexOutOfRange =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";

// The item grammar's limits: larger indexes or widths stop being read as digits.
constexpr int32_t kItemLimit = 1000000;

// Being noreturn, it lets the checks below read on as if the condition had been ruled out.
[[noreturn]] void Malformed() { throw FormatException(); }

// Merges several lambdas into one overload set. Exact parameter types win over the generic `auto`
// lambda, so that one receives just the numbers.
template <class... T>
struct Overloaded : T... {
    using T::operator()...;
};
template <class... T>
Overloaded(T...) -> Overloaded<T...>;

}  // namespace

std::string FormatArg::ToString(std::string_view format) const {
    // The number case needs the `engine::` qualifier, because the member ToString would otherwise
    // hide the free functions.
    return std::visit(Overloaded{
                          [&](bool v) { return std::string(v ? "True" : "False"); },
                          [&](char v) { return std::string(1, v); },
                          [&](std::string_view v) { return std::string(v); },
                          [&](const std::string& v) { return v; },
                          [&](const Custom& v) { return v.toString(v.object, format); },
                          [&](auto v) { return engine::ToString(v, format); },
                      },
                      value_);
}

std::string Format(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    const size_t len = format.size();
    size_t pos = 0;
    while (true) {
        // Literal text up to the next item.
        while (pos < len) {
            const char ch = format[pos++];
            if (ch == '}') {
                if (pos < len && format[pos] == '}') {
                    ++pos;
                } else {
                    Malformed();
                }
            } else if (ch == '{') {
                if (pos < len && format[pos] == '{') {
                    ++pos;
                } else {
                    // Steps back onto the brace, so that `pos == len` below means the text is used
                    // up and not that an item begins.
                    --pos;
                    break;
                }
            }
            out += ch;
        }
        if (pos == len) break;

        ++pos;  // the '{'
        if (pos == len || format[pos] < '0' || format[pos] > '9') Malformed();
        int32_t index = 0;
        char ch = 0;
        // The limit keeps the value within int32_t: at most 999999 * 10 + 9 = 9999999 before the
        // loop stops.
        do {
            index = index * 10 + (format[pos] - '0');
            ++pos;
            if (pos == len) Malformed();
            ch = format[pos];
        } while (ch >= '0' && ch <= '9' && index < kItemLimit);
        // Checked before alignment and format are read, so a bad index is reported ahead of a
        // later grammar error.
        if (static_cast<size_t>(index) >= args.size()) throw FormatException(kIndexOutOfRange);

        while (pos < len && (ch = format[pos]) == ' ') ++pos;
        bool leftJustify = false;
        int32_t width = 0;
        if (ch == ',') {
            ++pos;
            while (pos < len && format[pos] == ' ') ++pos;
            if (pos == len) Malformed();
            ch = format[pos];
            // The digits must follow the sign directly; "{0,- 5}" is malformed.
            if (ch == '-') {
                leftJustify = true;
                ++pos;
                if (pos == len) Malformed();
                ch = format[pos];
            }
            if (ch < '0' || ch > '9') Malformed();
            do {
                width = width * 10 + (ch - '0');
                ++pos;
                if (pos == len) Malformed();
                ch = format[pos];
            } while (ch >= '0' && ch <= '9' && width < kItemLimit);
        }
        while (pos < len && (ch = format[pos]) == ' ') ++pos;

        std::string itemFormat;
        if (ch == ':') {
            ++pos;
            while (true) {
                // Doubled braces are paired from the left: "{0:0}}}" has the item format "0}",
                // while "{0:0}}" runs out of text and is malformed.
                if (pos == len) Malformed();
                ch = format[pos++];
                if (ch == '{') {
                    if (pos < len && format[pos] == '{') {
                        ++pos;
                    } else {
                        Malformed();
                    }
                } else if (ch == '}') {
                    if (pos < len && format[pos] == '}') {
                        ++pos;
                    } else {
                        --pos;
                        break;
                    }
                }
                itemFormat += ch;
            }
        }
        if (pos == len || format[pos] != '}') Malformed();
        ++pos;

        const std::string text = args[static_cast<size_t>(index)].ToString(itemFormat);
        // Width is counted in UTF-16 units, not bytes: "é" takes two bytes but one unit, so
        // "{0,3}" puts two spaces before it.
        const size_t units = Utf16Length(text);
        // The comparison prevents unsigned wraparound; text longer than the width is kept whole.
        const size_t pad = static_cast<size_t>(width) > units ? static_cast<size_t>(width) - units : 0;
        if (!leftJustify) out.append(pad, ' ');
        out += text;
        if (leftJustify) out.append(pad, ' ');
    }
    return out;
}

std::string Format(std::string_view format, const std::vector<FormatArg>& args) {
    return Format(format, std::span<const FormatArg>(args));
}

}  // namespace engine
