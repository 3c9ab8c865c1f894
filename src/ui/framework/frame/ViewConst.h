#pragma once

// The screen ids and the binder that fills a screen's properties record. An id is at once the screen's
// registration key in the UI frame and the name of its template ("UIPrefabs/Views/" + id). Openers make an
// empty record of the screen's type, set what belongs to the occasion, let Bind (windows) or BindForPanel
// (panels) fill the rest, and open the screen through the frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class IModelProxy;
class LevelSelectProperties;
namespace Veltrane::Data {
class BattleData;
}
namespace Ombrel::UIFramework {
class IWindowController;
class WindowProperties;
class PanelProperties;
}  // namespace Ombrel::UIFramework

struct ViewConst {
    // ---- battle screens ----
    static constexpr std::string_view BATTLE_MAIN = "BattleView";
    static constexpr std::string_view BATTLE_MENU_POP = "BattleMenuView";
    static constexpr std::string_view BATTLE_REWARD_POP = "BattleRewardView";
    static constexpr std::string_view BATTLE_REWARD_DOUBLE_POP = "BattleRewardDoubleView";
    static constexpr std::string_view BATTLE_REWARD_SURP_POP = "BattleRewardSurpView";
    static constexpr std::string_view BATTLE_MULTI_REWARD_POP = "BattleMultiRewardView";
    static constexpr std::string_view BATTLE_VICTORY = "BattleVictoryView";
    static constexpr std::string_view BATTLE_FAILED = "BattleFailedView";
    static constexpr std::string_view BATTLE_REVIVAL = "BattleRevivalView";
    static constexpr std::string_view BATTLE_STAGE_REWARD_VIEW = "BattleStageRewardView";
    static constexpr std::string_view BATTLE_SCENE_LOADING_VIEW = "BattleSceneLoading";
    static constexpr std::string_view INFINITE_BATTLE_REWARD_POP = "InfinityBattleRewardView";
    static constexpr std::string_view INFINITE_BATTLE_SHOP_POP = "InfiniteBattleShopView";

    // ---- the other screens, in table order ----
    static constexpr std::string_view VIEW_NAVIGATION = "NavigationBar";
    static constexpr std::string_view VIEW_START = "StartView";
    static constexpr std::string_view VIEW_LEVEL = "LevelView";
    static constexpr std::string_view VIEW_TALENT = "TalentView";
    static constexpr std::string_view VIEW_SHOP = "ShopView";
    static constexpr std::string_view VIEW_EQUIP = "EquipView";
    static constexpr std::string_view VIEW_ACTIVITY = "ActivityView";
    static constexpr std::string_view VIEW_EQUIP_COMP = "EquipCompView";
    static constexpr std::string_view VIEW_EQUIP_COMPOSE = "EquipComposeView";
    static constexpr std::string_view VIEW_EQUIP_DETAIL = "EquipDetailView";
    static constexpr std::string_view VIEW_MODULE_DETAIL = "ModuleDetailView";
    static constexpr std::string_view VIEW_EQUIP_UPGRADE = "EquipUpgradeView";
    static constexpr std::string_view VIEW_TALENT_UPGRADE = "TalentUpgradeView";
    static constexpr std::string_view VIEW_LOADING = "LoadingView";
    static constexpr std::string_view VIEW_STAGE_UNLOCK = "StageUnlockView";
    static constexpr std::string_view VIEW_BACKDOOR = "BackdoorView";
    static constexpr std::string_view VIEW_INFO = "InfoView";
    static constexpr std::string_view VIEW_BUY_ENERGY = "BuyEnergyView";
    static constexpr std::string_view VIEW_BUY_ACTIVITY_COUNT = "BuyActivityCountView";
    static constexpr std::string_view VIEW_OFFLINE = "OfflineView";
    static constexpr std::string_view VIEW_GET_ITEMS_CHEST = "GetItemsChestView";
    static constexpr std::string_view VIEW_GETITEM_TEN = "Get10ItemView";
    static constexpr std::string_view VIEW_TIPSTEXT = "TipsTextView";
    static constexpr std::string_view VIEW_CONTINUEBATTLE = "ContinueBattleView";
    static constexpr std::string_view VIEW_GUIDE = "GuideView";
    static constexpr std::string_view VIEW_SETTING = "SettingView";
    static constexpr std::string_view VIEW_RATEME = "RateMeView";
    static constexpr std::string_view VIEW_STAGEREWARD = "StageRewardView";
    static constexpr std::string_view VIEW_PLAYERUPGRADE = "PlayerLvUpView";
    static constexpr std::string_view VIEW_DAILYGIFT = "DailyGiftView";
    static constexpr std::string_view VIEW_GETREWARD = "GetRewardView";
    static constexpr std::string_view VIEW_WAITNETRESPONS = "WaitNetRespons";
    static constexpr std::string_view VIEW_CHECKVERSION = "CheckVersionView";
    static constexpr std::string_view VIEW_DIALOG = "DialogView";
    static constexpr std::string_view VIEW_FIGHTER_SELECT = "FighterSelectView";
    static constexpr std::string_view VIEW_FIGHTER_DETAIL = "FighterDetailView";
    static constexpr std::string_view VIEW_FIGHTER_DETAIL_PREVIEW = "FighterDetailPreview";
    static constexpr std::string_view VIEW_FIGHTER_SHOW = "FighterShowView";
    static constexpr std::string_view VIEW_FEEDBACK = "UserFeedbackView";
    static constexpr std::string_view VIEW_LUCKY_LOTTERY = "LuckyLotteryView";
    static constexpr std::string_view VIEW_SEVEN_DAYS_LOGIN = "7DaysLoginView";
    static constexpr std::string_view VIEW_DAILY_MISSION = "DailyMissionView";
    static constexpr std::string_view VIEW_EXTRA_REWARD = "ExtraRewardView";
    static constexpr std::string_view VIEW_FIGHTER_TO_PIECES = "FighterToPiecesView";
    static constexpr std::string_view VIEW_SYNC_TIME = "SyncTimeView";
    static constexpr std::string_view VIEW_INFINITE_REWARD_PREVIEW = "InfiniteRewardPreviewView";
    static constexpr std::string_view VIEW_ACTIVITY_TIPS = "ActivityTipsView";
    static constexpr std::string_view VIEW_BATTLE_EQUIP_DETAIL = "BattleEquipDetailView";
    static constexpr std::string_view VIEW_FIGHTER_POSTER = "FighterPosterView";
    static constexpr std::string_view VIEW_COMBAT_POWER_CHANGE = "CombatPowerChangeView";
    static constexpr std::string_view VIEW_SWEEP_REWARD = "SweepRewardView";
    static constexpr std::string_view VIEW_GET_FIGHTER_SHOW = "GetFighterShowView";
    static constexpr std::string_view VIEW_FIGHTER_UP_VIEW = "FighterUpView";
    static constexpr std::string_view VIEW_GEM_MAIN_VIEW = "GemMainView";
    static constexpr std::string_view VIEW_GEM_DETAIL_VIEW = "GemDetailView";
    static constexpr std::string_view VIEW_GEM_GROUP_VIEW = "GemGroupView";
    static constexpr std::string_view VIEW_GEM_MERGE_VIEW = "GemMergeView";
    static constexpr std::string_view VIEW_EXIT_GAME_VIEW = "ExitGameView";
    static constexpr std::string_view VIEW_RESET_DIALOG_VIEW = "ResetDialogView";
    static constexpr std::string_view VIEW_FIGHTER_VIEW = "FighterView";
    static constexpr std::string_view VIEW_COLLECT_ANIM = "CollectAnimView";
    static constexpr std::string_view VIEW_QUICK_UPGRADE_GRADE = "QuickUpgradeGradeView";
    static constexpr std::string_view VIEW_QUICK_UPGRADE_GRADE_RESULT = "QuickUpgradeGradeResultView";
    static constexpr std::string_view VIEW_COST_DIAMOND_CHECK = "CostDiamondCheckView";
    static constexpr std::string_view VIEW_FLY_ANIM = "FlyAnimPanelView";
    static constexpr std::string_view VIEW_BATTLE_PARKOUR_SELECT = "BattleParkourSelectView";
    static constexpr std::string_view VIEW_BATTLE_PARKOUR_DONE = "BattleParkourDoneView";
    static constexpr std::string_view VIEW_PIGGY_BANK = "PiggyBankView";
    static constexpr std::string_view VIEW_PIGGY_BANK_EFFECT = "PiggyBankEffectView";
    static constexpr std::string_view VIEW_PIGGY_BANK_UPGRADE = "PiggyBankUpgradeView";
    static constexpr std::string_view VIEW_USER_PROFILE = "UserProfileView";
    static constexpr std::string_view VIEW_RANKINGLIST_VIEW = "RankingListView";
    static constexpr std::string_view VIEW_ACTOR_SELECT = "ActorSelectView";
    static constexpr std::string_view VIEW_ACTOR_UPGRATE = "ActorUpgradeView";
    static constexpr std::string_view VIEW_ACTOR_EXP_SELECT = "ActorExpSelectView";
    static constexpr std::string_view VIEW_DISPATCH = "DispatchView";
    static constexpr std::string_view VIEW_TOWER = "TowerView";
    static constexpr std::string_view VIEW_REQUIRE_DETAIL = "RequireDetailView";
    static constexpr std::string_view VIEW_MAIL = "MailView";
    static constexpr std::string_view VIEW_MAIL_DETAIL = "MailDetailView";
    static constexpr std::string_view VIEW_CHAT_MAIN = "ChatMainView";
    // Its own id, so that closing a guild window can never close the mail detail window. The guild screens
    // themselves are the scripts'.
    static constexpr std::string_view VIEW_GUILD = "GuildView";
    static constexpr std::string_view VIEW_EQUIP_SUIT_SHOW = "EquipSuitShowView";
    static constexpr std::string_view VIEW_EQUIP_UPGRADE_STAGE_RULE = "EquipUpgradeStageRuleView";
    static constexpr std::string_view VIEW_TITAN_CHALLENGE_RANKING = "TitanChallengeRankingListView";
    static constexpr std::string_view VIEW_TITAN_CHALLENGE_REWARD_PREVIEW = "TitanChallengeRewardPreviewView";
    static constexpr std::string_view VIEW_COLLECT_IDLE_REWARD = "CollectIdleRewardView";
    static constexpr std::string_view VIEW_IDLE_REWARD = "IdleRewardView";
    static constexpr std::string_view VIEW_EQUIP_CHANGE_NOTICE = "EquipChangeNoticeView";
    static constexpr std::string_view VIEW_EQUIP_CHANGE_RESULT = "EquipChangeResultView";
    static constexpr std::string_view VIEW_CHEST_PROBABILITY = "ChestProbabilityView";
    static constexpr std::string_view VIEW_GATHER_CENTER_FRESH_RES = "GatherCenterFreshResView";
    static constexpr std::string_view VIEW_GATHER_CENTER_TRANSPORT_INFO_RES = "GatherCenterTransportInfoView";
    static constexpr std::string_view VIEW_GATHER_CENTER_UPGRADE = "GatherCenterUpgradeView";
    static constexpr std::string_view VIEW_GATHER_CENTER_MAIN = "GatherCenterMainView";
    static constexpr std::string_view VIEW_GATHER_CENTER_NEWS = "GatherCenterNewsView";
    static constexpr std::string_view VIEW_GATHER_CENTER_ENEMY_LIST = "GatherCenterEnemyListView";
    static constexpr std::string_view VIEW_MISSION_VIEW = "TugMissionView";
    static constexpr std::string_view VIEW_TITAN_CHALLENGE_NOTICE_VIEW = "TitanChallengeNoticeView";

    // The plain confirmation popup of the sample content.
    static constexpr std::string_view VIEW_CONFIRMATION_POPUP = "ConfirmationPopup";

    // Live values for records that want the value at the time of reading rather than a copy.
    using ViewDataIntDelegate = std::function<int32_t()>;
    using ViewDataIntArrayDelegate = std::function<std::vector<int32_t>()>;
    using ViewDataFloatDelegate = std::function<float()>;
    using ViewDataFloatArrayDelegate = std::function<std::vector<float>()>;
    using ViewDataStringDelegate = std::function<std::string()>;
    using ViewDataStringArrayDelegate = std::function<std::vector<std::string>()>;
    using ViewDataBoolDelegate = std::function<bool()>;

    // The player's model proxy, taken from the service locator on first use and kept; none until one is
    // registered (then looked up again on the next use).
    static std::shared_ptr<IModelProxy> userDataProxy();
    // The running battle's record of the stage controller's instance, read at each use; none without one.
    static std::shared_ptr<Veltrane::Data::BattleData> battleData();

    // Fills a window record by its exact run-time type (a subclass of a listed type stays unchanged). The
    // window (callers pass the frame's current one) does not change the result.
    static void Bind(Ombrel::UIFramework::IWindowController* window,
                     Ombrel::UIFramework::WindowProperties& properties);
    // Fills a panel record: a navigation record (or a subclass of it), else the battle panels' records by
    // exact type.
    static void BindForPanel(Ombrel::UIFramework::PanelProperties& properties);
    // The level window's fields, as every opener of the level window has them filled (also the stage's).
    static void BindLevelSelect(LevelSelectProperties& properties);

    // Forgets the kept proxy and the shared actions (tests, between runs).
    static void ResetForTests();
};
