#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// How an immediate-mode label or button is drawn. A font size of 0 is the skin's own.
struct GUIStyle {
    int32_t fontSize = 0;
    Color textColor = Color::white();
    // The fill behind the text; none draws the text alone.
    std::optional<Color> background;
    // Whether colour tags in the text are markup.
    bool richText = true;
};

// One thing drawn this frame, in screen points from the top-left corner (y grows downwards).
struct GUIDraw {
    enum class Kind { Label, Button };
    Kind kind = Kind::Label;
    Rect rect;
    std::string text;
    GUIStyle style;
};

// Immediate-mode drawing for developer overlays. Components draw from their OnGUI, which the engine
// calls once a frame after the late update. The headless engine has no screen to draw on: what is drawn
// goes into the frame's list, emptied when the next frame starts, so the host can print it after a step
// and tests can read it.
class GUI {
public:
    static void Label(const Rect& position, std::string_view text);
    static void Label(const Rect& position, std::string_view text, const GUIStyle& style);
    // True in the frame whose click (see Click) lies inside the rect; the first such button takes it.
    static bool Button(const Rect& position, std::string_view text);
    static bool Button(const Rect& position, std::string_view text, const GUIStyle& style);

    // What the current engine's components drew during the last frame, in drawing order.
    static const std::vector<GUIDraw>& FrameDraws();
    // The texts of FrameDraws, one per line.
    static std::string FrameText();
    // A click at that point in screen points, seen by the buttons of the next frame.
    static void Click(const Vector2& point);
};

}  // namespace engine
