/*
 * Turns integers and floating values into text under standard specifiers and custom patterns.
 * ParseSpecifier decides which of the two a format is; the value becomes a NumberBuffer of decimal
 * digits, RoundNumber cuts it to the digits asked for, and a writer lays them out. Decimal,
 * hexadecimal and non-finite values are written directly, without a buffer. Rounding has to come
 * before writing, because the writers copy digits without rounding and the sign may vanish when a
 * value rounds to zero. Custom patterns are read twice: ScanSection measures the placeholders,
 * then CustomWriter fills them.
 */
#include "engine/text/Number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// General formatting shows 7 digits for a float and 15 for a double. The round-trip counts, 9 and
// 17, are enough to identify any value of the type.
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
    // Examples: 123.45 is "12345" with scale 3, 0.00123 is "123" with scale -2, and 1200 is "12"
    // with scale 4.
    std::string digits;
    int32_t scale = 0;
    bool negative = false;
};

// Keeps pos significant positions, rounding half away from zero on the digit after them. A result of zero
// drops the sign, which is why -0.001 formats as "0.00" and not "-0.00".
void RoundNumber(NumberBuffer& n, int32_t pos) {
    std::string& d = n.digits;
    const auto len = static_cast<int32_t>(d.size());
    // `i == pos` fails when pos is negative or past the end. A negative pos means the value is
    // below a tenth of the last kept place, so it becomes zero without looking at a digit.
    int32_t i = std::clamp(pos, 0, len);
    if (i == pos && i < len && d[static_cast<size_t>(i)] >= '5') {
        while (i > 0 && d[static_cast<size_t>(i - 1)] == '9') --i;
        if (i > 0) {
            ++d[static_cast<size_t>(i - 1)];
        } else {
            // The kept digits were all nines, or none were kept. 9.99 at two positions turns into
            // "1" with scale 2, which is 10; 0.005 at position 0 turns into "1" with scale -1,
            // which is 0.01.
            ++n.scale;
            d[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && d[static_cast<size_t>(i - 1)] == '0') --i;
    }
    // Zero has one form, with empty digits, scale 0 and no sign; the writers test for empty
    // digits.
    if (i == 0) {
        n.scale = 0;
        n.negative = false;
    }
    d.resize(static_cast<size_t>(i));
}

NumberBuffer FromInteger(uint64_t magnitude, bool negative) {
    NumberBuffer n;
    // Returning here also guards the trimming loop below, which relies on at least one nonzero
    // digit.
    if (magnitude == 0) return n;
    // Room for the 20 digits of the largest uint64_t.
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
    // Negative zero compares equal too, so it loses its sign and formats as "0". Callers must have
    // dealt with NaN and infinities, whose text has no exponent to parse.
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
    // Skips the '.' at index 1 and takes the digits up to the 'e'.
    n.digits.append(text.substr(2, e - 2));
    int32_t exponent = 0;
    // from_chars accepts a minus sign but not a plus sign, so the plus is stepped over.
    const size_t expStart = e + 1 + (text[e + 1] == '+' ? 1 : 0);
    std::from_chars(text.data() + expStart, text.data() + text.size(), exponent);
    // Scientific text has one digit before the point and the buffer has none: 1.5e3 becomes "15"
    // with scale 4.
    n.scale = exponent + 1;
    RoundNumber(n, precision);
    return n;
}

// Parses the digits back for the round-trip test of 'R'. If rounding up pushed the number beyond
// the double range, from_chars leaves the 0.0, the test fails and the longer precision is used.
double ToDouble(const NumberBuffer& n) {
    if (n.digits.empty()) return 0.0;
    std::string text = "0." + n.digits + "e" + std::to_string(n.scale);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return n.negative ? -value : value;
}

// Pads with zeros to `minDigits` but does not cut: 5 with a minimum of 3 and a plus sign gives
// "E+005".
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
        // Counts the digits still to come, so groups align from the right: in "1234567" commas go
        // before index 1 and index 4, giving "1,234,567".
        if (k > 0 && (integer.size() - k) % kGroupSize == 0) grouped += ',';
        grouped += integer[k];
    }
    integer.swap(grouped);
}

// Expects `n` already rounded to `decimals` places; digits left over would be silently dropped.
void FormatFixed(std::string& out, const NumberBuffer& n, int32_t decimals, bool group) {
    const std::string& d = n.digits;
    size_t di = 0;
    int32_t digPos = n.scale;
    if (digPos > 0) {
        std::string integer;
        // Once the digits run out, zeros stand for the trailing ones the buffer does not store, as
        // in "12" with scale 4 for 1200.
        for (int32_t k = 0; k < digPos; ++k) integer += di < d.size() ? d[di++] : '0';
        if (group) InsertGroups(integer);
        out += integer;
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        // A negative scale means zeros between the point and the first digit: "123" with scale -2
        // and five decimals gives "0.00123".
        if (digPos < 0) {
            const int32_t zeros = std::min(-digPos, decimals);
            out.append(static_cast<size_t>(zeros), '0');
            decimals -= zeros;
        }
        for (; decimals > 0; --decimals) out += di < d.size() ? d[di++] : '0';
    }
}

// `digits` counts the leading digit as well, so three decimals arrive here as 4.
void FormatScientific(std::string& out, const NumberBuffer& n, int32_t digits, char expChar) {
    const std::string& d = n.digits;
    size_t di = 0;
    out += di < d.size() ? d[di++] : '0';
    if (digits != 1) {  // "E0" has no decimal point
        out += '.';
        for (int32_t k = 1; k < digits; ++k) out += di < d.size() ? d[di++] : '0';
    }
    // The scale is one more than the exponent, since the first digit now stands before the point.
    // Zero has no meaningful scale and gets exponent 0.
    AppendExponent(out, d.empty() ? 0 : n.scale - 1, expChar, 3, true);
}

void FormatGeneral(std::string& out, const NumberBuffer& n, int32_t maxDigits, char expChar) {
    const std::string& d = n.digits;
    size_t di = 0;
    int32_t digPos = n.scale;
    // With 7 digits, 1234567 has scale 7 and stays plain, while 12345678 has scale 8 and becomes
    // "1.234568E+07". At the small end 0.0001 (scale -3) stays plain and 0.00001 becomes "1E-05".
    const bool scientific = digPos > maxDigits || digPos < -3;
    if (scientific) digPos = 1;
    if (digPos > 0) {
        for (; digPos > 0; --digPos) out += di < d.size() ? d[di++] : '0';
    } else {
        out += '0';
    }
    // The buffer has no trailing zeros, so the remaining digits are appended as they are, and a
    // whole number gets no point.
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
            // Scale plus decimals is the number of significant positions to keep: 1234.5678 with
            // two decimals keeps 4 + 2 = 6 digits, giving 1234.57.
            RoundNumber(n, n.scale + digits);
            // The sign is read after rounding, which may have cleared it.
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
            // The precision of 'E' counts decimals, and the digit before the point comes on top.
            ++digits;
            RoundNumber(n, digits);
            if (n.negative) out += '-';
            FormatScientific(out, n, digits, letter);
            return out;
        case 'G':
        case 'g':
            // Both "G" and "G0" fall back to the type's own digit count.
            if (digits < 1) digits = generalDigits;
            RoundNumber(n, digits);
            if (n.negative) out += '-';
            FormatGeneral(out, n, digits, letter == 'G' ? 'E' : 'e');
            return out;
        case 'P':
        case 'p':
            if (digits < 0) digits = kDefaultDecimals;
            // Raising the scale by two multiplies by 100 without arithmetic error: 0.256 becomes
            // 25.6 and prints as "25.60 %". For zero, RoundNumber sets the scale back to 0.
            n.scale += 2;
            RoundNumber(n, n.scale + digits);
            if (n.negative) out += '-';
            FormatFixed(out, n, digits, true);
            out += " %";
            return out;
        default:
            // A lone unknown letter such as "Z" still parses as a standard specifier and is
            // rejected here.
            throw FormatException(kBadSpecifier);
    }
}

// Reads past the end give '\0', so lookahead in a pattern needs no bounds checks.
char At(std::string_view s, size_t i) { return i < s.size() ? s[i] : '\0'; }

// Matches the three UTF-8 bytes of the per mille sign. `i` must not exceed the length, or substr
// throws.
bool PerMilleAt(std::string_view s, size_t i) { return s.substr(i, 3) == "\xE2\x80\xB0"; }

// Moves `i` past the quoted literal or the escaped character that `ch` (just read) opens.
void SkipLiteral(std::string_view format, size_t& i, char ch) {
    if (ch == '\\') {
        if (i < format.size()) ++i;
        return;
    }
    // An unclosed quote runs to the end of the format.
    while (i < format.size() && format[i++] != ch) {
    }
}

// Offset of the section (0 positive, 1 negative, 2 zero) of a custom format; 0 when absent or empty.
size_t FindSection(std::string_view format, int32_t section) {
    if (section == 0) return 0;
    size_t i = 0;
    while (i < format.size()) {
        const char ch = format[i++];
        switch (ch) {
            case '\'':
            case '"':
            case '\\':
                // Skipping literals keeps a quoted or escaped ';' from being taken as a separator.
                SkipLiteral(format, i, ch);
                break;
            case ';':
                if (--section != 0) break;
                // In "0;;z" the negative section is empty, so section 1 gives offset 0, while
                // section 2 gives offset 3.
                return i < format.size() && format[i] != ';' ? i : 0;
            default:
                break;
        }
    }
    return 0;
}

// What the placeholders of one section of a custom format ask for.
struct CustomLayout {
    int32_t digitCount = 0;                                    // '#' and '0' placeholders
    int32_t decimalPos = -1;                                   // placeholders before the decimal point
    int32_t firstDigit = std::numeric_limits<int32_t>::max();  // placeholders before the first '0'
    int32_t lastDigit = 0;                                     // placeholders up to and with the last '0'
    bool scientific = false;
    bool thousandSeps = false;
    int32_t scaleAdjust = 0;  // powers of ten from '%', per mille and scaling commas
};

CustomLayout ScanSection(std::string_view format, size_t section) {
    // For "#,##0.00" the scan ends with digitCount 6, decimalPos 4, firstDigit 3, lastDigit 6 and
    // thousandSeps set.
    CustomLayout l;
    int32_t thousandPos = -1;
    int32_t thousandCount = 0;
    size_t i = section;
    while (i < format.size() && format[i] != ';') {
        if (PerMilleAt(format, i)) {
            l.scaleAdjust += 3;
            i += 3;
            continue;
        }
        const char ch = format[i++];
        switch (ch) {
            case '#':
                ++l.digitCount;
                break;
            case '0':
                if (l.firstDigit == std::numeric_limits<int32_t>::max()) l.firstDigit = l.digitCount;
                ++l.digitCount;
                l.lastDigit = l.digitCount;
                break;
            case '.':
                if (l.decimalPos < 0) l.decimalPos = l.digitCount;
                break;
            case ',':
                // Commas before the first placeholder or after the point have no effect.
                if (l.digitCount > 0 && l.decimalPos < 0) {
                    if (thousandPos >= 0) {
                        // Adjacent commas are counted together, since they may turn out to be
                        // scaling commas.
                        if (thousandPos == l.digitCount) {
                            ++thousandCount;
                            break;
                        }
                        // Placeholders came between the previous comma and this one, so the
                        // previous one asked for grouping.
                        l.thousandSeps = true;
                    }
                    thousandPos = l.digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                l.scaleAdjust += 2;
                break;
            case '\'':
            case '"':
            case '\\':
                SkipLiteral(format, i, ch);
                break;
            case 'E':
            case 'e':
                // An 'E' counts as an exponent when zeros follow it, directly or after a sign;
                // otherwise it is literal text.
                if (At(format, i) == '0' ||
                    ((At(format, i) == '+' || At(format, i) == '-') && At(format, i + 1) == '0')) {
                    // Steps over the sign and the zeros, which would otherwise be counted as digit
                    // placeholders.
                    while (At(format, ++i) == '0') {
                    }
                    l.scientific = true;
                }
                break;
            default:
                break;
        }
    }
    // Without a point, the decimal position lies after the last placeholder.
    if (l.decimalPos < 0) l.decimalPos = l.digitCount;
    if (thousandPos >= 0) {
        // Commas right before the decimal point divide by a thousand each instead of grouping.
        if (thousandPos == l.decimalPos) {
            // "0,," has two commas at the decimal position, so the adjustment is -6 and 12345678
            // prints as "12".
            l.scaleAdjust -= thousandCount * 3;
        } else {
            l.thousandSeps = true;
        }
    }
    return l;
}

// Picks the section for the value and rounds the value to that section's placeholders; a value that
// rounds to zero moves on to the zero section when there is one. Returns the section's offset.
size_t ChooseSectionAndRound(NumberBuffer& n, std::string_view format, CustomLayout& layout) {
    // Zero asks for the third section and negative values for the second; FindSection falls back
    // to the first.
    size_t section = FindSection(format, n.digits.empty() ? 2 : n.negative ? 1 : 0);
    while (true) {
        layout = ScanSection(format, section);
        if (n.digits.empty()) {
            n.scale = 0;
            return section;
        }
        n.scale += layout.scaleAdjust;
        // A scientific section keeps as many digits as it has placeholders. Otherwise the decimals
        // are fixed: 3.14159 under "0.00" keeps 1 + 3 - 1 = 3 digits.
        RoundNumber(n,
                    layout.scientific ? layout.digitCount : n.scale + layout.digitCount - layout.decimalPos);
        if (n.digits.empty()) {
            // With two sections, a negative value that rounds to zero moves from the second
            // section back to the first. The loop ends on the next turn because the digits are now
            // empty.
            const size_t zeroSection = FindSection(format, 2);
            if (zeroSection != section) {
                section = zeroSection;
                continue;
            }
        }
        return section;
    }
}

// Writes a rounded value through the placeholders and literals of its section.
class CustomWriter {
public:
    CustomWriter(const NumberBuffer& n, std::string_view format, const CustomLayout& layout)
        : n_(n), format_(format), layout_(layout), scientific_(layout.scientific) {
        // Converts placeholder counts into positions relative to the decimal point, where 1 is the
        // units digit and 0 the first decimal. "0.00" gives firstDigit_ 1 and lastDigit_ -2.
        firstDigit_ = layout.firstDigit < layout.decimalPos ? layout.decimalPos - layout.firstDigit : 0;
        lastDigit_ = layout.lastDigit > layout.decimalPos ? layout.decimalPos - layout.lastDigit : 0;
        if (scientific_) {
            // adjust_ stays 0 here: digits fill the placeholders from the left, and the exponent
            // makes up the difference.
            digPos_ = layout.decimalPos;
        } else {
            digPos_ = std::max(n.scale, layout.decimalPos);
            // Positive when the value has more integer digits than placeholders, negative when it
            // has fewer. 1234.5 under "0.0" gives 3, and 5 under "000" gives -2.
            adjust_ = n.scale - layout.decimalPos;
        }
        // Positions (counted from the decimal point) after which a group separator goes.
        if (layout.thousandSeps) {
            // The negative part of adjust_ takes off placeholders that have no digit behind them,
            // while numDigits puts back those forced to print a zero.
            const int32_t totalDigits = digPos_ + std::min(adjust_, 0);
            const int32_t numDigits = std::max(firstDigit_, totalDigits);
            for (int32_t total = kGroupSize; numDigits > total; total += kGroupSize)
                groupPos_.push_back(total);
        }
        // Digits are written from the left, so the highest separator position is used first.
        groupIndex_ = static_cast<int32_t>(groupPos_.size()) - 1;
    }

    std::string Write(size_t section) {
        // A separate negative section has to supply its own sign; just the first section gets an
        // automatic minus.
        if (n_.negative && section == 0) out_ += '-';
        size_t i = section;
        while (i < format_.size() && format_[i] != ';') {
            const bool perMille = PerMilleAt(format_, i);
            const char ch = perMille ? '\0' : format_[i];
            i += perMille ? 3 : 1;
            // '.' also triggers this, so a pattern like ".0" still prints the integer digits of
            // 12.3.
            if (adjust_ > 0 && (ch == '#' || ch == '0' || ch == '.')) LeadingDigits();
            if (perMille) {
                out_ += "\xE2\x80\xB0";
                continue;
            }
            WriteChar(ch, i);
        }
        // Moves the text out, so a writer is good for one call.
        return std::move(out_);
    }

private:
    // Integer digits beyond the placeholders all come out at the first one.
    void LeadingDigits() {
        while (adjust_ > 0) {
            // The '0' restores trailing zeros that the buffer does not store.
            out_ += NextDigit('0');
            MaybeGroup();
            --digPos_;
            --adjust_;
        }
    }

    char NextDigit(char fallback) { return di_ < n_.digits.size() ? n_.digits[di_++] : fallback; }

    void MaybeGroup() {
        // digPos_ is still the position of the digit just written, hence the + 1: in 1234567 the
        // separators follow positions 7 and 4.
        if (layout_.thousandSeps && digPos_ > 1 && groupIndex_ >= 0 &&
            digPos_ == groupPos_[static_cast<size_t>(groupIndex_)] + 1) {
            out_ += ',';
            --groupIndex_;
        }
    }

    void Placeholder() {
        char c = '\0';
        // This placeholder lies left of the value's first digit. It prints a zero from the
        // pattern's first '0' onward and nothing before it: 5 under "#00" gives "05".
        if (adjust_ < 0) {
            ++adjust_;
            c = digPos_ <= firstDigit_ ? '0' : '\0';
        } else {
            // After the digits run out, zeros go on up to the last '0' placeholder and stop there,
            // so 2.5 under "0.0#" gives "2.5".
            c = NextDigit(digPos_ > lastDigit_ ? '0' : '\0');
        }
        if (c != '\0') {
            out_ += c;
            MaybeGroup();
        }
        --digPos_;
    }

    // `i` is just past the character; literals and exponents move it on.
    void WriteChar(char ch, size_t& i) {
        switch (ch) {
            case '#':
            case '0':
                Placeholder();
                break;
            case '.':
                if (digPos_ != 0 || decimalWritten_) break;
                // The point appears when a decimal '0' is required or digits remain for the
                // decimal placeholders: under "0.#", 2 gives "2" and 2.5 gives "2.5".
                if (lastDigit_ < 0 || (layout_.decimalPos < layout_.digitCount && di_ < n_.digits.size())) {
                    out_ += '.';
                    decimalWritten_ = true;
                }
                break;
            case '%':
                out_ += '%';
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (i < format_.size() && format_[i] != ch) out_ += format_[i++];
                if (i < format_.size()) ++i;
                break;
            case '\\':
                // Copies the escaped character as it is, even if it is a placeholder; a trailing
                // backslash writes nothing.
                if (i < format_.size()) out_ += format_[i++];
                break;
            case 'E':
            case 'e':
                Exponent(ch, i);
                break;
            default:
                out_ += ch;
                break;
        }
    }

    // The first exponent of a scientific section writes the exponent; any later one is a literal.
    void Exponent(char ch, size_t& i) {
        if (!scientific_) {
            out_ += ch;
            // Copies the sign and zeros along with the letter, so the zeros are not taken for
            // placeholders.
            if (At(format_, i) == '+' || At(format_, i) == '-') out_ += format_[i++];
            while (At(format_, i) == '0') out_ += format_[i++];
            return;
        }
        bool positiveSign = false;
        int32_t minDigits = 0;
        if (At(format_, i) == '0') {
            // Counts the zero that the loop below steps over. With a sign in front the loop steps
            // over the sign instead, so the count starts at 0.
            ++minDigits;
        } else if (At(format_, i) == '+' && At(format_, i + 1) == '0') {
            positiveSign = true;
        } else if (!(At(format_, i) == '-' && At(format_, i + 1) == '0')) {
            out_ += ch;
            return;
        }
        while (At(format_, ++i) == '0') ++minDigits;
        minDigits = std::min(minDigits, 10);
        // 1234 under "0.0E+00" is rounded to "12" with scale 4; less the one placeholder before
        // the point the exponent is 3, giving "1.2E+03".
        AppendExponent(out_, n_.digits.empty() ? 0 : n_.scale - layout_.decimalPos, ch, minDigits,
                       positiveSign);
        scientific_ = false;
    }

    // Held by reference, as is the layout, so both must outlive the writer.
    const NumberBuffer& n_;
    std::string_view format_;
    const CustomLayout& layout_;
    bool scientific_;
    int32_t firstDigit_ = 0;
    int32_t lastDigit_ = 0;
    // Position of the next digit to write, falling by one per placeholder or leading digit.
    int32_t digPos_ = 0;
    int32_t adjust_ = 0;
    std::vector<int32_t> groupPos_;
    int32_t groupIndex_ = -1;
    // Index of the next unused digit in the buffer.
    size_t di_ = 0;
    bool decimalWritten_ = false;
    std::string out_;
};

// Custom numeric format ("0.00", "#,##0", "0.#%", "0.0E+00", "pos;neg;zero", 'literal', \x).
std::string FormatCustom(NumberBuffer n, std::string_view format) {
    CustomLayout layout;
    // Must run before the writer is built, as it fills `layout` and rounds `n`, and the writer's
    // constructor reads both.
    const size_t section = ChooseSectionAndRound(n, format, layout);
    return CustomWriter(n, format, layout).Write(section);
}

struct Specifier {
    char letter = 0;  // 0: a custom format
    // -1 means no count was given, which differs from an explicit 0: "F" prints two decimals and
    // "F0" none.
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
            // Stops at two significant digits, so "F100" leaves a character unread and is treated
            // as a custom format, while "F007" is still read as 7.
            if (digits >= 10) break;
        }
    }
    if (i != format.size()) return {};
    return {format[0], digits};
}

// `magnitude` and `negative` serve decimal output; `bits` is the two's complement pattern at the
// width of the original type and serves hexadecimal.
std::string FormatInteger(uint64_t magnitude, bool negative, uint64_t bits, std::string_view format) {
    const Specifier specifier = ParseSpecifier(format);
    switch (specifier.letter) {
        case 'G':
        case 'g':
            // A positive count limits the significant digits and needs rounding: 1234567 under
            // "G5" gives "1.2346E+06". Plain "G" prints the same as "D".
            if (specifier.digits > 0) break;
            [[fallthrough]];
        case 'D':
        case 'd': {
            std::string digits = std::to_string(magnitude);
            std::string out = negative ? "-" : "";
            // The sign is not part of the width: -5 under "D3" gives "-005".
            if (static_cast<int32_t>(digits.size()) < specifier.digits) {
                out.append(static_cast<size_t>(specifier.digits) - digits.size(), '0');
            }
            return out + digits;
        }
        case 'X':
        case 'x': {
            const char* hex = specifier.letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
            std::string digits;
            // Running the body at least once makes zero print as "0".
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
    // The general digit count can be 0, because 'G' gets this far only with a positive count of
    // its own.
    return FormatStandard(std::move(n), specifier.letter, specifier.digits, 0);
}

uint64_t Magnitude(int64_t value) {
    // Negates in unsigned arithmetic, since negating the smallest int64_t as a signed value would
    // overflow.
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

const char* NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return nullptr;
}

std::string FormatFloating(double value, bool single, std::string_view format) {
    const Specifier specifier = ParseSpecifier(format);
    // NaN and infinities ignore the format, so even a specifier rejected below does not throw for
    // them.
    if (const char* named = NonFiniteText(value)) return named;
    const int32_t general = single ? kFloatPrecision : kDoublePrecision;
    const int32_t roundTrip = single ? kFloatRoundTripPrecision : kDoubleRoundTripPrecision;
    int32_t precision = general;
    switch (specifier.letter) {
        case 'R':
        case 'r': {
            NumberBuffer n = FromDouble(value, general);
            const double back = ToDouble(n);
            // A float was widened to double on the way in, so the comparison must be made as float
            // to be fair to 7 digits.
            const bool same = single ? static_cast<float>(back) == static_cast<float>(value) : back == value;
            if (same) return FormatStandard(std::move(n), 'G', general, general);
            // 0.1 + 0.2 as a double reads back from 15 digits as 0.3, a different value, so it is
            // printed with 17 as "0.30000000000000004".
            return FormatStandard(FromDouble(value, roundTrip), 'G', roundTrip, roundTrip);
        }
        case 'E':
        case 'e':
            // 'E' needs one digit more than its count, hence the - 1: for a float "E6" fits in 7
            // digits and "E7" moves on to 9.
            if (specifier.digits > general - 1) precision = roundTrip;
            break;
        case 'G':
        case 'g':
            // 0.1f gives "0.1" under "G7" but "0.100000001" under "G9".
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
    // Other formats work on the value already cut to the general precision, so 0.1f under "F10"
    // prints "0.1000000000".
    NumberBuffer n = FromDouble(value, precision);
    if (specifier.letter == 0) return FormatCustom(std::move(n), format);
    return FormatStandard(std::move(n), specifier.letter, specifier.digits, general);
}

}  // namespace

std::string FloatToString(float value) { return FormatFloating(value, true, {}); }

std::string DoubleToString(double value) { return FormatFloating(value, false, {}); }

std::string ToString(int32_t value, std::string_view format) {
    // The cast to uint32_t comes before the widening to 64 bits, so -1 in hexadecimal is eight F
    // digits and not sixteen.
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

// Widening a float to double is exact; the flag keeps the float digit counts in use.
std::string ToString(float value, std::string_view format) { return FormatFloating(value, true, format); }

std::string ToString(double value, std::string_view format) { return FormatFloating(value, false, format); }

}  // namespace engine
