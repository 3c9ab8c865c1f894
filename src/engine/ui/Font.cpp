/*
 * Builds named fonts on request, plus one default shared by all its callers.
 */
#include "engine/ui/Font.h"

namespace engine {

Font::Font() = default;

// Bases initialise before members, so Object gets the name before it is moved from.
Font::Font(std::string name, int32_t fontSize)
    : Object(name), fontSize_(fontSize), fontNames_{std::move(name)} {}

std::shared_ptr<Font> Font::CreateDynamicFontFromOSFont(std::string fontName, int32_t size) {
    return std::make_shared<Font>(std::move(fontName), size);
}

const std::shared_ptr<Font>& Font::GetDefault() {
    static const std::shared_ptr<Font> font = std::make_shared<Font>("Arial", 16);
    return font;
}

}  // namespace engine
