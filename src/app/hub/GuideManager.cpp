/*
 * Connects the guide panel to this manager's events and grants the tutorial equipment when a
 * battle is settled. The models it needs are looked up in the game context on first use and shared
 * by later calls.
 */
#include "app/hub/GuideManager.h"

#include <string>

#include "config/GameConst.h"
#include "config/ItemDropBundle.h"
#include "data/BattleModel.h"
#include "data/CommonModel.h"
#include "data/IModelProxy.h"
#include "data/ModelSeams.h"
#include "engine/core/Debug.h"
#include "foundation/GameContext.h"
#include "ui/framework/frame/FrontViews.h"
#include "ui/framework/frame/UIManager.h"

void GuideManager::Register() { GameContext::Register<IGuideManager>(Instance()); }

IModelProxy* GuideManager::ModelProxy() {
    // Only a non-null result sticks; while the pointer is null, the next call looks again.
    if (!modelProxy) modelProxy = GameContext::Retrieve<IModelProxy>();
    return modelProxy.get();
}

CommonModel* GuideManager::Common() {
    if (!commonModel) commonModel = GameContext::Retrieve<CommonModel>();
    return commonModel.get();
}

BattleModel* GuideManager::Battle() {
    if (!battleModel) battleModel = GameContext::Retrieve<BattleModel>();
    return battleModel.get();
}

void GuideManager::ShowGuideView() {
    Veltrane::UIManager* front = Veltrane::UIManager::main();
    if (front == nullptr || front->frame() == nullptr) {
        engine::Debug::LogError("[GuideManager] No UI frame to show the guide panel on");
        return;
    }
    auto properties = std::make_shared<GuideProperties>();
    // The panel receives the addresses of this singleton's events, not copies, so whatever screens
    // raise through ShowGuide and HideGuide reaches it.
    properties->ShowGuide = &showGuide_;
    properties->HideGuide = &hideGuide_;
    front->frame()->ShowPanel(std::string(ViewConst::VIEW_GUIDE), properties);
}

void GuideManager::HandleGuideForSettleBattle(IBattleData& battleData) {
    CommonModel* common = Common();
    BattleModel* battle = Battle();
    if (common == nullptr || battle == nullptr) return;
    // Moving the step to GUIDE_4 further down is what closes this gate, so settling stage 10002
    // again adds nothing.
    if (common->GuideId() > GameConst::GUIDE_3 || battle->SelectedStageID() != kRewardStageId) return;
    // One piece at level 1 and grade 1, merged into an entry of the same piece when the battle has one.
    QVConfig::ItemDropBundle equip;
    equip.equipId = kRewardEquipId;
    equip.equipCount = 1;
    equip.equipLv = 1;
    equip.equipGr = 1;
    // Taken by reference, so the piece lands in the battle's own drops.
    IBattleData::DropDic& drops = battleData.battleIDBDic();
    const int32_t key = equip.uniqueKey();
    if (auto it = drops.find(key); it != drops.end())
        it->second = it->second.Add(equip);
    else
        drops.Add(key, equip);
    common->SetGuideId(GameConst::GUIDE_4);
    if (IModelProxy* proxy = ModelProxy()) proxy->SetIsEquipLocked(false);
}
