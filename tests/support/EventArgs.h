#pragma once

#include <type_traits>

#include "engine/core/Event.h"

namespace testsupport {

// A typed event is the engine's event with one fixed argument list and nothing of its own: checking that
// list at compile time is all its tests need (the engine's event has its own tests).
template <class E, class... Args>
inline constexpr bool kEventOf =
    std::is_base_of_v<engine::Event<Args...>, E> &&
    sizeof(E) == sizeof(engine::Event<Args...>) && std::is_default_constructible_v<E>;

}  // namespace testsupport
