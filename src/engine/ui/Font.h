#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A font is only a name and a design size here: texts measure with fixed metrics (see Text).
class Font : public Object {
public:
    Font();
    explicit Font(std::string name, int32_t fontSize = 16);
    static constexpr std::string_view StaticTypeName() { return "Font"; }
    std::string_view GetTypeName() const override { return "Font"; }

    int32_t fontSize() const { return fontSize_; }
    bool dynamic() const { return true; }
    const std::vector<std::string>& fontNames() const { return fontNames_; }
    void SetFontNames(std::vector<std::string> names) { fontNames_ = std::move(names); }

    static std::shared_ptr<Font> CreateDynamicFontFromOSFont(std::string fontName, int32_t size);
    // The built-in font ("Arial"), one for the whole run.
    static const std::shared_ptr<Font>& GetDefault();

private:
    int32_t fontSize_ = 16;
    std::vector<std::string> fontNames_;
};

}  // namespace engine
