/*
 * Hands five component types to the engine's registry and then installs the script bindings; a
 * component added to this library needs its own line here to be registered with the others.
 */
#include "ui/screens/common/ScreenCommonTypes.h"

#include "engine/assets/ComponentFields.h"
#include "ui/screens/common/AnimatableComponent.h"
#include "ui/screens/common/CoinFlyingAnim.h"
#include "ui/screens/common/CollectAnimVC.h"
#include "ui/screens/common/FlyAnimPanelView.h"
#include "ui/screens/common/ScreenCommonScriptTypes.h"

void InstallScreenCommonTypes() {
    engine::RegisterComponentType<CoinFlyingAnim>();
    engine::RegisterComponentType<AnimatableComponent>();
    engine::RegisterComponentType<CollectAnimItemCell>();
    engine::RegisterComponentType<CollectAnimVC>();
    engine::RegisterComponentType<FlyAnimPanelView>();
    InstallScreenCommonScriptTypes();
}
