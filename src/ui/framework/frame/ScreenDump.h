#pragma once

// The open screens seen through text: what a headless run, a test or a tester reads instead of pixels,
// and pressing a control by the path the dump shows.
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Ombrel::UIFramework {

class UIFrame;

struct ControlEntry {
    std::string path;  // from the screen object down, "LevelWindow/Panel/StartButton"
    std::string kind;  // the most telling component: Button, Toggle, Text, Image, List, ...
    bool active = false;
    bool interactable = false;
    std::string text;
    std::string textKey;
    std::vector<std::string> textArgs;
    std::string sprite;
    float fill = -1.0f;  // a filled image's amount or a slider's share of its range, else -1
    std::vector<std::string> listEntries;
    bool redDot = false;  // a red-dot marker that is showing
};

struct ScreenEntry {
    std::string id;
    std::string kind;  // "window", "popup" or "panel"
    bool current = false;
    std::vector<ControlEntry> controls;
};

class ScreenDump {
public:
    // The screens that are showing: the current window and other visible windows, then the open panels,
    // each in a stable order.
    static std::vector<ScreenEntry> Collect(UIFrame& frame);
    static std::string Text(UIFrame& frame);
    static std::string Json(UIFrame& frame);

    struct PressResult {
        bool accepted = false;
        std::string message;
    };
    // Taps the centre of the control at `path` (as the dump writes it) through the event system. Refused
    // with the reason when no open screen has that path, or when it is hidden, covered or not
    // interactable.
    static PressResult Press(UIFrame& frame, const std::string& path);

    // The same over a root of views that live outside the frame (the first scene's start-up views, shown
    // before the frame exists): each active child of the root is a "view" whose id is its name.
    static std::vector<ScreenEntry> Collect(engine::GameObject& viewRoot);
    static std::string Text(engine::GameObject& viewRoot);
    static std::string Json(engine::GameObject& viewRoot);
    static PressResult Press(engine::GameObject& viewRoot, const std::string& path);
    // Types `text` into the input field at `path` as a player would: the whole text, then the end of the
    // edit. Refused like a press when the field is hidden or not interactable.
    static PressResult Fill(engine::GameObject& viewRoot, const std::string& path, const std::string& text);
};

}  // namespace Ombrel::UIFramework
