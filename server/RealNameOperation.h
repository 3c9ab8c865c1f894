#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace testsupport {

class GameServer;

// The age in whole years on the UTC day of `nowUtcSec` of the holder of a resident identity number: the
// birth date is its characters 7 to 14 (yyyyMMdd). None for a number that is not 18 characters or whose
// date is no date or lies ahead.
std::optional<int32_t> AgeOfIdNumber(const std::string& idNumber, int64_t nowUtcSec);

// "ANTI_INDULGENCE", open to anyone (the check comes before the first system query): result 0 with the age
// for a number with a birth date, else result 2 (failed). The name is not checked. Nothing is kept.
void AddRealNameOperation(GameServer& server);

}  // namespace testsupport
