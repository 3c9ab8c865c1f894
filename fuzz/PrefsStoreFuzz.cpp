// A preference store file as a crash, a disk fault or an edit may leave it. Decoding must never crash; a
// text that decodes must write a store that decodes to the same values and writes the very same text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsFormat.h"

using engine::prefs::Values;

namespace {

bool SameValues(const Values& a, const Values& b) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia->first != ib->first || ia->second.index() != ib->second.index()) return false;
        if (const float* f = std::get_if<float>(&ia->second)) {
            const float g = std::get<float>(ib->second);
            // Every NaN is kept as the one quiet NaN, so NaNs compare as NaNs.
            if (*f != *f ? g == g : std::memcmp(f, &g, sizeof g) != 0) return false;
        } else if (ia->second != ib->second) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Values first;
    if (!engine::prefs::DecodeStore(text, first).empty()) return 0;
    const std::string written = engine::prefs::EncodeStore(first);
    Values second;
    if (!engine::prefs::DecodeStore(written, second).empty()) std::abort();
    if (!SameValues(first, second)) std::abort();
    if (engine::prefs::EncodeStore(second) != written) std::abort();
    return 0;
}
