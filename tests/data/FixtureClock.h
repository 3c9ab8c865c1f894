#pragma once

#include <cstdint>

namespace datatest {

// The fixtures' "now": 2023-11-14 22:13:20 UTC. One definition, so test files that use both fixtures'
// namespaces see one constant.
inline constexpr int64_t kNowMs = 1700000000000;
inline constexpr int32_t kNowSec = 1700000000;

}  // namespace datatest
