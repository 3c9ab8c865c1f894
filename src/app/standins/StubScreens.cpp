/*
 * Holds the click binding shared by the stub screens, kept out of their templates so it is
 * compiled once.
 */
#include "app/standins/StubScreens.h"

#include <algorithm>
#include <memory>

#include "config/GameConst.h"
#include "config/StageConfig.h"
#include "data/BattleModel.h"
#include "data/CommonModel.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/GameContext.h"
#include "ui/framework/frame/UIFrame.h"
#include "ui/framework/frame/UIManager.h"

namespace Ombrel::UIFramework {

namespace {
using Listener = engine::Button::ButtonClickedEvent::Listener;
}

void detail::BindClick(engine::Button* button, const Listener& listener) {
    if (button == nullptr) return;
    // Removing an equal listener first keeps a repeated AddListeners from making one click run the
    // handler twice.
    button->onClick().RemoveListener(listener);
    button->onClick().AddListener(listener);
}

}  // namespace Ombrel::UIFramework

