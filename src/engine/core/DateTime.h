/*
 * Defines two small value types that each hold a signed 64-bit tick count, a duration and a point
 * in time, the latter tagged with a kind. Arithmetic on ticks is done inline, while work that
 * needs the calendar, the clock or rounding is only declared here. Operations return new values,
 * and those that shift a date by a span or by months carry its kind along. The kind takes no part
 * in comparison or subtraction, so values of different kinds should be converted before they are
 * combined.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A span of time in ticks of 100 ns, as the game's platform counts them.
struct TimeSpan {
    // Each unit builds on the one before. They are 64-bit because an hour, 36000000000 ticks, no
    // longer fits in 32 bits.
    static constexpr int64_t TicksPerMillisecond = 10000;
    static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    int64_t ticks = 0;

    // Exact, whereas the factories below take a double and round to whole milliseconds.
    static constexpr TimeSpan FromTicks(int64_t t) { return TimeSpan{t}; }
    static TimeSpan FromMilliseconds(double ms);
    static TimeSpan FromSeconds(double s);
    static TimeSpan FromMinutes(double m);
    static TimeSpan FromHours(double h);
    static TimeSpan FromDays(double d);

    // Whole components (truncated toward zero, as the platform gives them).
    int32_t Days() const { return static_cast<int32_t>(ticks / TicksPerDay); }
    // What remains after the larger units are taken out: a span of 90 minutes has Hours 1 and
    // Minutes 30, while TotalMinutes gives 90. For a negative span each part is negative or zero:
    // -90 minutes gives -1 and -30.
    int32_t Hours() const { return static_cast<int32_t>((ticks / TicksPerHour) % 24); }
    int32_t Minutes() const { return static_cast<int32_t>((ticks / TicksPerMinute) % 60); }
    int32_t Seconds() const { return static_cast<int32_t>((ticks / TicksPerSecond) % 60); }
    int32_t Milliseconds() const { return static_cast<int32_t>((ticks / TicksPerMillisecond) % 1000); }
    double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return {a.ticks + b.ticks}; }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return {a.ticks - b.ticks}; }
    friend constexpr TimeSpan operator-(TimeSpan a) { return {-a.ticks}; }
    // Compares ticks, the only non-static member, and the defaulted form supplies equality too.
    friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) = default;
};

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
// GetDayOfWeek casts a remainder of 0 to 6 straight to this type, so Sunday must stay 0 and the
// order must not change.
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and time in ticks since 0001-01-01 00:00, with the kind the platform keeps.
// Now()/UtcNow() read the engine's injectable wall clock.
class DateTime {
public:
    // 1970-01-01 00:00, which is 719162 days of 864000000000 ticks.
    static constexpr int64_t UnixEpochTicks = 621355968000000000LL;
    // The last tick of 9999-12-31, one less than 3652059 full days.
    static constexpr int64_t MaxTicks = 3155378975999999999LL;

    // The default value is 0001-01-01 00:00 with kind Unspecified.
    constexpr DateTime() = default;
    // Stores the ticks without a range check, unlike the calendar constructor, which clamps its
    // date. Being explicit, it keeps a plain integer from turning into a date unnoticed.
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks), kind_(kind) {}
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
             int32_t second = 0, int32_t millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();
    static DateTime FromUnixMilliseconds(int64_t ms, DateTimeKind kind = DateTimeKind::Utc);
    static bool IsLeapYear(int32_t year);
    static int32_t DaysInMonth(int32_t year, int32_t month);
    // "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "yyyy/MM/dd HH:mm:ss" and an optional "THH:mm:ss[Z]".
    static bool TryParse(std::string_view text, DateTime& out);

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int32_t Year() const;
    int32_t Month() const;
    int32_t Day() const;
    // Ticks start at midnight, so the total of whole hours modulo 24 is the hour of the day, with
    // no need for the calendar split. This expects ticks that are not negative.
    int32_t Hour() const { return static_cast<int32_t>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int32_t Minute() const { return static_cast<int32_t>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int32_t Second() const { return static_cast<int32_t>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int32_t Millisecond() const {
        return static_cast<int32_t>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000);
    }
    DayOfWeek GetDayOfWeek() const;
    int32_t DayOfYear() const;
    // Drops the part since midnight and keeps the kind; TimeOfDay returns exactly the part dropped
    // here.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan{ticks_ % TimeSpan::TicksPerDay}; }

    DateTime Add(TimeSpan span) const { return DateTime(ticks_ + span.ticks, kind_); }
    DateTime AddTicks(int64_t t) const { return DateTime(ticks_ + t, kind_); }
    // This and the other double-based methods go through the rounding factories, so adding 0.4 ms
    // changes nothing. Use AddTicks or Add for finer steps.
    DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
    DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
    DateTime AddMinutes(double m) const { return Add(TimeSpan::FromMinutes(m)); }
    DateTime AddHours(double h) const { return Add(TimeSpan::FromHours(h)); }
    DateTime AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }
    DateTime AddMonths(int32_t months) const;
    // Inherits the end-of-month rule of AddMonths: 2024-02-29 plus one year is 2025-02-28.
    DateTime AddYears(int32_t years) const { return AddMonths(years * 12); }

    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    int64_t ToUnixTimeMilliseconds() const;  // of this value read as UTC
    int64_t ToUnixTimeSeconds() const;

    // Custom format with the common specifiers: yyyy yy MM M dd d HH H hh h mm m ss s fff tt, quoted
    // literals and any other character as itself. Empty format gives "yyyy-MM-dd HH:mm:ss".
    std::string ToString(std::string_view format = {}) const;

    // Subtracts raw ticks: a local and a UTC value for the same instant differ by the local
    // offset.
    friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return {a.ticks_ - b.ticks_}; }
    friend DateTime operator+(const DateTime& a, TimeSpan s) { return a.Add(s); }
    friend DateTime operator-(const DateTime& a, TimeSpan s) { return a.Add(-s); }
    // Comparison ignores the kind, as the platform does.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    // Written out because a defaulted comparison would also take in kind_.
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

private:
    void GetDate(int32_t& year, int32_t& month, int32_t& day) const;
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
