/*
 * Declares a window controller that is entered from three sides: the protected lifecycle hooks,
 * the public click handlers, and the handlers for bus and model messages. The private Refresh
 * methods stand behind these entries and work on the editor-set references. What has been selected
 * lives in plain public members, so the selection outlasts the call that made it and can be read
 * from outside. One pointer, levelMapView_, has the same type as the normal and the elite map view
 * and can stand for either.
 */
#pragma once

// The level window: the lobby page on which the player picks a stage of the normal or the elite map
// (hidden stages stand on the normal map) and starts its battle, with the lobby's feature buttons, their
// unlock rules and red dots.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>

#include "config/StageConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "foundation/Settings.h"
#include "foundation/TransArg.h"
#include "ui/framework/frame/HubViewProperties.h"
#include "ui/framework/frame/ScreenController.h"

// Forward declarations are enough here because the header uses these types only through pointers.
// A source file that calls into one of them has to include its full header.
class ButtonPlus;
class RecommendPowerView;
class LevelMapView;
class HiddenLevelTips;
class TextLocalization;
namespace engine {
class Button;
class Camera;
class GameObject;
class Image;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

class LevelSelectVC : public Ombrel::UIFramework::AWindowControllerT<LevelSelectWindowProperties> {
    // The macro takes the class's own name. The button and bar components pair it with one
    // ENGINE_COMPONENT_DEFINE in their source file.
    ENGINE_COMPONENT_DECLARED(LevelSelectVC)
public:
    // The page of the game's community server that the community button opens.
    static constexpr SettingDef DiscordInviteUrlSetting{"discord_invite_url", "https://discord.arclane.example/invite"};

    LevelSelectVC();

    // The map's selection callback.
    void OnStageSelected(int32_t stageId, bool isClick);
    void OnStartBtnClick();
    void OnClicklevelModeBtn();
    // Here the caller passes in whether the dot shows, as in the next two methods. The private
    // red-dot refreshers take no argument, so they have to find the state themselves.
    void RefreshPurchaseIdleRewardRedDot(bool isRed);
    void RefreshCollectIdleRewardRedDot(bool isRed);
    void RefreshGatherCenterRedDot(bool isRed);
    void TestRestart();
    // The start checks and, when they pass, the battle start.
    void ProcessStartBattle();

    // -- the feature buttons' handlers --
    void OnClickAchieveBtn();
    void OnClickDailyGiftBtn();
    void OnClickLuckyLotteryBtn();
    void OnClickSevenDaysBtn();
    void OnClickDailyMissionBtn();
    void OnClickActivityBtn();
    void OnClickFighterPosterBtn();
    void OnClickDiscordBtn();
    void OnClickPurchaseIdleRewardBtn();
    void OnClickCollectIdleRewardBtn();
    void OnClickRankingListBtn();
    void OnClickChatBtn();
    void OnClickTitanChallengeBtn();
    void OnClickGatherCenterBtn();
    void OnClickPiggyBankBtn();

    // -- message-bus and model handlers --
    void OnViewBadgeStageChanged(int32_t flags);
    void OnItemDataChanged(int32_t flag);
    // The time arrives wrapped in a TransArg, as in OnPiggyBankTick, while the item handler takes
    // a plain int32_t. Changing a parameter type here also means changing whatever registers the
    // handler.
    void UpdateLuckyLotteryCDTime(TransArg utcSec);
    void OnPiggyBankTick(TransArg utcSec);
    // This handler and the two below carry no value, unlike the Refresh methods with a bool, so
    // the dot's state cannot be taken from the call.
    void OnSetPurchaseIdleRewardDot();
    void OnSetCollectIdleReward();
    void OnSetGatherCenterTugFuelFull();

    // -- state, for tests and tools --
    int32_t selectedStageId = 0;
    // The map alone cannot tell a hidden stage from a normal one, as both stand on the normal map,
    // so the kind is kept beside the id.
    bool isSelectedHiddenStage = false;
    int32_t curSelectHiddenBtnId = 0;
    // Starts true, unlike the other flags of this class, so a test made before anything has
    // written to it takes the true branch.
    bool startCalled = true;
    bool showPiggyBank = false;
    // This and piggyBankPreGrade start at -1 and not at 0, so a first real value of 0 still
    // differs from the stored one when the two are compared.
    int32_t piggyBankCountime = -1;
    int32_t piggyBankPreGrade = -1;
    // Read-only views of private flags: tests can check the look and the shaking without being
    // able to change them.
    bool startBtnLooksEnabled() const { return startBtnLooksEnabled_; }
    bool achieveShaking() const { return achieveShaking_; }
    // Hands out a plain pointer without ownership. It can be null, so callers check it and do not
    // keep it beyond the map's life.
    LevelMapView* levelMapView() const { return levelMapView_.get(); }

    // -- editor-set --
    engine::Ptr<engine::Text> stageNameText;
    // The references of this section are named again in the BOOST_DESCRIBE_CLASS list at the end
    // of the class. A field added, renamed or removed here needs the same change there; an old
    // name left in the list does not compile, but a forgotten new one goes unnoticed.
    engine::Ptr<RecommendPowerView> recommendPowerView;
    engine::Ptr<engine::ScrollRect> mapScrollRect;
    engine::Ptr<engine::Text> consumeTex;
    engine::Ptr<ButtonPlus> stageStartBtn;
    engine::Ptr<engine::Button> levelModeSwitchBtn;
    engine::Ptr<engine::Image> topLight;
    engine::Ptr<engine::Image> mainBgLight;
    engine::Ptr<engine::Text> hiddenLevelCountLabel;
    engine::Ptr<engine::Button> achieveBtn;
    engine::Ptr<engine::Image> achieveImg;
    engine::Ptr<engine::Text> achieveText;
    engine::Ptr<engine::GameObject> achieveRedDot;
    engine::Ptr<engine::Button> dailyGiftBtn;
    engine::Ptr<engine::GameObject> dailyGiftRedDot;
    engine::Ptr<engine::Button> luckyLotteryBtn;
    engine::Ptr<engine::GameObject> luckyLotteryRedDot;
    engine::Ptr<engine::Text> luckyLotteryName;
    engine::Ptr<engine::Text> luckyLotteryCD;
    engine::Ptr<engine::Button> sevenDaysBtn;
    engine::Ptr<engine::GameObject> sevenDaysRedDot;
    engine::Ptr<engine::Button> dailyMissionBtn;
    engine::Ptr<engine::GameObject> dailyMissionRedDot;
    engine::Ptr<engine::Button> activityBtn;
    engine::Ptr<engine::GameObject> activityRedDot;
    engine::Ptr<engine::Button> fighterPosterBtn;
    engine::Ptr<engine::Button> discordBtn;
    engine::Ptr<engine::GameObject> discordRedDot;
    engine::Ptr<engine::Button> purchaseIdleRewardBtn;
    engine::Ptr<engine::GameObject> purchaseIdleRewardRedDot;
    engine::Ptr<engine::Button> collectIdleRewardBtn;
    engine::Ptr<engine::GameObject> collectIdleRewardRedDot;
    engine::Ptr<engine::Button> rankingListBtn;
    engine::Ptr<engine::Button> chatBtn;
    engine::Ptr<engine::Button> titanChallengeBtn;
    engine::Ptr<engine::GameObject> titanChallengeRedDot;
    engine::Ptr<engine::Button> gatherCenterBtn;
    engine::Ptr<engine::GameObject> gatherCenterRedDot;
    engine::Ptr<engine::Button> piggyBankBtn;
    engine::Ptr<engine::GameObject> piggyBankGem;
    engine::Ptr<engine::Text> piggyBankGemNum;
    engine::Ptr<engine::Text> piggyBankFinished;
    engine::Ptr<engine::Text> piggyBankLeftTimeText;
    engine::Ptr<engine::GameObject> piggyBankGemRedDot;
    engine::Ptr<LevelMapView> normalLevelMapView;
    engine::Ptr<LevelMapView> eliteLevelMapView;
    engine::Ptr<HiddenLevelTips> hiddenLevelTips;

protected:
    // The hooks are protected, so code outside the class and its children reaches the window
    // through the public handlers.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void OnPropertiesSet() override;

private:
    // The mode travels as a plain int32_t, as in the next method, so the compiler does not object
    // when a stage id is passed by mistake.
    void SwitchLevelMode(int32_t levelMode);
    void RefreshUIByLevelMode(int32_t levelMode);
    void RefreshLevelModeBtn();
    // Unlike OnStageSelected this takes no stage id, so the members have to hold the selection
    // before the call.
    void CommitSelectedStage(bool isClick);
    void RefreshStartBtnDisplay();
    void RefreshHiddenLevelCount();
    void LocateToSelectedLevel();
    void RefreshAchieveBtn();
    void RefreshAchieveRedDot();
    void RefreshSevenDaysBtn();
    void RefreshFighterPosterBtn();
    void RefreshGatherCenterBtn();
    void RefreshRankingListBtn();
    void RefreshDailyGiftRedDot();
    void RefreshLuckyLotteryRedDot();
    void RefreshDailyMissionRedDot();
    void RefreshSevenDaysRedDot();
    void RefreshActivityRedDot();
    void RefreshDiscordRedDot();
    void RefreshTitanChallengeBtn();
    void RefreshPiggyBankBtn();
    void ShowPiggyBankGemState(int32_t curGem, int32_t maxGem);
    void ShowHiddenTips(bool on);
    void WireButtons();
    // Both directions go through this one method, which keeps a handler's registration and its
    // removal in one place. A handler added for true needs its counterpart for false.
    void ListenMessages(bool on);
    StageConfig::ConfPtr StageRow(int32_t id) const;

    engine::Ptr<LevelMapView> levelMapView_;
    // This and the members below are private and not described, so reflection over the class does
    // not show them.
    engine::Ptr<engine::GameObject> hiddenLevelTipsObj;
    engine::Ptr<engine::Transform> hiddenLevelTipsTrans;
    engine::Ptr<engine::Camera> uiCamera;
    float planeDistance = 100.0f;
    // Holds how the button looks, apart from the button itself, and is read through
    // startBtnLooksEnabled().
    bool startBtnLooksEnabled_ = false;
    bool achieveShaking_ = false;
    bool listening1001_ = false;

    // After the base class come the lists of public, protected and private members; the last two
    // are empty. The public list holds the editor-set references and leaves out the selection and
    // piggy-bank state, so code that walks the description never meets runtime state.
    BOOST_DESCRIBE_CLASS(LevelSelectVC, (Ombrel::UIFramework::AWindowControllerT<LevelSelectWindowProperties>),
                         (stageNameText, recommendPowerView, mapScrollRect, consumeTex, stageStartBtn,
                          levelModeSwitchBtn, topLight, mainBgLight, hiddenLevelCountLabel, achieveBtn, achieveImg,
                          achieveText, achieveRedDot, dailyGiftBtn, dailyGiftRedDot, luckyLotteryBtn,
                          luckyLotteryRedDot, luckyLotteryName, luckyLotteryCD, sevenDaysBtn, sevenDaysRedDot,
                          dailyMissionBtn, dailyMissionRedDot, activityBtn, activityRedDot, fighterPosterBtn,
                          discordBtn, discordRedDot, purchaseIdleRewardBtn, purchaseIdleRewardRedDot,
                          collectIdleRewardBtn, collectIdleRewardRedDot, rankingListBtn, chatBtn, titanChallengeBtn,
                          titanChallengeRedDot, gatherCenterBtn, gatherCenterRedDot, piggyBankBtn, piggyBankGem,
                          piggyBankGemNum, piggyBankFinished, piggyBankLeftTimeText, piggyBankGemRedDot,
                          normalLevelMapView, eliteLevelMapView, hiddenLevelTips),
                         (), ())
};
