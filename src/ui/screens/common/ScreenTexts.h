#pragma once

// Texts the screens write the same way.

#include <cstdint>
#include <string>

#include "config/TextLocalizationResolvers.h"

namespace engine {
class Text;
}

namespace screentexts {

// A label showing a language key with its arguments: a localised label keeps the key, so the screen dump
// reads the key and the arguments as well as the text; before a language table is installed it shows the
// key. A plain label gets the localised text.
void SetKeyText(engine::Text* text, const std::string& key, LocalizationArgs args = {});

// A label filled at run time with a text of the screen's own: a localised label gives up its template key
// (and arguments), so a language change does not write the key's text over it. None: nothing.
void SetDynamicText(engine::Text* text, const std::string& value);

// A countdown field: decimal, left-padded with "0" to two characters; a longer value is not cut.
std::string PadTwo(int64_t value);

}  // namespace screentexts
