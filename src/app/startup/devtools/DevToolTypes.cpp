/*
 * Registers the developer components with the engine and connects the hub's console to the
 * frame-rate overlay. FrameRateOverlay keeps no state: it passes the switch on to FPSInfo, which
 * owns the overlay object.
 */
#include "app/startup/devtools/DevToolTypes.h"

#include <memory>

#include "app/startup/devtools/BattleUnitTester.h"
#include "app/startup/devtools/Debugger.h"
#include "app/startup/devtools/FPS.h"
#include "app/startup/devtools/FPSInfo.h"
#include "app/startup/devtools/MyTest.h"
#include "app/startup/devtools/PathShower.h"
#include "app/startup/devtools/TestCoinFly.h"
#include "app/startup/devtools/TileEditShow.h"
#include "engine/assets/ComponentFields.h"
#include "foundation/GameContext.h"

void RegisterDevToolTypes() {
    engine::RegisterComponentType<FPSInfo>();
    engine::RegisterComponentType<FPS>();
    engine::RegisterComponentType<BattleUnitTester>();
    engine::RegisterComponentType<TestCoinFly>();
    engine::RegisterComponentType<TileEditShow>();
    engine::RegisterComponentType<PathShower>();
    engine::RegisterComponentType<MyTest>();
    engine::RegisterComponentType<Debugger>();
}

void FrameRateOverlay::ShowFPS(bool show) { FPSInfo::ShowFPS(show); }

void FrameRateOverlay::Install() {
    // An overlay registered earlier stays in place, so repeated calls are harmless to it.
    if (!GameContext::Main().Contains<IFrameRateOverlay>())
        GameContext::Register<IFrameRateOverlay>(std::make_shared<FrameRateOverlay>());
}

// Debugger is a marker with no methods of its own, so its component definition stands here.
ENGINE_COMPONENT_DEFINE(Debugger)
