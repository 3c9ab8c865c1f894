/*
 * Fills the lost-battle panel once the base settlement has set itself up, choosing by stage type
 * which of three blocks is shown. Each branch sets all three objects, so a reused panel keeps no
 * block from an earlier stage.
 */
#include "ui/screens/stage/BattleFailedPop.h"

#include <string>

#include "stage/BattleData.h"
#include "ui/screens/common/ScreenObjects.h"

namespace Veltrane::UI {

namespace {
using screenobjects::SetShown;
}  // namespace

void BattleFailedPop::OnPropertiesSet() {
    BattleSettlePop::OnPropertiesSet();
    if (!setUp()) return;
    const std::shared_ptr<BattleSettleProperties>& p = Properties();
    const int32_t waveIndex = p->battleData ? p->battleData->currWaveIndex : 0;
    if (p->stageType == StageData::StageType::Tower) {
        SetShown(waveObj, false);
        SetShown(levelObj, false);
        SetShown(stageOverObj, true);
        if (title) title->SetKey("infinite_battle_fail", true);
        return;
    }
    SetShown(stageOverObj, false);
    if (title) title->SetKey("infinite_battle_end", true);
    if (p->stageType == StageData::StageType::Normal) {
        SetShown(waveObj, true);
        SetShown(levelObj, false);
        // The index counts from zero, so index 4 reads as wave 5; without battle data the index is
        // 0 and wave 1 is shown.
        if (waveInfo) waveInfo->SetDynamic({LocalizationArg(waveIndex + 1)});
    } else {
        SetShown(levelObj, true);
        SetShown(waveObj, false);
        if (levelInfo) levelInfo->SetText(std::to_string(waveIndex));
    }
}

}  // namespace Veltrane::UI

ENGINE_COMPONENT_DEFINE(Veltrane::UI::BattleFailedPop)
