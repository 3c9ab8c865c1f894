#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/text/FormatException.h"

namespace engine {

// Raised by the Parse functions when the text is a well-formed number outside the target type.
class OverflowException : public std::overflow_error {
public:
    explicit OverflowException(const std::string& message) : std::overflow_error(message) {}
};

// Number text in the game's fixed invariant form. The game's labels, keys and log lines are built from
// these texts, so the digits must match, not merely read back.
//
// The "general" form: at most 7 significant digits for float (15 for double), scientific ("1.234568E+07")
// when the decimal exponent reaches the digit count or falls below -4, never a trailing zero, and "0" for
// negative zero.
std::string FloatToString(float value);
std::string DoubleToString(double value);

// value.ToString(format) with the standard specifiers C D E F G N P R X (optional precision, "F2") and the
// custom numeric formats ("0.00", "#,##0", "0%", sections with ';', quoted literals). Fixed-point forms round
// the value to 7 (float) or 15 (double) significant digits first and then half away from zero at the
// requested position. An unknown specifier, or D / X on a floating value, throws FormatException.
std::string ToString(int32_t value, std::string_view format = {});
std::string ToString(int64_t value, std::string_view format = {});
std::string ToString(uint32_t value, std::string_view format = {});
std::string ToString(uint64_t value, std::string_view format = {});
std::string ToString(float value, std::string_view format = {});
std::string ToString(double value, std::string_view format = {});

// Parsing with the runtime's rules: optional leading and trailing white space, an optional sign; integers
// reject anything that does not fit; floating values accept a decimal point, an exponent, group separators
// in the integer part, and "NaN" / "Infinity" / "-Infinity". On failure the result is set to 0.
bool TryParseInt32(std::string_view text, int32_t& result);
bool TryParseInt64(std::string_view text, int64_t& result);
bool TryParseFloat(std::string_view text, float& result);
bool TryParseDouble(std::string_view text, double& result);

// Throw FormatException for text that is not a number and OverflowException for one out of range.
int32_t ParseInt32(std::string_view text);
int64_t ParseInt64(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);

}  // namespace engine
