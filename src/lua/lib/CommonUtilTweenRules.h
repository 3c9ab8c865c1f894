#pragma once

// What every tween shortcut of the scripts shares: the ease and rotate-mode names and the rule for a
// duration of exactly 0. Targets are found by the scripts' one lookup rule (LuaLookup).
#include <string_view>

#include "engine/tween/Tweener.h"

namespace CommonUtil::detail {

// A null or empty name gives OutQuad; otherwise the name without regard to case, or an ease's decimal
// number; a name that matches nothing is logged as an exception and gives OutQuad.
engine::Ease ResolveEase(std::string_view name);
// The same for rotate modes, with Fast in place of OutQuad.
engine::RotateMode ResolveRotateMode(std::string_view name);

// The common rule: nothing for a missing target; for a duration of exactly 0 `write` puts the end value
// in place and no tween is made; otherwise `start` makes the tween, which gets the named ease.
template <class T, class Write, class Start>
void Shortcut(T* target, float duration, std::string_view ease, Write write, Start start) {
    if (target == nullptr) return;
    if (duration == 0.0f) {
        write(*target);
        return;
    }
    engine::TweenerPtr tween = start(*target);
    tween->SetEase(ResolveEase(ease));
}

}  // namespace CommonUtil::detail
