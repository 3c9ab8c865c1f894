#pragma once

#include <string>
#include <string_view>

namespace QVLua {

// Texts between UTF-16 and script strings without loss: a scrambled table text may hold unpaired
// surrogates, which cross as their own three-byte sequences (the generalised UTF-8 form) and come back
// unchanged.
std::string Utf16ToScriptText(std::u16string_view text);
std::u16string ScriptTextToUtf16(std::string_view text);

}  // namespace QVLua
