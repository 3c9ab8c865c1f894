/*
 * Turns a count of 100 ns ticks into calendar fields, Unix time and text, and back again. Calendar
 * input is reduced to a whole number of days since 0001-01-01, and GetDate reverses that step for
 * the field getters, month arithmetic and formatting. Current time and local offsets come from
 * Clock::Current(), which works in Unix milliseconds, so values pass through UnixEpochTicks on the
 * way in and out. Parsing checks its fields before it calls the calendar constructor, because that
 * constructor clamps bad dates instead of refusing them.
 */
#include "engine/core/DateTime.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Clock.h"

namespace engine {
namespace {

// Days of the year that precede each month: entry m - 1 is the offset of the first day of month m,
// and entry m minus entry m - 1 is its length. The thirteenth entry exists so that December has an
// end.
constexpr int32_t kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int32_t kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Counts the days of all full years before this one, with the leap days, then adds the days within
// the year. For 1970-01-01, y is 1969 and n = 718685 + 492 - 19 + 4 + 0 + 1 - 1 = 719162, which
// times TicksPerDay is UnixEpochTicks. The month indexes the table unchecked, so callers must pass
// 1 to 12.
int64_t DateToTicks(int32_t year, int32_t month, int32_t day) {
    const int32_t* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    int64_t y = year - 1;
    int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

int64_t RoundedTicks(double value, int64_t scale) {
    // The platform rounds spans built from doubles to whole milliseconds.
    double ms = value * (static_cast<double>(scale) / TimeSpan::TicksPerMillisecond);
    // The cast below truncates toward zero, so half a millisecond of the same sign makes it round
    // halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    ms += ms >= 0 ? 0.5 : -0.5;
    return static_cast<int64_t>(ms) * TimeSpan::TicksPerMillisecond;
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double ms) { return {RoundedTicks(ms, TicksPerMillisecond)}; }
TimeSpan TimeSpan::FromSeconds(double s) { return {RoundedTicks(s, TicksPerSecond)}; }
TimeSpan TimeSpan::FromMinutes(double m) { return {RoundedTicks(m, TicksPerMinute)}; }
TimeSpan TimeSpan::FromHours(double h) { return {RoundedTicks(h, TicksPerHour)}; }
TimeSpan TimeSpan::FromDays(double d) { return {RoundedTicks(d, TicksPerDay)}; }

// Century years are leap only when divisible by 400: 2000 is, 1900 is not.
bool DateTime::IsLeapYear(int32_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// A month outside 1 to 12 gives 0 instead of reading past the table.
int32_t DateTime::DaysInMonth(int32_t year, int32_t month) {
    if (month < 1 || month > 12) return 0;
    const int32_t* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   int32_t millisecond, DateTimeKind kind)
    : kind_(kind) {
    // Date fields are clamped, with year and month first because the length of the month depends
    // on both: 2023-02-31 becomes 2023-02-28. The time fields are not clamped but simply added, so
    // hour 25 lands at 01:00 on the next day.
    if (year < 1) year = 1;
    if (year > 9999) year = 9999;
    if (month < 1) month = 1;
    if (month > 12) month = 12;
    int32_t dim = DaysInMonth(year, month);
    if (day < 1) day = 1;
    if (day > dim) day = dim;
    ticks_ = DateToTicks(year, month, day) + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromUnixMilliseconds(int64_t ms, DateTimeKind kind) {
    return DateTime(UnixEpochTicks + ms * TimeSpan::TicksPerMillisecond, kind);
}

DateTime DateTime::UtcNow() {
    return FromUnixMilliseconds(Clock::Current().UtcNowMilliseconds(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    Clock& c = Clock::Current();
    // The clock is read once, so the offset belongs to the same instant that is shifted. An offset
    // of 120 minutes adds 7200000 ms, and the stored ticks then show local wall time.
    int64_t utc = c.UtcNowMilliseconds();
    int64_t offset = c.LocalOffsetMinutes(utc);
    return FromUnixMilliseconds(utc + offset * 60000, DateTimeKind::Local);
}

DateTime DateTime::Today() { return Now().Date(); }

// Peels off blocks of 400, 100, 4 and 1 years, which hold 146097, 36524, 1461 and 365 days, and
// leaves in n the zero-based day of the year.
void DateTime::GetDate(int32_t& year, int32_t& month, int32_t& day) const {
    int64_t n = ticks_ / TimeSpan::TicksPerDay;
    int64_t y400 = n / 146097;
    n -= y400 * 146097;
    int64_t y100 = n / 36524;
    // The last day of a 400-year block would count as a fifth century, since 146096 / 36524 is 4;
    // it belongs to the fourth, so the index stays at 3.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    int64_t y4 = n / 1461;
    n -= y4 * 1461;
    int64_t y1 = n / 365;
    // The same applies to the last day of a leap year. For 0004-12-31, n is 1460 and 1460 / 365 is
    // 4; held at 3, the year is 4 and 365 days remain, which is 31 December.
    if (y1 == 4) y1 = 3;
    year = static_cast<int32_t>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    n -= y1 * 365;
    const int32_t* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    int32_t m = 1;
    while (m < 12 && n >= days[m]) ++m;
    month = m;
    day = static_cast<int32_t>(n - days[m - 1] + 1);
}

// Year, Month and Day each repeat the whole split, so code that needs several fields is cheaper
// with one GetDate call, as in ToString.
int32_t DateTime::Year() const {
    int32_t y, m, d;
    GetDate(y, m, d);
    return y;
}
int32_t DateTime::Month() const {
    int32_t y, m, d;
    GetDate(y, m, d);
    return m;
}
int32_t DateTime::Day() const {
    int32_t y, m, d;
    GetDate(y, m, d);
    return d;
}

DayOfWeek DateTime::GetDayOfWeek() const {
    // Day 0, 0001-01-01, is a Monday, hence the + 1 with Sunday as 0. For 1970-01-01, 719163 % 7
    // is 4, a Thursday.
    return static_cast<DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

int32_t DateTime::DayOfYear() const {
    int32_t y, m, d;
    GetDate(y, m, d);
    const int32_t* days = IsLeapYear(y) ? kDaysToMonth366 : kDaysToMonth365;
    return days[m - 1] + d;
}

DateTime DateTime::AddMonths(int32_t months) const {
    int32_t y, m, d;
    GetDate(y, m, d);
    // A zero-based month index, which may run past either end of the year.
    int32_t i = m - 1 + months;
    if (i >= 0) {
        m = i % 12 + 1;
        y += i / 12;
    } else {
        // Division truncates toward zero, so negative indexes need their own formulas. January
        // minus one month gives i = -1, month 12 and year - 1; i = -12 gives month 1, also of the
        // previous year.
        m = 12 + (i + 1) % 12;
        y += (i - 11) / 12;
    }
    // A day the new month lacks falls back to its last day: 31 January plus one month is 28 or 29
    // February. The time of day and the kind are kept.
    int32_t dim = DaysInMonth(y, m);
    if (d > dim) d = dim;
    return DateTime(DateToTicks(y, m, d) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

// An Unspecified value is taken as local here but as UTC in ToLocalTime, so both methods shift it.
// Only a value already of the target kind comes back unchanged.
DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // Read as local time: subtract the offset that applies around that instant.
    int64_t localMs = (ticks_ - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    int64_t offset = Clock::Current().LocalOffsetMinutes(localMs);
    return DateTime(ticks_ - offset * TimeSpan::TicksPerMinute, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    int64_t utcMs = (ticks_ - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    int64_t offset = Clock::Current().LocalOffsetMinutes(utcMs);
    return DateTime(ticks_ + offset * TimeSpan::TicksPerMinute, DateTimeKind::Local);
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
    int64_t t = ticks_ - UnixEpochTicks;
    // Floor division so instants before 1970 round down like the platform.
    int64_t q = t / TimeSpan::TicksPerMillisecond;
    // Truncating division gives quotient 0 and remainder -1 for one tick before the epoch; the
    // decrement makes that -1 ms. Exact multiples have no remainder and stay as they are.
    if (t % TimeSpan::TicksPerMillisecond < 0) --q;
    return q;
}

int64_t DateTime::ToUnixTimeSeconds() const {
    int64_t t = ticks_ - UnixEpochTicks;
    int64_t q = t / TimeSpan::TicksPerSecond;
    if (t % TimeSpan::TicksPerSecond < 0) --q;
    return q;
}

// Reads from left to right with one shared position, and writes out only on success, so a failed
// parse leaves the caller's value alone.
bool DateTime::TryParse(std::string_view text, DateTime& out) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    size_t pos = 0;
    // Takes between one and maxDigits digits, so "2024-3-5" parses as well as "2024-03-05". The
    // largest limit used is 7, which cannot overflow int32_t.
    auto number = [&](int maxDigits, int32_t& value) {
        int digits = 0;
        value = 0;
        while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + (text[pos] - '0');
            ++pos;
            ++digits;
        }
        return digits > 0;
    };
    int32_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    if (!number(4, y)) return false;
    if (pos >= text.size() || (text[pos] != '-' && text[pos] != '/')) return false;
    // The second separator must match the first: "2024-03/05" is refused.
    char sep = text[pos++];
    if (!number(2, mo)) return false;
    if (pos >= text.size() || text[pos] != sep) return false;
    ++pos;
    if (!number(2, d)) return false;
    DateTimeKind kind = DateTimeKind::Unspecified;
    if (pos < text.size()) {
        if (text[pos] != ' ' && text[pos] != 'T') return false;
        ++pos;
        if (!number(2, h)) return false;
        if (pos >= text.size() || text[pos] != ':') return false;
        ++pos;
        if (!number(2, mi)) return false;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!number(2, s)) return false;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                int32_t frac = 0;
                size_t start = pos;
                if (!number(7, frac)) return false;
                // Scales the fraction to milliseconds by its digit count: ".5" becomes 500, and
                // ".1239" is cut to 123. An eighth digit stays unread and fails the end-of-text
                // test below.
                size_t digits = pos - start;
                while (digits < 3) {
                    frac *= 10;
                    ++digits;
                }
                while (digits > 3) {
                    frac /= 10;
                    --digits;
                }
                ms = frac;
            }
        }
        if (pos < text.size() && text[pos] == 'Z') {
            kind = DateTimeKind::Utc;
            ++pos;
        }
        if (pos != text.size()) return false;
    }
    // Must come before the constructor, whose clamping would turn 2023-02-30 into the 28th instead
    // of failing.
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59 || y < 1)
        return false;
    out = DateTime(y, mo, d, h, mi, s, ms, kind);
    return true;
}

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) format = "yyyy-MM-dd HH:mm:ss";
    int32_t y, mo, d;
    GetDate(y, mo, d);
    std::string out;
    char buf[16];
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // Equal neighbouring letters form one specifier, and the run length selects its form: "MM"
        // pads March to 03, "M" gives 3.
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        auto put = [&](int value, int width) {
            std::snprintf(buf, sizeof buf, "%0*d", width, value);
            out += buf;
        };
        switch (c) {
            case 'y':
                if (run >= 4)
                    put(y, 4);
                else
                    put(y % 100, run >= 2 ? 2 : 1);
                break;
            case 'M':
                put(mo, run >= 2 ? 2 : 1);
                break;
            case 'd':
                put(d, run >= 2 ? 2 : 1);
                break;
            case 'H':
                put(Hour(), run >= 2 ? 2 : 1);
                break;
            case 'h': {
                // The 12-hour clock has no zero: hours 0 and 12 both print as 12, and 13 prints as
                // 1.
                int hh = Hour() % 12;
                put(hh == 0 ? 12 : hh, run >= 2 ? 2 : 1);
                break;
            }
            case 'm':
                put(Minute(), run >= 2 ? 2 : 1);
                break;
            case 's':
                put(Second(), run >= 2 ? 2 : 1);
                break;
            case 'f': {
                int64_t frac = ticks_ % TimeSpan::TicksPerSecond;  // 7 digits
                std::snprintf(buf, sizeof buf, "%07lld", static_cast<long long>(frac));
                // Keeps the leading digits, so fractions are cut and not rounded: 1234567 ticks
                // with "fff" print as 123. Runs longer than 7 print 7 digits.
                out.append(buf, run > 7 ? 7 : run);
                break;
            }
            case 't':
                out += Hour() < 12 ? (run >= 2 ? "AM" : "A") : (run >= 2 ? "PM" : "P");
                break;
            case '\'':
            case '"': {
                size_t j = i + 1;
                while (j < format.size() && format[j] != c) out += format[j++];
                // Resumes after the closing quote and skips the usual advance by run. An unclosed
                // literal takes the rest of the format, and the other kind of quote inside it is
                // plain text.
                i = j + 1;
                continue;
            }
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

}  // namespace engine
