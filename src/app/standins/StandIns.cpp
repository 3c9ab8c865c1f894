#include "app/standins/StandIns.h"

#include "app/standins/PopupStubVC.h"
#include "app/standins/StartupViews.h"
#include "app/standins/StubScreens.h"
#include "engine/assets/ComponentFields.h"
#include "engine/core/ComponentTypes.h"

void RegisterStandIns() {
    using namespace Ombrel::UIFramework;
    engine::RegisterComponentType<PopupStubVC>();
    engine::RegisterComponentType<ShopViewStub>();
    engine::RegisterComponentType<FighterViewStub>();
    engine::RegisterComponentType<TalentViewStub>();
    engine::RegisterComponentType<BuyEnergyViewStub>();
    engine::RegisterComponentType<SettingViewStub>();
    engine::RegisterComponentType<EquipComposeViewStub>();
    engine::RegisterComponentType<FighterDetailViewStub>();
    engine::RegisterComponentType<DailyGiftViewStub>();
    engine::RegisterComponentType<LuckyLotteryViewStub>();
    engine::RegisterComponentType<DailyMissionViewStub>();
    engine::RegisterComponentType<ActivityViewStub>();
    engine::RegisterComponentType<BuyActivityCountViewStub>();
    engine::RegisterComponentType<InfiniteRewardPreviewViewStub>();
    engine::RegisterComponentType<GemGroupViewStub>();
    engine::RegisterComponentType<GemDetailViewStub>();
    engine::RegisterComponentType<GemMergeViewStub>();
    engine::RegisterComponentType<BackdoorViewStub>();
    engine::RegisterComponentType<InfoViewStub>();
    engine::RegisterComponentType<BattleMenuViewStub>();
    engine::RegisterComponentType<BattleRevivalViewStub>();
    engine::RegisterComponentType<BattleEquipDetailViewStub>();
    engine::RegisterComponentType<ExitGameViewStub>();
    engine::RegisterComponentType<BattleRewardViewStub>();
    engine::RegisterComponentType<BattleRewardDoubleViewStub>();
    engine::RegisterComponentType<InfiniteBattleRewardViewStub>();
    engine::RegisterComponentType<InfiniteBattleShopViewStub>();
    engine::RegisterComponentType<LevelSelectViewStub>();
    engine::RegisterComponentType<BattleSettleViewStub>();
    engine::RegisterComponentType<ContinueBattleViewStub>();
    engine::RegisterComponentType<BattleViewStub>();
    engine::RegisterComponentType<FighterToPiecesViewStub>();
    engine::RegisterComponentType<BattleRewardPopStub>();
    engine::RegisterComponentType<BattleRewardSurpPopStub>();
    engine::RegisterComponentType<ScreenCloseButton>();
    // The start-up views set no designer fields.
    engine::ComponentTypes::Register<PreloadView>();
    engine::ComponentTypes::Register<NetErrorView>();
    engine::ComponentTypes::Register<CheckVersionView>();
    engine::ComponentTypes::Register<AntiIndulgenceView>();
    engine::ComponentTypes::Register<SelectServerView>();
    engine::ComponentTypes::Register<LoginToPlatformTipsView>();
}
