#pragma once

// The steps the hub tour's visits take again and again: the frame the screens are in, whether a window is
// on top, stepping the engine until something happens, and pressing a control by its dump path.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/ScreenInterfaces.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"

namespace arclane::tour {

inline Ombrel::UIFramework::UIFrame* Frame() {
    Veltrane::UIManager* ui = Veltrane::UIManager::main();
    return ui != nullptr ? ui->frame() : nullptr;
}

// Whether the window of that screen id is the current one.
inline bool OnTop(std::string_view id) {
    Ombrel::UIFramework::UIFrame* frame = Frame();
    Ombrel::UIFramework::IWindowController* window = frame != nullptr ? frame->CurrentWindows() : nullptr;
    return window != nullptr && window->ScreenId() == id;
}

// Steps the engine until `done` holds, for at most `frames` frames; stops early when the game quits.
template <class Done>
bool StepUntil(engine::Engine& engine, float dt, int32_t frames, Done done) {
    for (int32_t f = 0; f < frames && !done(); ++f) {
        engine.Step(dt);
        if (engine::Application::quitRequested()) return false;
    }
    return done();
}

// Presses a control by its dump path; the refusal's reason, or "" when it was pressed.
inline std::string PressPath(Ombrel::UIFramework::UIFrame& frame, const std::string& path) {
    const auto pressed = Ombrel::UIFramework::ScreenDump::Press(frame, path);
    return pressed.accepted ? std::string() : pressed.message;
}

}  // namespace arclane::tour
