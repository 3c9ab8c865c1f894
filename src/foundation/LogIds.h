#pragma once

#include <string>
#include <string_view>

#include "foundation/Settings.h"

// The device's and the player's ids as log lines show them: the first four characters and "…" at the
// default log level, so a shared log does not hand out who played; in full at the debug level
// (the setting "log_level" set to "debug").
class LogIds {
public:
    static constexpr SettingDef LogLevelSetting{"log_level", "info"};
    static constexpr size_t kShownChars = 4;

    static std::string Shown(std::string_view id);
    static bool Full();
};
