/*
 * Gives the program one table of screens and one place where their records are filled. The table
 * macro is expanded twice, once into the constants of ViewConst and once into the list behind
 * AllScreenIds, so the two cannot drift apart. ViewConst has only static functions and is used
 * without an instance. The binders draw on the two accessors, which differ in lifetime: the player
 * proxy is kept after it is first found, while the battle data is fetched anew at each call. A
 * record therefore has to be bound after its battle exists and before its screen is opened.
 */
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

// A forward declaration is enough because the proxy appears here only inside a shared pointer in a
// return type. Code that calls something on the proxy has to include its full header, and so does
// code that converts the pointer to another class.
class IModelProxy;
// Passed only by reference, so the many users of the screen ids do not have to compile the hub's
// record types. An opener that creates such a record needs the full definition anyway.
class LevelSelectProperties;
namespace Veltrane::Data {
// Named only in the return type of battleData. Holding, copying or comparing the shared pointer
// works with this declaration alone; reading a field, such as the wave index, needs the full type.
class BattleData;
}
namespace Ombrel::UIFramework {
// Bind takes it by pointer and its result does not depend on it, so null is an acceptable
// argument; the battle menu's action passes null when there is no frame.
class IWindowController;
// The base through which Bind receives each window record. The choice of fields rests on the
// run-time type of the object behind the reference, so an opener must create the screen's own
// record type: an object of the plain base class matches nothing and comes back unchanged.
class WindowProperties;
// The base for panel records, which have a binder of their own. Handing a record to the function
// for its kind matters, because each of the two knows only its own list of types and passes over
// others without an error.
class PanelProperties;
}  // namespace Ombrel::UIFramework

// The screen ids: constant name and id, the battle screens first, then the others in table order.
#define ARCLANE_VIEW_IDS(X)                                                                                 \
    /* ---- battle screens ---- */                                                                          \
    X(BATTLE_MAIN, "BattleView")                                                                            \
    X(BATTLE_MENU_POP, "BattleMenuView")                                                                    \
    X(BATTLE_REWARD_POP, "BattleRewardView")                                                                \
    X(BATTLE_REWARD_DOUBLE_POP, "BattleRewardDoubleView")                                                   \
    X(BATTLE_REWARD_SURP_POP, "BattleRewardSurpView")                                                       \
    X(BATTLE_MULTI_REWARD_POP, "BattleMultiRewardView")                                                     \
    X(BATTLE_VICTORY, "BattleVictoryView")                                                                  \
    X(BATTLE_FAILED, "BattleFailedView")                                                                    \
    X(BATTLE_REVIVAL, "BattleRevivalView")                                                                  \
    X(BATTLE_STAGE_REWARD_VIEW, "BattleStageRewardView")                                                    \
    X(BATTLE_SCENE_LOADING_VIEW, "BattleSceneLoading")                                                      \
    X(INFINITE_BATTLE_REWARD_POP, "InfinityBattleRewardView")                                               \
    X(INFINITE_BATTLE_SHOP_POP, "InfiniteBattleShopView")                                                   \
    /* ---- the other screens, in table order ---- */                                                       \
    X(VIEW_NAVIGATION, "NavigationBar")                                                                     \
    X(VIEW_START, "StartView")                                                                              \
    X(VIEW_LEVEL, "LevelView")                                                                              \
    X(VIEW_TALENT, "TalentView")                                                                            \
    X(VIEW_SHOP, "ShopView")                                                                                \
    X(VIEW_EQUIP, "EquipView")                                                                              \
    X(VIEW_ACTIVITY, "ActivityView")                                                                        \
    X(VIEW_EQUIP_COMP, "EquipCompView")                                                                     \
    X(VIEW_EQUIP_COMPOSE, "EquipComposeView")                                                               \
    X(VIEW_EQUIP_DETAIL, "EquipDetailView")                                                                 \
    X(VIEW_MODULE_DETAIL, "ModuleDetailView")                                                               \
    X(VIEW_EQUIP_UPGRADE, "EquipUpgradeView")                                                               \
    X(VIEW_TALENT_UPGRADE, "TalentUpgradeView")                                                             \
    X(VIEW_LOADING, "LoadingView")                                                                          \
    X(VIEW_STAGE_UNLOCK, "StageUnlockView")                                                                 \
    X(VIEW_BACKDOOR, "BackdoorView")                                                                        \
    X(VIEW_INFO, "InfoView")                                                                                \
    X(VIEW_BUY_ENERGY, "BuyEnergyView")                                                                     \
    X(VIEW_BUY_ACTIVITY_COUNT, "BuyActivityCountView")                                                      \
    X(VIEW_OFFLINE, "OfflineView")                                                                          \
    X(VIEW_GET_ITEMS_CHEST, "GetItemsChestView")                                                            \
    X(VIEW_GETITEM_TEN, "Get10ItemView")                                                                    \
    X(VIEW_TIPSTEXT, "TipsTextView")                                                                        \
    X(VIEW_CONTINUEBATTLE, "ContinueBattleView")                                                            \
    X(VIEW_GUIDE, "GuideView")                                                                              \
    X(VIEW_SETTING, "SettingView")                                                                          \
    X(VIEW_RATEME, "RateMeView")                                                                            \
    X(VIEW_STAGEREWARD, "StageRewardView")                                                                  \
    X(VIEW_PLAYERUPGRADE, "PlayerLvUpView")                                                                 \
    X(VIEW_DAILYGIFT, "DailyGiftView")                                                                      \
    X(VIEW_GETREWARD, "GetRewardView")                                                                      \
    X(VIEW_WAITNETRESPONS, "WaitNetRespons")                                                                \
    X(VIEW_CHECKVERSION, "CheckVersionView")                                                                \
    X(VIEW_DIALOG, "DialogView")                                                                            \
    X(VIEW_FIGHTER_SELECT, "FighterSelectView")                                                             \
    X(VIEW_FIGHTER_DETAIL, "FighterDetailView")                                                             \
    X(VIEW_FIGHTER_DETAIL_PREVIEW, "FighterDetailPreview")                                                  \
    X(VIEW_FIGHTER_SHOW, "FighterShowView")                                                                 \
    X(VIEW_FEEDBACK, "UserFeedbackView")                                                                    \
    X(VIEW_LUCKY_LOTTERY, "LuckyLotteryView")                                                               \
    X(VIEW_SEVEN_DAYS_LOGIN, "7DaysLoginView")                                                              \
    X(VIEW_DAILY_MISSION, "DailyMissionView")                                                               \
    X(VIEW_EXTRA_REWARD, "ExtraRewardView")                                                                 \
    X(VIEW_FIGHTER_TO_PIECES, "FighterToPiecesView")                                                        \
    X(VIEW_SYNC_TIME, "SyncTimeView")                                                                       \
    X(VIEW_INFINITE_REWARD_PREVIEW, "InfiniteRewardPreviewView")                                            \
    X(VIEW_ACTIVITY_TIPS, "ActivityTipsView")                                                               \
    X(VIEW_BATTLE_EQUIP_DETAIL, "BattleEquipDetailView")                                                    \
    X(VIEW_FIGHTER_POSTER, "FighterPosterView")                                                             \
    X(VIEW_COMBAT_POWER_CHANGE, "CombatPowerChangeView")                                                    \
    X(VIEW_SWEEP_REWARD, "SweepRewardView")                                                                 \
    X(VIEW_GET_FIGHTER_SHOW, "GetFighterShowView")                                                          \
    X(VIEW_FIGHTER_UP_VIEW, "FighterUpView")                                                                \
    X(VIEW_GEM_MAIN_VIEW, "GemMainView")                                                                    \
    X(VIEW_GEM_DETAIL_VIEW, "GemDetailView")                                                                \
    X(VIEW_GEM_GROUP_VIEW, "GemGroupView")                                                                  \
    X(VIEW_GEM_MERGE_VIEW, "GemMergeView")                                                                  \
    X(VIEW_EXIT_GAME_VIEW, "ExitGameView")                                                                  \
    X(VIEW_RESET_DIALOG_VIEW, "ResetDialogView")                                                            \
    X(VIEW_FIGHTER_VIEW, "FighterView")                                                                     \
    X(VIEW_COLLECT_ANIM, "CollectAnimView")                                                                 \
    X(VIEW_QUICK_UPGRADE_GRADE, "QuickUpgradeGradeView")                                                    \
    X(VIEW_QUICK_UPGRADE_GRADE_RESULT, "QuickUpgradeGradeResultView")                                       \
    X(VIEW_COST_DIAMOND_CHECK, "CostDiamondCheckView")                                                      \
    X(VIEW_FLY_ANIM, "FlyAnimPanelView")                                                                    \
    X(VIEW_BATTLE_PARKOUR_SELECT, "BattleParkourSelectView")                                                \
    X(VIEW_BATTLE_PARKOUR_DONE, "BattleParkourDoneView")                                                    \
    X(VIEW_PIGGY_BANK, "PiggyBankView")                                                                     \
    X(VIEW_PIGGY_BANK_EFFECT, "PiggyBankEffectView")                                                        \
    X(VIEW_PIGGY_BANK_UPGRADE, "PiggyBankUpgradeView")                                                      \
    X(VIEW_USER_PROFILE, "UserProfileView")                                                                 \
    X(VIEW_RANKINGLIST_VIEW, "RankingListView")                                                             \
    X(VIEW_ACTOR_SELECT, "ActorSelectView")                                                                 \
    X(VIEW_ACTOR_UPGRATE, "ActorUpgradeView")                                                               \
    X(VIEW_ACTOR_EXP_SELECT, "ActorExpSelectView")                                                          \
    X(VIEW_DISPATCH, "DispatchView")                                                                        \
    X(VIEW_TOWER, "TowerView")                                                                              \
    X(VIEW_REQUIRE_DETAIL, "RequireDetailView")                                                             \
    X(VIEW_MAIL, "MailView")                                                                                \
    X(VIEW_MAIL_DETAIL, "MailDetailView")                                                                   \
    X(VIEW_CHAT_MAIN, "ChatMainView")                                                                       \
    /* Its own id, so that closing a guild window can never close the mail detail window. The guild screens \
     */                                                                                                     \
    /* themselves are the scripts'. */                                                                      \
    X(VIEW_GUILD, "GuildView")                                                                              \
    X(VIEW_EQUIP_SUIT_SHOW, "EquipSuitShowView")                                                            \
    X(VIEW_EQUIP_UPGRADE_STAGE_RULE, "EquipUpgradeStageRuleView")                                           \
    X(VIEW_TITAN_CHALLENGE_RANKING, "TitanChallengeRankingListView")                                        \
    X(VIEW_TITAN_CHALLENGE_REWARD_PREVIEW, "TitanChallengeRewardPreviewView")                               \
    X(VIEW_COLLECT_IDLE_REWARD, "CollectIdleRewardView")                                                    \
    X(VIEW_IDLE_REWARD, "IdleRewardView")                                                                   \
    X(VIEW_EQUIP_CHANGE_NOTICE, "EquipChangeNoticeView")                                                    \
    X(VIEW_EQUIP_CHANGE_RESULT, "EquipChangeResultView")                                                    \
    X(VIEW_CHEST_PROBABILITY, "ChestProbabilityView")                                                       \
    X(VIEW_GATHER_CENTER_FRESH_RES, "GatherCenterFreshResView")                                             \
    X(VIEW_GATHER_CENTER_TRANSPORT_INFO_RES, "GatherCenterTransportInfoView")                               \
    X(VIEW_GATHER_CENTER_UPGRADE, "GatherCenterUpgradeView")                                                \
    X(VIEW_GATHER_CENTER_MAIN, "GatherCenterMainView")                                                      \
    X(VIEW_GATHER_CENTER_NEWS, "GatherCenterNewsView")                                                      \
    X(VIEW_GATHER_CENTER_ENEMY_LIST, "GatherCenterEnemyListView")                                           \
    X(VIEW_MISSION_VIEW, "TugMissionView")                                                                  \
    X(VIEW_TITAN_CHALLENGE_NOTICE_VIEW, "TitanChallengeNoticeView")                                         \
    /* The plain confirmation popup of the sample content. */                                               \
    X(VIEW_CONFIRMATION_POPUP, "ConfirmationPopup")

struct ViewConst {
// Turns a table row into a typed constant: X(VIEW_SHOP, "ShopView") becomes a string_view
// VIEW_SHOP holding "ShopView". Static constexpr members are implicitly inline, so no definition
// is needed in a source file. A string_view does not convert to std::string by itself, so a call
// that wants a string has to build one, as the menu action does with
// std::string(ViewConst::BATTLE_MENU_POP).
#define ARCLANE_VIEW_ID(name, id) static constexpr std::string_view name = id;
    // Expands the whole table at this point. A row added to the table appears here as a constant
    // and in AllScreenIds as an entry without further work. Two rows with the same constant name
    // fail to compile, but two rows with the same id do not: both constants would then name the
    // same registration key, so uniqueness of the ids has to be kept by hand. The order of the
    // rows makes no difference to the constants and shows only in AllScreenIds.
    ARCLANE_VIEW_IDS(ARCLANE_VIEW_ID)
#undef ARCLANE_VIEW_ID

    struct ScreenId {
        // The constant's name as text, for example "VIEW_SHOP", produced by quoting the first
        // column of the table. Renaming a constant therefore also changes what readers of
        // AllScreenIds see, even though the id stays the same.
        std::string_view name;
        // The id as the frame knows it, for example "ShopView", whose template is then
        // "UIPrefabs/Views/ShopView". It cannot be worked out from the name, as VIEW_PLAYERUPGRADE
        // with the id "PlayerLvUpView" shows, which is why both are stored. Changing an id means
        // changing the template's name along with it.
        std::string_view id;
    };
    // Every id with its constant's name, in table order (for the scripts' copy of the table).
    static const std::vector<ScreenId>& AllScreenIds();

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
};
