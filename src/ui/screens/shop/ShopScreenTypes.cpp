#include "ui/screens/shop/ShopScreenTypes.h"

#include "engine/assets/ComponentFields.h"
#include "engine/core/ComponentTypes.h"
#include "engine/render/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITypes.h"
#include "lua/lib/ScriptLibraries.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/UISettings.h"
#include "ui/framework/frame/UIToggle.h"
#include "ui/framework/list/ListTypes.h"
#include "ui/framework/widgets/SmallWidgetTypes.h"
#include "ui/framework/widgets/WidgetTypes.h"
#include "ui/framework/widgets/GradientText.h"
#include "ui/screens/shop/ActivityVC.h"
#include "ui/screens/shop/AntiIndulgenceView.h"
#include "ui/screens/shop/DailyGiftVC.h"
#include "ui/screens/shop/FeedbackWindows.h"
#include "ui/screens/shop/ChestResults.h"
#include "ui/screens/shop/DailyMissionVC.h"
#include "ui/screens/shop/ChestResultsScriptTypes.h"
#include "ui/screens/shop/FighterToPiecesVC.h"
#include "ui/screens/shop/GetRewardVC.h"
#include "ui/screens/shop/PlayerLvUpVC.h"
#include "ui/screens/shop/LuckyLotteryView.h"
#include "ui/screens/shop/PreloadView.h"
#include "ui/screens/shop/SevenDaysLoginVC.h"
#include "ui/screens/shop/ShopVC.h"
#include "ui/screens/shop/StartupDialogs.h"
#include "ui/screens/shop/StageRewardCells.h"
#include "ui/screens/shop/StageRewardVC.h"
#include "ui/screens/shop/StageUnlockPop.h"
#include "ui/screens/shop/StartupWindows.h"
#include "ui/screens/shop/StoreCells.h"
#include "ui/screens/shop/ContinueBattleVC.h"
#include "ui/screens/shop/DeveloperToolTypes.h"
#include "ui/screens/shop/ExitGameView.h"
#include "ui/screens/shop/InfoVC.h"
#include "ui/screens/shop/RateMeVC.h"
#include "ui/screens/shop/SettingVC.h"

void InstallShopScreenTypes() {
    // The controls the templates are made of, for a program that has not made them known yet (registered
    // again, they would lose the field readers other groups gave them).
    if (engine::ComponentTypes::Find("RectTransform") == nullptr) engine::RegisterUITypes();
    if (engine::ComponentTypes::Find("TextLocalization") == nullptr)
        engine::ComponentTypes::Register<TextLocalization>();
    if (engine::ComponentTypes::Find("HyperlinkText") == nullptr)
        engine::RegisterComponentType<HyperlinkText>();
    // The start-up views' templates set the labels' texts, the bars' values, the fields' labels and which
    // pictures take pointers, and the first scene's canvas its place below the screen frame's.
    engine::AttachComponentFieldReader<engine::RectTransform>();
    engine::AttachComponentFieldReader<engine::Canvas>();
    engine::AttachComponentFieldReader<engine::Text>();
    engine::AttachComponentFieldReader<engine::Image>();
    engine::AttachComponentFieldReader<engine::Slider>();
    engine::AttachComponentFieldReader<engine::Scrollbar>();
    engine::AttachComponentFieldReader<engine::InputField>();
    engine::RegisterComponentType<PreloadView>();
    engine::RegisterComponentType<NetErrorView>();
    engine::RegisterComponentType<CheckVersionView>();
    engine::RegisterComponentType<LoginToPlatformTipsView>();
    engine::RegisterComponentType<AntiIndulgenceView>();
    engine::RegisterComponentType<CheckVersionVC>();
    engine::RegisterComponentType<StartVC>();
    // The shop: its window, the star-pack and no-ads cells, and the list, pager, ad-button and script-box
    // parts its template is made of (their installers run once a process).
    Kestrum::UI::InstallListTypes();
    InstallWidgetTypes();
    InstallSmallWidgetTypes();
    QVLua::InstallScriptLibraries();
    if (engine::ComponentTypes::Find("UIToggleGroup") == nullptr)
        engine::RegisterComponentType<Ombrel::UIFramework::UIToggleGroup>();
    if (engine::ComponentTypes::Find("UIToggle") == nullptr)
        engine::RegisterComponentType<Ombrel::UIFramework::UIToggle>();
    engine::RegisterComponentType<ShopVC>();
    engine::RegisterComponentType<StoreSmallCell>();
    engine::RegisterComponentType<NoAdsCardCell>();
    engine::RegisterComponentType<DailyGiftItemView>();
    engine::RegisterComponentType<DailyGiftVC>();
    // The chest and draw results, the rewards and the duplicate-fighter windows; their templates name the
    // clips their animations play.
    engine::AttachComponentFieldReader<engine::Animation>();
    engine::RegisterComponentType<GetItemsChestView>();
    engine::RegisterComponentType<GetEquipVC>();
    engine::RegisterComponentType<ItemCellView>();
    engine::RegisterComponentType<GetItemTenVC>();
    engine::RegisterComponentType<GetFighterShowVC>();
    engine::RegisterComponentType<GetEquipTenVC>();
    engine::RegisterComponentType<GetRewardVC>();
    engine::RegisterComponentType<FigterToPiecesVC>();
    InstallChestResultsScriptTypes();
    // The reward windows that follow progress: the stage reward track, the level-up, the stage unlock
    // notice, the daily missions with their boxes and the seven-day login with its extra reward window.
    engine::RegisterComponentType<StageRewardItemView>();
    engine::RegisterComponentType<StageRewardVC>();
    engine::RegisterComponentType<PlayerLvUpVC>();
    engine::RegisterComponentType<StageUnlockPop>();
    engine::RegisterComponentType<DailyMissionItemView>();
    engine::RegisterComponentType<DailyMissionBoxView>();
    engine::RegisterComponentType<DailyMissionVC>();
    engine::RegisterComponentType<SevenDaysRewardCell>();
    engine::RegisterComponentType<SevenDaysLoginVC>();
    engine::RegisterComponentType<ExtraRewardVC>();
    // The reward previews' cells, for the templates that choose them.
    engine::RegisterComponentType<RewardConfItemView>();
    engine::RegisterComponentType<PreviewRewardConf>();
    engine::RegisterComponentType<RewardViewItemInfo>();
    // The lucky wheel.
    engine::RegisterComponentType<LuckyLotteryView>();
    // The activity hall, its tips pop-up and the scripts' ranking row.
    engine::RegisterComponentType<ActivityItemView>();
    engine::RegisterComponentType<ActivityDiffLevelItemView>();
    engine::RegisterComponentType<RankListItemView>();
    engine::RegisterComponentType<ActivityVC>();
    engine::RegisterComponentType<ActivityTipsVC>();
    // The settings and small system windows; the settings' language choice is a dropdown.
    engine::AttachComponentFieldReader<engine::Dropdown>();
    engine::RegisterComponentType<SettingVC>();
    engine::RegisterComponentType<RateMeVC>();
    engine::RegisterComponentType<ExitGameView>();
    engine::RegisterComponentType<InfoVC>();
    engine::RegisterComponentType<ContinueBattleVC>();
    // Without the tools their screens are left out of the frame's registry as well.
    Ombrel::UIFramework::UISettings::developerScreens = !InstallDeveloperToolTypes().empty();
    // The feedback forms: the settings window's and the loading screen's.
    engine::RegisterComponentType<UserFeedbackVC>();
    engine::RegisterComponentType<LoginUserFeedbackVC>();
}
