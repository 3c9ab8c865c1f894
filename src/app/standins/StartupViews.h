#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

// The first scene's developer server picker, as a stand-in that takes a developer's choice by call (the
// headless player and the tests close it). It goes when the developer tools land.
class SelectServerView : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(SelectServerView)
public:
    std::function<void()> onClose;
    // The switch to a game-server entry, set by the start-up that owns the server table.
    std::function<void(int32_t)> onChoose;
    // Switches to a game-server entry (a wipe of the local data when it differs from the stored one).
    void Choose(int32_t serverId);
    void Close();
};
