#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"

namespace QVLua {
class LuaEnv;
}

// Pointer data as the scripts see it: a copy of what the callbacks of the event trigger listener get.
struct PointerEventView {
    int32_t pointerId = -1;
    int32_t button = 0;
    engine::Vector2 position;
    engine::Vector2 delta;
    engine::Vector2 pressPosition;
    int32_t clickCount = 0;
    bool dragging = false;
};

// Registers the event trigger listener, the small widgets, the preview generator and the quad graphic for
// templates, and their script-facing operations with the Lua host. Safe to call more than once.
void InstallSmallWidgetTypes();
void RegisterSmallWidgetScriptTypes(QVLua::LuaEnv& env);
