// Reading number text: the parsing half of the invariant number forms (Number.h).
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/text/Number.h"
#include "engine/text/Utf.h"

namespace engine {

namespace {

// Keeps the two kinds of failure apart: the TryParse functions turn both into false, while
// ParseOrThrow picks a different exception for each.
enum class ParseStatus { Ok, BadFormat, Overflow };

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Covers only ASCII white space: the space and tab through carriage return.
bool IsNumberWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Collects the digits as an unsigned magnitude checked against a limit that depends on the sign,
// then applies the sign at the end. T is a signed type of at most 64 bits, since the limit and
// magnitude are held in uint64_t.
template <class T>
ParseStatus ParseInteger(std::string_view text, T& result) {
    using Limits = std::numeric_limits<T>;
    // Cleared first, so every failing return below leaves 0 in the caller's variable.
    result = 0;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && IsNumberWhite(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const size_t start = i;
    // The negative side reaches one further: for int32_t the limit is 2147483647, or 2147483648
    // after a minus sign.
    const uint64_t limit =
        negative ? static_cast<uint64_t>(Limits::max()) + 1 : static_cast<uint64_t>(Limits::max());
    uint64_t magnitude = 0;
    bool overflow = false;
    for (; i < n && IsDigit(text[i]); ++i) {
        const auto digit = static_cast<uint64_t>(text[i] - '0');
        // Tested before multiplying, so the magnitude itself can't wrap. With limit 2147483647 and
        // magnitude 214748364, digit 7 gives (limit - 7) / 10 = 214748364 and passes; digit 8
        // gives 214748363 and overflows.
        if (overflow || magnitude > (limit - digit) / 10) {
            // The scan goes on after an overflow, because text with junk behind too many digits
            // must still report BadFormat.
            overflow = true;
        } else {
            magnitude = magnitude * 10 + digit;
        }
    }
    if (i == start) return ParseStatus::BadFormat;
    while (i < n && IsNumberWhite(text[i])) ++i;
    if (i != n) return ParseStatus::BadFormat;
    if (overflow) return ParseStatus::Overflow;
    // Wraps through unsigned so the minimum value needs no special case.
    result = static_cast<T>(negative ? 0 - magnitude : magnitude);
    return ParseStatus::Ok;
}

// Copies the number into a form std::from_chars accepts, checking the syntax on the way, and lets
// that function do the rounding. It does not know the named values; those are tried by the callers
// after BadFormat.
ParseStatus ParseFloating(std::string_view text, double& result) {
    result = 0.0;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && IsNumberWhite(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';

    std::string clean;  // the number without sign and group separators, for from_chars
    bool anyDigit = false;
    bool decimal = false;
    int32_t leadingExponent = 0;  // decimal exponent of the first non-zero digit, to tell underflow
    bool seenNonZero = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            anyDigit = true;
            if (c != '0' && !seenNonZero) seenNonZero = true;
            // Counts so that the value is 0.ddd times ten to this power: "123" gives 3, "0.5"
            // gives 0 and "0.05" gives -1.
            if (!decimal && seenNonZero) ++leadingExponent;
            if (decimal && !seenNonZero) --leadingExponent;
            clean += c;
        } else if (c == '.' && !decimal) {
            decimal = true;
            clean += c;
        } else if (c == ',' && anyDigit && !decimal) {
            // Separators are dropped without checking group sizes, so "1,2,3" reads as 123. One
            // before the first digit or after the decimal point ends the scan instead, which leads
            // to BadFormat.
            continue;
        } else {
            break;
        }
    }
    // Rejects empty text, a lone sign and a lone ".", while ".5" and "5." pass.
    if (!anyDigit) return ParseStatus::BadFormat;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        // The exponent only counts with at least one digit; otherwise the 'e' is left unread.
        size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < n && IsDigit(text[j])) {
            const bool expNegative = text[i + 1] == '-';
            // Capped at 100000 on each step, so a long run of exponent digits can overflow neither
            // this variable nor the int32_t cast below.
            int64_t exponent = 0;
            for (; j < n && IsDigit(text[j]); ++j)
                exponent = std::min<int64_t>(exponent * 10 + (text[j] - '0'), 100000);
            if (expNegative) exponent = -exponent;
            leadingExponent += static_cast<int32_t>(exponent);
            clean += 'e';
            clean += std::to_string(exponent);
            i = j;
        }
    }
    while (i < n && IsNumberWhite(text[i])) ++i;
    // An 'e' left unread stops here too: "5e" is BadFormat, not 5.
    if (i != n) return ParseStatus::BadFormat;

    double value = 0.0;
    const auto r = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (r.ec == std::errc::result_out_of_range) {
        // from_chars reports too large and too small with the same code, so the tracked exponent
        // decides. "1e-400" has 1 - 400 = -399 and becomes zero; "1e400" has 401 and is an
        // overflow.
        if (!seenNonZero || leadingExponent <= 0) {
            value = 0.0;  // too small: the runtime reads it as zero
        } else {
            return ParseStatus::Overflow;
        }
    } else if (r.ec != std::errc()) {
        return ParseStatus::BadFormat;
    }
    // Negating at the end keeps the sign of zero: "-0" yields negative zero.
    result = negative ? -value : value;
    return ParseStatus::Ok;
}

// Matches the names exactly, case included, and has no entry for "+Infinity". On no match result
// is untouched, so the 0 set by ParseFloating stays.
bool ParseNamedFloating(std::string_view text, double& result) {
    const std::string_view trimmed = Trim(text);
    if (trimmed == "NaN") {
        result = std::numeric_limits<double>::quiet_NaN();
    } else if (trimmed == "Infinity") {
        result = std::numeric_limits<double>::infinity();
    } else if (trimmed == "-Infinity") {
        result = -std::numeric_limits<double>::infinity();
    } else {
        return false;
    }
    return true;
}

ParseStatus ParseDoubleStatus(std::string_view text, double& result) {
    const ParseStatus status = ParseFloating(text, result);
    // Names are tried only after BadFormat, so an Overflow is passed on unchanged.
    if (status == ParseStatus::BadFormat && ParseNamedFloating(text, result)) return ParseStatus::Ok;
    return status;
}

ParseStatus ParseFloatStatus(std::string_view text, float& result) {
    result = 0.0f;
    double value = 0.0;
    const ParseStatus status = ParseFloating(text, value);
    if (status == ParseStatus::BadFormat && ParseNamedFloating(text, value)) {
        result = static_cast<float>(value);
        return ParseStatus::Ok;
    }
    if (status != ParseStatus::Ok) return status;
    // Read as a double and narrowed, as the runtime does; a finite text beyond float range is an overflow.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        // A double just above the largest float may still round down to it, as "3.4028235e38"
        // does, so only a narrowed infinity counts as overflow.
        const auto narrowed = static_cast<float>(value);
        if (std::isinf(narrowed)) return ParseStatus::Overflow;
    }
    result = static_cast<float>(value);
    return ParseStatus::Ok;
}

// Shared by the throwing functions: parse is one of the status functions above, and the message is
// used only for Overflow.
template <class T, class F>
T ParseOrThrow(std::string_view text, F parse, const char* overflowMessage) {
    T value{};
    switch (parse(text, value)) {
        case ParseStatus::Ok:
            return value;
        case ParseStatus::Overflow:
            throw OverflowException(overflowMessage);
        default:
            throw FormatException();
    }
}

}  // namespace

bool TryParseInt32(std::string_view text, int32_t& result) {
    return ParseInteger(text, result) == ParseStatus::Ok;
}

bool TryParseInt64(std::string_view text, int64_t& result) {
    return ParseInteger(text, result) == ParseStatus::Ok;
}

bool TryParseFloat(std::string_view text, float& result) {
    return ParseFloatStatus(text, result) == ParseStatus::Ok;
}

bool TryParseDouble(std::string_view text, double& result) {
    return ParseDoubleStatus(text, result) == ParseStatus::Ok;
}

int32_t ParseInt32(std::string_view text) {
    return ParseOrThrow<int32_t>(text, ParseInteger<int32_t>,
                                 "Value was either too large or too small for an Int32.");
}

int64_t ParseInt64(std::string_view text) {
    return ParseOrThrow<int64_t>(text, ParseInteger<int64_t>,
                                 "Value was either too large or too small for an Int64.");
}

float ParseFloat(std::string_view text) {
    return ParseOrThrow<float>(text, ParseFloatStatus,
                               "Value was either too large or too small for a Single.");
}

double ParseDouble(std::string_view text) {
    return ParseOrThrow<double>(text, ParseDoubleStatus,
                                "Value was either too large or too small for a Double.");
}

}  // namespace engine
