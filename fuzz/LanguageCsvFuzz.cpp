// The language table is CSV with quoting and multi-line fields.
#include <cstdint>
#include <exception>
#include <span>

#include "config/LanguageConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        LanguageConfig config;
        config.ParseLanguageCSV(std::span<const uint8_t>(data, size));
    } catch (const std::exception&) {
    }
    return 0;
}
