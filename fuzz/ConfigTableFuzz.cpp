// A configuration text as it arrives: maybe scrambled, then read by a holder. Holders throw on bad
// tables (that stops the load); anything else, a crash or a hang, is a fault.
#include <cstdint>
#include <exception>
#include <string>

#include "config/OtherConfig.h"
#include "engine/text/Utf.h"
#include "foundation/CodingUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::u16string wide = engine::Utf8ToUtf16(text);
    (void)CodingUtil::CharXorDecrypt(wide, u"Arc!L4ne#Tbl&K3y");
    // Three tables separated by form feeds, as OtherConfig takes them.
    std::string parts[3];
    size_t i = 0;
    for (char c : text) {
        if (c == '\f' && i < 2)
            ++i;
        else
            parts[i] += c;
    }
    try {
        OtherConfig config;
        config.FromJson(parts[0], parts[1], parts[2]);
    } catch (const std::exception&) {
    }
    return 0;
}
