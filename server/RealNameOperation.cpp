/*
 * Works out an age from the birth date inside an identity number and answers it as a command.
 * AgeOfIdNumber checks the date by turning it into a day count and back with DaysFromCivil and
 * CivilFromDays, then compares it with the current UTC day. The handler turns an absent age into
 * the failed result.
 */
#include "server/RealNameOperation.h"

#include <boost/json.hpp>
#include <cctype>
#include <ctime>

#include "server/GameServer.h"

namespace testsupport {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, which puts the leap day last: January and February belong to
    // the year before.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of that year from 0: 1 March gives 0 and 1 January gives 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, working in the same March-based years and 400-year cycles of
// 146097 days.
void CivilFromDays(int64_t z, int64_t& y, int64_t& m, int64_t& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Removes the leap days before dividing by 365. On the last day of a cycle, 146096, the sum is
    // 145999 and the year 399; without the last term it would be 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

}  // namespace

std::optional<int32_t> AgeOfIdNumber(const std::string& idNumber, int64_t nowUtcSec) {
    if (idNumber.size() != 18) return std::nullopt;
    // std::stoll would also take spaces or a sign, so each of the eight characters must be a
    // digit.
    for (size_t i = 6; i < 14; ++i)
        if (!std::isdigit(static_cast<unsigned char>(idNumber[i]))) return std::nullopt;
    const int64_t year = std::stoll(idNumber.substr(6, 4));
    const int64_t month = std::stoll(idNumber.substr(10, 2));
    const int64_t day = std::stoll(idNumber.substr(12, 2));
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    // A day past the month's end (0231) is no date: it would come back as another day.
    int64_t cy = 0, cm = 0, cd = 0;
    CivilFromDays(DaysFromCivil(year, month, day), cy, cm, cd);
    if (cy != year || cm != month || cd != day) return std::nullopt;
    int64_t ny = 0, nm = 0, nd = 0;
    CivilFromDays(nowUtcSec / 86400, ny, nm, nd);
    int64_t age = ny - year;
    // One year less until the birthday is reached: born 1990-06-15, the age is 33 on 2024-06-14
    // and 34 the day after.
    if (nm < month || (nm == month && nd < day)) --age;
    if (age < 0) return std::nullopt;
    return static_cast<int32_t>(age);
}

void AddRealNameOperation(GameServer& server) {
    server.Handle(
        "ANTI_INDULGENCE",
        [](OpContext& ctx) {
            const auto* id = ctx.body.if_contains("verifyID");
            // A missing or non-string verifyID becomes an empty string, which the length check
            // turns into result 2.
            const std::string number = id != nullptr && id->is_string() ? std::string(id->as_string()) : "";
            // A timestamp set in the server's state replaces the clock, which makes the answer
            // repeatable.
            const int64_t now = ctx.state.info.timestamp ? *ctx.state.info.timestamp
                                                         : static_cast<int64_t>(std::time(nullptr));
            const std::optional<int32_t> age = AgeOfIdNumber(number, now);
            boost::json::object r;
            r["result"] = age ? 0 : 2;
            // Age 0 is also a real answer for an infant, so only the result tells it from a
            // failure.
            r["age"] = age.value_or(0);
            return boost::json::value(std::move(r));
        },
        GameServer::Access::Open);
}

}  // namespace testsupport
