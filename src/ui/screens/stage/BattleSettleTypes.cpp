/*
 * Makes the victory and failure windows and their summary known to the engine by type, and
 * attaches the reader through which templates fill the fields of the engine's animation component.
 */
#include "ui/screens/stage/BattleSettleTypes.h"

#include "engine/assets/ComponentFields.h"
#include "engine/render/Animation.h"
#include "ui/screens/stage/BattleFailedPop.h"
#include "ui/screens/stage/BattleSummaryInfo.h"
#include "ui/screens/stage/BattleVictoryPop.h"

void InstallBattleSettleTypes() {
    // The windows' templates set their reveal clip on the engine's animation.
    engine::AttachComponentFieldReader<engine::Animation>();
    engine::RegisterComponentType<Veltrane::UI::BattleSummaryInfo>();
    engine::RegisterComponentType<Veltrane::UI::BattleVictoryPop>();
    engine::RegisterComponentType<Veltrane::UI::BattleFailedPop>();
}
