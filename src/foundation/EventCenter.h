#pragma once

#include "engine/core/Event.h"

namespace Common {

// Global notifications without a natural owner.
class EventCenter {
public:
    // Raised right after the player picked a language and it was set; localised texts listen while enabled.
    // Defined beside its run-scope entry, so a program that listens links the entry too.
    static engine::Event<> OnChangeLanguage;
};

}  // namespace Common
