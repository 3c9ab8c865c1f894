/*
 * Makes GameController, AutoPlay and Heartbeat known to the engine as component types, so it has
 * to run before a scene or template naming them is loaded.
 */
#include "app/hub/HubTypes.h"

#include "app/hub/AutoPlay.h"
#include "app/hub/GameController.h"
#include "battle/actors/BattleMapData.h"
#include "data/Heartbeat.h"
#include "engine/assets/ComponentFields.h"
#include "foundation/CameraCullingFixer.h"
#include "ui/framework/widgets/PreviewGenerator.h"

void RegisterHubTypes() {
    engine::RegisterComponentType<GameController>();
    engine::RegisterComponentType<AutoPlay>();
    engine::RegisterComponentType<Heartbeat>();
}
