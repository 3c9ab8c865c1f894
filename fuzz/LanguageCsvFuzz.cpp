// The language table is CSV with quoting and multi-line fields.
#include <cstdint>
#include <exception>
#include <span>

#include "config/LanguageConfig.h"
#include "engine/core/Debug.h"

// Every odd table logs a line: printing them would slow the run many times over.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        LanguageConfig config;
        config.ParseLanguageCSV(std::span<const uint8_t>(data, size));
    } catch (const std::exception&) {
    }
    return 0;
}
