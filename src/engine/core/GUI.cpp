/*
 * Collects the labels and buttons drawn during a frame into a list held per engine, and answers
 * buttons from a single click. A draw call fetches the current engine's frame record and appends
 * to it; without a current engine nothing is stored and no button is pressed. A click waits until
 * the next frame start, when a hook empties the list and hands the click to the buttons.
 */
#include "engine/core/GUI.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {

// The frame's drawing of one engine: emptied at the start of every frame, once something has drawn.
struct GUIFrame {
    GUIFrame() {
        // The hook captures this, so the record must stay at one address for as long as the engine
        // can run it.
        Engine::Current().AddPhaseHook(Engine::Phase::FrameStart, [this] {
            draws.clear();
            // Overwritten even when nothing is pending, so a click that hit no button lasts one
            // frame only.
            click = pendingClick;
            pendingClick.reset();
        });
    }
    std::vector<GUIDraw> draws;
    std::optional<Vector2> pendingClick;
    std::optional<Vector2> click;
};

GUIFrame* CurrentFrame() {
    Engine* engine = Engine::CurrentOrNull();
    return engine != nullptr ? &engine->Extension<GUIFrame>() : nullptr;
}

void Draw(GUIDraw::Kind kind, const Rect& position, std::string_view text, const GUIStyle& style) {
    if (GUIFrame* frame = CurrentFrame()) frame->draws.push_back({kind, position, std::string(text), style});
}

}  // namespace

void GUI::Label(const Rect& position, std::string_view text) { Label(position, text, GUIStyle{}); }

void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
    Draw(GUIDraw::Kind::Label, position, text, style);
}

bool GUI::Button(const Rect& position, std::string_view text) { return Button(position, text, GUIStyle{}); }

bool GUI::Button(const Rect& position, std::string_view text, const GUIStyle& style) {
    Draw(GUIDraw::Kind::Button, position, text, style);
    GUIFrame* frame = CurrentFrame();
    if (frame == nullptr || !frame->click || !position.Contains(*frame->click)) return false;
    frame->click.reset();
    return true;
}

const std::vector<GUIDraw>& GUI::FrameDraws() {
    static const std::vector<GUIDraw> none;
    GUIFrame* frame = CurrentFrame();
    return frame != nullptr ? frame->draws : none;
}

std::string GUI::FrameText() {
    std::string out;
    for (const GUIDraw& draw : FrameDraws()) {
        if (!out.empty()) out += '\n';
        out += draw.text;
    }
    return out;
}

void GUI::Click(const Vector2& point) {
    if (GUIFrame* frame = CurrentFrame()) frame->pendingClick = point;
}

}  // namespace engine
