#pragma once

#include <memory>

#include "app/hub/GameController.h"
#include "app/hub/HubScreenOpeners.h"
#include "app/hub/PopScreenOpeners.h"
#include "ui/framework/frame/NavigationBar.h"

// What the hub's own files see of the game controller and its users need not: the screen openers and the
// navigation bar's change event.
struct GameController::Impl {
    HubScreenOpeners openers;
    std::unique_ptr<PopScreenOpeners> popOpeners;
    Veltrane::BattleCore::ChangeNavigationByEvent changeNavigationByEvent;
};
