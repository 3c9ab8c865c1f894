#pragma once

#include <string>

#include "config/TextLocalizationResolvers.h"

namespace ShopScreens {

// A language key's text; the key itself before the language table is there (the first scene shows its
// views before the data set-up has finished) or when the table lacks it.
inline std::string Localized(const std::string& key) {
    return TextLocalizationResolvers::HasGetLocalization() ? TextLocalizationResolvers::GetLocalization(key)
                                                           : key;
}

}  // namespace ShopScreens
