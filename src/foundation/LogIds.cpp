/*
 * Shortens ids for logging: "abcdef" becomes "abcd…", while "abcd" passes unchanged.
 */
#include "foundation/LogIds.h"

bool LogIds::Full() { return Settings::Get(LogLevelSetting) == "debug"; }

std::string LogIds::Shown(std::string_view id) {
    if (Full() || id.size() <= kShownChars) return std::string(id);
    return std::string(id.substr(0, kShownChars)) + "…";
}
