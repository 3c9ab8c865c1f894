#include "lua/lib/CommonUtilTweenRules.h"

#include <array>
#include <charconv>
#include <stdexcept>
#include <string>

#include "engine/core/Debug.h"
#include "engine/text/Utf.h"

namespace CommonUtil::detail {

namespace {

// What the runtime's enumeration parser says of a name it does not know; the shortcut goes on with its
// fallback, so the failure is logged, not raised.
void LogUnknownName(std::string_view name, std::string_view enumName) {
    engine::Debug::LogException(std::invalid_argument("Requested value '" + std::string(name) +
                                                      "' was not found in " + std::string(enumName) + "."));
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
    static constexpr std::array<std::string_view, 4> kNames = {"fast", "fastbeyond360", "worldaxisadd",
                                                               "localaxisadd"};
    const std::string_view trimmed = engine::Trim(name);
    int32_t number = -1;
    const auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), number);
    if (ec == std::errc() && end == trimmed.data() + trimmed.size()) {
        if (number >= 0 && number < static_cast<int32_t>(kNames.size()))
            return static_cast<engine::RotateMode>(number);
    } else {
        const std::string lower = engine::ToLowerInvariant(trimmed);
        for (size_t i = 0; i < kNames.size(); ++i)
            if (lower == kNames[i]) return static_cast<engine::RotateMode>(i);
    }
    LogUnknownName(name, "RotateMode");
    return engine::RotateMode::Fast;
}

engine::Transform* TransformOf(engine::Object* object) {
    if (object == nullptr) return nullptr;
    if (auto* t = dynamic_cast<engine::Transform*>(object)) return t;
    if (auto* go = dynamic_cast<engine::GameObject*>(object)) return go->transform();
    if (auto* c = dynamic_cast<engine::Component*>(object))
        return c->gameObject() != nullptr ? c->gameObject()->transform() : nullptr;
    return nullptr;
}

engine::Transform* FindTransform(engine::Object* root, std::string_view path) {
    engine::Transform* start = TransformOf(root);
    if (start == nullptr || path.empty()) return start;
    return start->Find(path);
}

}  // namespace CommonUtil::detail
