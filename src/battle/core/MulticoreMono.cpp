/*
 * Throws the error for both registry templates when an id has no entry, naming the registry and
 * the id.
 */
#include "battle/core/MulticoreMono.h"

namespace multicore_detail {

void ThrowNotRegistered(int32_t id, const char* registry) {
    throw engine::KeyNotFoundException(std::string(registry) +
                                       ": no instance was registered under battle core id " +
                                       std::to_string(id) + ".");
}

}  // namespace multicore_detail
