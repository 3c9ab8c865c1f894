/*
 * Passes the picker's choice and its closing on to callbacks set from outside.
 */
#include "app/standins/StartupViews.h"

#include "engine/core/GameObject.h"

void SelectServerView::Choose(int32_t serverId) {
    if (onChoose) onChoose(serverId);
}

void SelectServerView::Close() {
    gameObject()->SetActive(false);
    // Copied first, so the callback may replace onClose while running.
    std::function<void()> action = onClose;
    if (action) action();
}

ENGINE_COMPONENT_DEFINE(SelectServerView)
