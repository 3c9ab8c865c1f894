#include "engine/text/Number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/text/Utf.h"

namespace engine {

namespace {

constexpr int32_t kFloatPrecision = 7;
constexpr int32_t kFloatRoundTripPrecision = 9;
constexpr int32_t kDoublePrecision = 15;
constexpr int32_t kDoubleRoundTripPrecision = 17;
constexpr int32_t kDefaultDecimals = 2;  // invariant NumberDecimalDigits / PercentDecimalDigits
constexpr int32_t kGroupSize = 3;

constexpr const char* kBadSpecifier = "Format specifier was invalid.";

// A decimal number: value = 0.d1 d2 d3 ... x 10^scale. Digits carry no trailing zeros and are empty for
// zero; every formatter works on this, so integers and floating values round the same way.
struct NumberBuffer {
    std::string digits;
    int32_t scale = 0;
    bool negative = false;
};

// Keeps pos significant positions, rounding half away from zero on the digit after them. A result of zero
// drops the sign, which is why -0.001 formats as "0.00" and not "-0.00".
void RoundNumber(NumberBuffer& n, int32_t pos) {
    std::string& d = n.digits;
    const auto len = static_cast<int32_t>(d.size());
    int32_t i = std::clamp(pos, 0, len);
    if (i == pos && i < len && d[static_cast<size_t>(i)] >= '5') {
        while (i > 0 && d[static_cast<size_t>(i - 1)] == '9') --i;
        if (i > 0) {
            ++d[static_cast<size_t>(i - 1)];
        } else {
            ++n.scale;
            d[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && d[static_cast<size_t>(i - 1)] == '0') --i;
    }
    if (i == 0) {
        n.scale = 0;
        n.negative = false;
    }
    d.resize(static_cast<size_t>(i));
}

NumberBuffer FromInteger(uint64_t magnitude, bool negative) {
    NumberBuffer n;
    if (magnitude == 0) return n;
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, magnitude).ptr;
    n.digits.assign(buf, end);
    n.scale = static_cast<int32_t>(n.digits.size());
    n.negative = negative;
    while (n.digits.back() == '0') n.digits.pop_back();
    return n;
}

// The value taken to `precision` significant digits, as the runtime does before any formatting.
NumberBuffer FromDouble(double value, int32_t precision) {
    NumberBuffer n;
    if (value == 0.0) return n;
    n.negative = std::signbit(value);
    // Extra digits beyond the precision make the rounding digit the exact one (a carry through 24 nines
    // cannot happen for a binary double), so rounding is half away from zero on the true value.
    char buf[80];
    const auto end =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, precision + 24)
            .ptr;
    const std::string_view text(buf, static_cast<size_t>(end - buf));
    const size_t e = text.find('e');
    n.digits += text[0];
    n.digits.append(text.substr(2, e - 2));
    int32_t exponent = 0;
    const size_t expStart = e + 1 + (text[e + 1] == '+' ? 1 : 0);
    std::from_chars(text.data() + expStart, text.data() + text.size(), exponent);
    n.scale = exponent + 1;
    RoundNumber(n, precision);
    return n;
}

double ToDouble(const NumberBuffer& n) {
    if (n.digits.empty()) return 0.0;
    std::string text = "0." + n.digits + "e" + std::to_string(n.scale);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return n.negative ? -value : value;
}

void AppendExponent(std::string& out, int32_t value, char expChar, int32_t minDigits, bool positiveSign) {
    out += expChar;
    if (value < 0) {
        out += '-';
        value = -value;
    } else if (positiveSign) {
        out += '+';
    }
    const std::string digits = std::to_string(value);
    if (static_cast<int32_t>(digits.size()) < minDigits) {
        out.append(static_cast<size_t>(minDigits) - digits.size(), '0');
    }
    out += digits;
}

void InsertGroups(std::string& integer) {
    std::string grouped;
    grouped.reserve(integer.size() + integer.size() / kGroupSize);
    for (size_t k = 0; k < integer.size(); ++k) {
        if (k > 0 && (integer.size() - k) % kGroupSize == 0) grouped += ',';
        grouped += integer[k];
    }
    integer.swap(grouped);
}

void FormatFixed(std::string& out, const NumberBuffer& n, int32_t decimals, bool group) {
    const std::string& d = n.digits;
    size_t di = 0;
    int32_t digPos = n.scale;
    if (digPos > 0) {
        std::string integer;
        for (int32_t k = 0; k < digPos; ++k) integer += di < d.size() ? d[di++] : '0';
        if (group) InsertGroups(integer);
        out += integer;
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        if (digPos < 0) {
            const int32_t zeros = std::min(-digPos, decimals);
            out.append(static_cast<size_t>(zeros), '0');
            decimals -= zeros;
        }
        for (; decimals > 0; --decimals) out += di < d.size() ? d[di++] : '0';
    }
}

void FormatScientific(std::string& out, const NumberBuffer& n, int32_t digits, char expChar) {
    const std::string& d = n.digits;
    size_t di = 0;
    out += di < d.size() ? d[di++] : '0';
    if (digits != 1) {  // "E0" has no decimal point
        out += '.';
        for (int32_t k = 1; k < digits; ++k) out += di < d.size() ? d[di++] : '0';
    }
    AppendExponent(out, d.empty() ? 0 : n.scale - 1, expChar, 3, true);
}

void FormatGeneral(std::string& out, const NumberBuffer& n, int32_t maxDigits, char expChar) {
    const std::string& d = n.digits;
    size_t di = 0;
    int32_t digPos = n.scale;
    const bool scientific = digPos > maxDigits || digPos < -3;
    if (scientific) digPos = 1;
    if (digPos > 0) {
        for (; digPos > 0; --digPos) out += di < d.size() ? d[di++] : '0';
    } else {
        out += '0';
    }
    if (di < d.size() || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos) out += '0';
        out.append(d, di);
    }
    if (scientific) AppendExponent(out, n.scale - 1, expChar, 2, true);
}

// The standard specifiers shared by every number type; D and X are handled by the integer formatter.
std::string FormatStandard(NumberBuffer n, char letter, int32_t digits, int32_t generalDigits) {
    std::string out;
    switch (letter) {
        case 'C':
        case 'c':
            if (digits < 0) digits = kDefaultDecimals;
            RoundNumber(n, n.scale + digits);
            if (n.negative) out += '(';
            out += "\xC2\xA4";  // the invariant currency sign
            FormatFixed(out, n, digits, true);
            if (n.negative) out += ')';
            return out;
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            if (digits < 0) digits = kDefaultDecimals;
            RoundNumber(n, n.scale + digits);
            if (n.negative) out += '-';
            FormatFixed(out, n, digits, letter == 'N' || letter == 'n');
            return out;
        case 'E':
        case 'e':
            if (digits < 0) digits = 6;
            ++digits;
            RoundNumber(n, digits);
            if (n.negative) out += '-';
            FormatScientific(out, n, digits, letter);
            return out;
        case 'G':
        case 'g':
            if (digits < 1) digits = generalDigits;
            RoundNumber(n, digits);
            if (n.negative) out += '-';
            FormatGeneral(out, n, digits, letter == 'G' ? 'E' : 'e');
            return out;
        case 'P':
        case 'p':
            if (digits < 0) digits = kDefaultDecimals;
            n.scale += 2;
            RoundNumber(n, n.scale + digits);
            if (n.negative) out += '-';
            FormatFixed(out, n, digits, true);
            out += " %";
            return out;
        default:
            throw FormatException(kBadSpecifier);
    }
}

char At(std::string_view s, size_t i) { return i < s.size() ? s[i] : '\0'; }

bool PerMilleAt(std::string_view s, size_t i) { return s.substr(i, 3) == "\xE2\x80\xB0"; }

// Offset of the section (0 positive, 1 negative, 2 zero) of a custom format; 0 when absent or empty.
size_t FindSection(std::string_view format, int32_t section) {
    if (section == 0) return 0;
    size_t i = 0;
    while (i < format.size()) {
        const char ch = format[i++];
        switch (ch) {
            case '\'':
            case '"':
                while (i < format.size() && format[i++] != ch) {
                }
                break;
            case '\\':
                if (i < format.size()) ++i;
                break;
            case ';':
                if (--section != 0) break;
                return i < format.size() && format[i] != ';' ? i : 0;
            default:
                break;
        }
    }
    return 0;
}

// Custom numeric format ("0.00", "#,##0", "0.#%", "0.0E+00", "pos;neg;zero", 'literal', \x).
std::string FormatCustom(NumberBuffer n, std::string_view format) {
    int32_t digitCount = 0;
    int32_t decimalPos = -1;
    int32_t firstDigit = 0;
    int32_t lastDigit = 0;
    bool scientific = false;
    bool thousandSeps = false;
    size_t section = FindSection(format, n.digits.empty() ? 2 : n.negative ? 1 : 0);
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = std::numeric_limits<int32_t>::max();
        lastDigit = 0;
        scientific = false;
        thousandSeps = false;
        int32_t thousandPos = -1;
        int32_t thousandCount = 0;
        int32_t scaleAdjust = 0;
        size_t i = section;
        while (i < format.size() && format[i] != ';') {
            if (PerMilleAt(format, i)) {
                scaleAdjust += 3;
                i += 3;
                continue;
            }
            const char ch = format[i++];
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    if (firstDigit == std::numeric_limits<int32_t>::max()) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (i < format.size() && format[i++] != ch) {
                    }
                    break;
                case '\\':
                    if (i < format.size()) ++i;
                    break;
                case 'E':
                case 'e':
                    if (At(format, i) == '0' ||
                        ((At(format, i) == '+' || At(format, i) == '-') && At(format, i + 1) == '0')) {
                        while (At(format, ++i) == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas right before the decimal point divide by a thousand each instead of grouping.
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3;
            } else {
                thousandSeps = true;
            }
        }
        if (!n.digits.empty()) {
            n.scale += scaleAdjust;
            RoundNumber(n, scientific ? digitCount : n.scale + digitCount - decimalPos);
            if (n.digits.empty()) {
                // Rounded to zero: the zero section applies when there is one.
                const size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            n.scale = 0;
        }
        break;
    }

    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int32_t digPos = 0;
    int32_t adjust = 0;
    if (scientific) {
        digPos = decimalPos;
    } else {
        digPos = std::max(n.scale, decimalPos);
        adjust = n.scale - decimalPos;
    }

    // Positions (counted from the decimal point) after which a group separator goes.
    std::vector<int32_t> groupPos;
    if (thousandSeps) {
        const int32_t totalDigits = digPos + std::min(adjust, 0);
        const int32_t numDigits = std::max(firstDigit, totalDigits);
        for (int32_t total = kGroupSize; numDigits > total; total += kGroupSize) groupPos.push_back(total);
    }
    auto groupIndex = static_cast<int32_t>(groupPos.size()) - 1;

    std::string out;
    if (n.negative && section == 0) out += '-';
    const std::string& dig = n.digits;
    size_t di = 0;
    bool decimalWritten = false;
    auto maybeGroup = [&] {
        if (thousandSeps && digPos > 1 && groupIndex >= 0 &&
            digPos == groupPos[static_cast<size_t>(groupIndex)] + 1) {
            out += ',';
            --groupIndex;
        }
    };

    size_t i = section;
    while (i < format.size() && format[i] != ';') {
        const bool perMille = PerMilleAt(format, i);
        const char ch = perMille ? '\0' : format[i];
        i += perMille ? 3 : 1;
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // Integer digits beyond the placeholders all come out at the first one.
            while (adjust > 0) {
                out += di < dig.size() ? dig[di++] : '0';
                maybeGroup();
                --digPos;
                --adjust;
            }
        }
        if (perMille) {
            out += "\xE2\x80\xB0";
            continue;
        }
        switch (ch) {
            case '#':
            case '0': {
                char c = '\0';
                if (adjust < 0) {
                    ++adjust;
                    c = digPos <= firstDigit ? '0' : '\0';
                } else {
                    c = di < dig.size() ? dig[di++] : (digPos > lastDigit ? '0' : '\0');
                }
                if (c != '\0') {
                    out += c;
                    maybeGroup();
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                if (lastDigit < 0 || (decimalPos < digitCount && di < dig.size())) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case '%':
                out += '%';
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (i < format.size() && format[i] != ch) out += format[i++];
                if (i < format.size()) ++i;
                break;
            case '\\':
                if (i < format.size()) out += format[i++];
                break;
            case 'E':
            case 'e': {
                if (!scientific) {
                    out += ch;
                    if (At(format, i) == '+' || At(format, i) == '-') out += format[i++];
                    while (At(format, i) == '0') out += format[i++];
                    break;
                }
                bool positiveSign = false;
                int32_t minDigits = 0;
                if (At(format, i) == '0') {
                    ++minDigits;
                } else if (At(format, i) == '+' && At(format, i + 1) == '0') {
                    positiveSign = true;
                } else if (!(At(format, i) == '-' && At(format, i + 1) == '0')) {
                    out += ch;
                    break;
                }
                while (At(format, ++i) == '0') ++minDigits;
                minDigits = std::min(minDigits, 10);
                AppendExponent(out, dig.empty() ? 0 : n.scale - decimalPos, ch, minDigits, positiveSign);
                scientific = false;
                break;
            }
            default:
                out += ch;
                break;
        }
    }
    return out;
}

struct Specifier {
    char letter = 0;  // 0: a custom format
    int32_t digits = -1;
};

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A letter with at most two digits is a standard specifier; anything else is a custom format.
Specifier ParseSpecifier(std::string_view format) {
    if (format.empty()) return {'G', -1};
    if (!IsAsciiLetter(format[0])) return {};
    size_t i = 1;
    int32_t digits = -1;
    if (i < format.size() && IsDigit(format[i])) {
        digits = format[i++] - '0';
        while (i < format.size() && IsDigit(format[i])) {
            digits = digits * 10 + (format[i++] - '0');
            if (digits >= 10) break;
        }
    }
    if (i != format.size()) return {};
    return {format[0], digits};
}

std::string FormatInteger(uint64_t magnitude, bool negative, uint64_t bits, std::string_view format) {
    const Specifier specifier = ParseSpecifier(format);
    switch (specifier.letter) {
        case 'G':
        case 'g':
            if (specifier.digits > 0) break;
            [[fallthrough]];
        case 'D':
        case 'd': {
            std::string digits = std::to_string(magnitude);
            std::string out = negative ? "-" : "";
            if (static_cast<int32_t>(digits.size()) < specifier.digits) {
                out.append(static_cast<size_t>(specifier.digits) - digits.size(), '0');
            }
            return out + digits;
        }
        case 'X':
        case 'x': {
            const char* hex = specifier.letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
            std::string digits;
            do {
                digits.insert(digits.begin(), hex[bits & 0xF]);
                bits >>= 4;
            } while (bits != 0);
            if (static_cast<int32_t>(digits.size()) < specifier.digits) {
                digits.insert(0, static_cast<size_t>(specifier.digits) - digits.size(), '0');
            }
            return digits;
        }
        case 'R':
        case 'r':
            throw FormatException(kBadSpecifier);
        default:
            break;
    }
    NumberBuffer n = FromInteger(magnitude, negative);
    if (specifier.letter == 0) return FormatCustom(std::move(n), format);
    return FormatStandard(std::move(n), specifier.letter, specifier.digits, 0);
}

uint64_t Magnitude(int64_t value) {
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

const char* NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return nullptr;
}

std::string FormatFloating(double value, bool single, std::string_view format) {
    const Specifier specifier = ParseSpecifier(format);
    if (const char* named = NonFiniteText(value)) return named;
    const int32_t general = single ? kFloatPrecision : kDoublePrecision;
    const int32_t roundTrip = single ? kFloatRoundTripPrecision : kDoubleRoundTripPrecision;
    int32_t precision = general;
    switch (specifier.letter) {
        case 'R':
        case 'r': {
            NumberBuffer n = FromDouble(value, general);
            const double back = ToDouble(n);
            const bool same = single ? static_cast<float>(back) == static_cast<float>(value) : back == value;
            if (same) return FormatStandard(std::move(n), 'G', general, general);
            return FormatStandard(FromDouble(value, roundTrip), 'G', roundTrip, roundTrip);
        }
        case 'E':
        case 'e':
            if (specifier.digits > general - 1) precision = roundTrip;
            break;
        case 'G':
        case 'g':
            if (specifier.digits > general) precision = roundTrip;
            break;
        case 'D':
        case 'd':
        case 'X':
        case 'x':
            throw FormatException(kBadSpecifier);
        default:
            break;
    }
    NumberBuffer n = FromDouble(value, precision);
    if (specifier.letter == 0) return FormatCustom(std::move(n), format);
    return FormatStandard(std::move(n), specifier.letter, specifier.digits, general);
}

// ---- parsing ----

enum class ParseStatus { Ok, BadFormat, Overflow };

bool IsNumberWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

template <class T>
ParseStatus ParseInteger(std::string_view text, T& result) {
    using Limits = std::numeric_limits<T>;
    result = 0;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && IsNumberWhite(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const size_t start = i;
    const uint64_t limit =
        negative ? static_cast<uint64_t>(Limits::max()) + 1 : static_cast<uint64_t>(Limits::max());
    uint64_t magnitude = 0;
    bool overflow = false;
    for (; i < n && IsDigit(text[i]); ++i) {
        const auto digit = static_cast<uint64_t>(text[i] - '0');
        if (overflow || magnitude > (limit - digit) / 10) {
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
            if (!decimal && seenNonZero) ++leadingExponent;
            if (decimal && !seenNonZero) --leadingExponent;
            clean += c;
        } else if (c == '.' && !decimal) {
            decimal = true;
            clean += c;
        } else if (c == ',' && anyDigit && !decimal) {
            continue;
        } else {
            break;
        }
    }
    if (!anyDigit) return ParseStatus::BadFormat;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        // The exponent only counts with at least one digit; otherwise the 'e' is left unread.
        size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < n && IsDigit(text[j])) {
            const bool expNegative = text[i + 1] == '-';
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
    if (i != n) return ParseStatus::BadFormat;

    double value = 0.0;
    const auto r = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (r.ec == std::errc::result_out_of_range) {
        if (!seenNonZero || leadingExponent <= 0) {
            value = 0.0;  // too small: the runtime reads it as zero
        } else {
            return ParseStatus::Overflow;
        }
    } else if (r.ec != std::errc()) {
        return ParseStatus::BadFormat;
    }
    result = negative ? -value : value;
    return ParseStatus::Ok;
}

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
        const auto narrowed = static_cast<float>(value);
        if (std::isinf(narrowed)) return ParseStatus::Overflow;
    }
    result = static_cast<float>(value);
    return ParseStatus::Ok;
}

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

std::string FloatToString(float value) { return FormatFloating(value, true, {}); }

std::string DoubleToString(double value) { return FormatFloating(value, false, {}); }

std::string ToString(int32_t value, std::string_view format) {
    return FormatInteger(Magnitude(value), value < 0, static_cast<uint32_t>(value), format);
}

std::string ToString(int64_t value, std::string_view format) {
    return FormatInteger(Magnitude(value), value < 0, static_cast<uint64_t>(value), format);
}

std::string ToString(uint32_t value, std::string_view format) {
    return FormatInteger(value, false, value, format);
}

std::string ToString(uint64_t value, std::string_view format) {
    return FormatInteger(value, false, value, format);
}

std::string ToString(float value, std::string_view format) { return FormatFloating(value, true, format); }

std::string ToString(double value, std::string_view format) { return FormatFloating(value, false, format); }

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
