#include "lua/lib/CommonUtilTweenRules.h"

#include <stdexcept>
#include <string>

#include "engine/core/Debug.h"
#include "engine/text/Utf.h"
#include "lua/lib/LuaLookup.h"

namespace CommonUtil::detail {

namespace {

// What the runtime's enumeration parser says of a name it does not know; the shortcut goes on with its
// fallback, so the failure is logged, not raised.
void LogUnknownName(std::string_view name, std::string_view enumName) {
    engine::Debug::LogException(std::invalid_argument("Requested value '" + std::string(name) +
                                                      "' was not found in " + std::string(enumName)));
}

}  // namespace

engine::Ease ResolveEase(std::string_view name) {
    if (name.empty()) return engine::Ease::OutQuad;
    if (std::optional<engine::Ease> ease = engine::ParseEase(engine::Trim(name))) return *ease;
    LogUnknownName(name, "Ease");
    return engine::Ease::OutQuad;
}

engine::RotateMode ResolveRotateMode(std::string_view name) {
    if (name.empty()) return engine::RotateMode::Fast;
    try {
        return static_cast<engine::RotateMode>(QVLua::LuaLookup::ParseEnumName(
            name, "RotateMode",
            {{"Fast", 0}, {"FastBeyond360", 1}, {"WorldAxisAdd", 2}, {"LocalAxisAdd", 3}}));
    } catch (const std::invalid_argument& e) {
        engine::Debug::LogException(e);
        return engine::RotateMode::Fast;
    }
}

}  // namespace CommonUtil::detail
