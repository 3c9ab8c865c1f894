#pragma once

// The window of every battle: the sign the player taps to enter, then the wave, kill, star, diamond, timer
// and experience read-outs, the pause and skill buttons, the widgets over the units, the damage numbers,
// the "miss" texts, the wave banner and the injury vignette. It learns of the battle through the stage's
// events and a per-frame poll that redraws a read-out only when its value changed, and acts on the battle
// only through the actions its properties hand it.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/core/DamageInfo.h"
#include "config/StageData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "stage/IBattleVC.h"
#include "ui/framework/frame/BattleViewProperties.h"
#include "ui/framework/frame/ScreenController.h"
#include "ui/framework/frame/ToolAccess.h"

class BattleEffect;
class BattleUnit;
class BattleEntity;
class PlayerAircraft;
class ActorObject;
class CommonModel;
class TextLocalization;
struct InternalSkillData;
namespace engine {
class Animation;
class Button;
class Canvas;
class CanvasGroup;
class Collider;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Sprite;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine
namespace Veltrane {
class ActiveSkillButton;
}

namespace Veltrane::UI {

class BattleUnitInfoBase;
class PlayerUnitInfo;
class ActorUnitInfo;
class UltimateSkillButtonSimple;

// The floating "miss" over a unit that dodged: it rises and then destroys itself, one flight per object.
class MissInfo : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(MissInfo)
public:
    engine::Ptr<engine::Text> infoText;
    float duration = 0.6f;
    float riseDistance = 20.0f;

    void Show(float x, float y, const std::string& info);

    BOOST_DESCRIBE_CLASS(MissInfo, (engine::MonoBehaviour), (infoText, duration, riseDistance), (), ())
};

// How the injury vignette is faded.
struct InjureWarningParam {
    float graphicAlpha = 0.5f;
    float fadeDur = 0.3f;
    float dur = 0.3f;
    float continuousDur = 0.6f;
};

// The timer of a timed wave, "mm:ss" with the leading field uncapped, red from 30 s down.
std::string WaveTimerText(int32_t secondsLeft);
// Seconds left rounded to the nearest whole second, halves to the even neighbour.
int32_t RoundedSecondsLeft(float total, float elapsed);

// The window's read-outs and groups as the template sets them (kept apart from the window's other
// references only so that each class describes a manageable number of fields).
class BattleVCReadouts : public Ombrel::UIFramework::AWindowControllerT<BattleVCProperties> {
public:
    std::shared_ptr<engine::Sprite> starIcon;
    std::shared_ptr<engine::Sprite> battleStarIcon;
    engine::Ptr<engine::Image> starImage;
    engine::Ptr<TextLocalization> lvText;
    engine::Ptr<TextLocalization> killText;
    engine::Ptr<TextLocalization> waveText;
    engine::Ptr<TextLocalization> topWaveText;
    engine::Ptr<TextLocalization> battleWaveText;
    engine::Ptr<TextLocalization> battleKillText;
    engine::Ptr<engine::Text> starText;
    engine::Ptr<engine::Text> diamondText;
    engine::Ptr<TextLocalization> battleLvText;
    engine::Ptr<engine::Text> timeLimitText;
    engine::Ptr<engine::Text> totalDamageText;
    engine::Ptr<engine::Text> furyTimeText;
    engine::Ptr<engine::Slider> expSlider;
    engine::Ptr<engine::Slider> battleExpSlider;
    engine::Ptr<engine::Button> menuBtn;
    engine::Ptr<engine::GameObject> waveInfo;
    engine::Ptr<TextLocalization> waveInfoText;
    engine::Ptr<engine::Animation> waveInfoAnimation;
    engine::Ptr<engine::CanvasGroup> ultimateSkillRoot;
    engine::Ptr<engine::CanvasGroup> leftButtonGroup;
    engine::Ptr<UltimateSkillButtonSimple> ultimateSkillBtn;
    std::vector<engine::Ptr<ActiveSkillButton>> activeSkillBtn;
    engine::Ptr<engine::GameObject> lvAndExpGroup;
    engine::Ptr<engine::GameObject> timeLimitGroup;
    engine::Ptr<engine::GameObject> worldBossGroup;
    engine::Ptr<engine::GameObject> waveGroup;
    engine::Ptr<engine::GameObject> killGroup;
    engine::Ptr<engine::GameObject> starGroup;
    engine::Ptr<engine::GameObject> diamondGroup;

    BOOST_DESCRIBE_CLASS(BattleVCReadouts, (Ombrel::UIFramework::AWindowControllerT<BattleVCProperties>),
                         (starIcon, battleStarIcon, starImage, lvText, killText, waveText, topWaveText,
                          battleWaveText, battleKillText, starText, diamondText, battleLvText, timeLimitText,
                          totalDamageText, furyTimeText, expSlider, battleExpSlider, menuBtn, waveInfo,
                          waveInfoText, waveInfoAnimation, ultimateSkillRoot, leftButtonGroup,
                          ultimateSkillBtn, activeSkillBtn, lvAndExpGroup, timeLimitGroup, worldBossGroup,
                          waveGroup, killGroup, starGroup, diamondGroup),
                         (), ())
};

class BattleVC : public BattleVCReadouts, public Ombrel::UIFramework::IToolStartableWindow, public IBattleVC {
    ENGINE_COMPONENT_DECLARED(BattleVC)
public:
    static constexpr int32_t limitBattleTextCount = 8;
    static constexpr int32_t kEnterSignLayerMask = 32;
    static constexpr float kEnterRayDistance = 10000.0f;
    static constexpr const char* normalWaveLangKey = "battle_wave_count";
    static constexpr const char* infiniteWaveLangKey = "infinite_battle_wave_count";
    static constexpr const char* killedLangKey = "battle_kill_count";
    static constexpr const char* timeLeftLangKey = "battle_time";

    // Editor-set references.
    engine::Ptr<engine::Canvas> startRoot;
    engine::Ptr<engine::RectTransform> enterGroup;
    engine::Ptr<engine::SpriteRenderer> enterSprite;
    engine::Ptr<engine::Collider> enterCollider;
    engine::Ptr<engine::Text> hintText;
    engine::Ptr<engine::Canvas> battleRoot;
    engine::Ptr<engine::Canvas> runawayInfo;
    engine::Ptr<engine::Image> runawayOverlay;
    engine::Ptr<BattleEffect> battleExpFullEffect;
    engine::Ptr<engine::Image> killIconImage;
    std::shared_ptr<engine::Sprite> killIconSprite;
    std::shared_ptr<engine::Sprite> timeIconSprite;
    engine::Ptr<engine::Transform> sceneInfoRoot;
    engine::Ptr<engine::GameObject> playerInfoPrefab;
    engine::Ptr<engine::GameObject> enemyInfoPrefab;
    engine::Ptr<engine::GameObject> shieldInfoPrefab;
    engine::Ptr<engine::GameObject> missInfoPrefab;
    engine::Ptr<engine::GameObject> actorInfoPrefab;
    engine::Ptr<engine::Image> worringImg;
    // Resource names of the banner's sounds.
    std::string warningSound;
    std::string supplySound;

    BattleVC();

    // The bot's and the tools' start: what a tap on the sign does.
    void EnterBattle() override;
    void PlayDamageText(BattleUnit* unit, BattleEntity* part, int64_t amount, bool isCrit) override;

    // Handlers of the battle's events.
    void BattleState(int32_t value);
    void Runaway(bool value);
    void ShowWaveInfo(const StageData::WaveConf& wave);
    void AddBattleUnitInfo(BattleUnit* unit);
    void UnitHPInfo(BattleUnit* unit, BattleEntity* part, DamageInfo damage);
    void UnitDamageDodgedInfo(BattleUnit* unit, BattleEntity* part, bool isPlayer);
    void ExpInfo(int32_t exp, int32_t expMax, int32_t level, bool isLevelUp);
    void OnUltimatePowerChanged(float power);
    void OnUltimateDataSet();
    void OnFuryTimeChanged(BattleUnit* unit, float secondsLeft);
    void OnActiveSkillChanged();
    void OnActiveSkillReleased(InternalSkillData* skill);
    void OnActiveSkillFinished(InternalSkillData* skill);

    // The per-frame refresh (the frame's Update runs it while the stage is neither idle nor cleared).
    void Refresh(float delta);

    // Read-outs for tests and tools.
    const std::vector<engine::Ptr<BattleUnitInfoBase>>& unitInfos() const { return infoL; }
    int32_t DamageTextsShown(const BattleEntity* part) const;
    bool skillButtonsShown() const { return isShowSkillBtnGroup; }
    float playerHpShare() const { return playerHpPcnt; }
    bool expFullEffectPlaying() const { return expFullEffectPlaying_; }

protected:
    void OnPropertiesSet() override;
    void WhileHiding() override;
    // On the window's end: the handlers on what may outlive it (the fighter, the battle's data).
    void RemoveListeners() override;
    void Update() override;

private:
    void BindHandlers();
    void ResetForBattle();
    void ApplyStageType();
    void PlaceEnterGroup(bool atOnce);
    void TestEnterTap();
    void PlayEnterAnimation();
    void ShowInjury(bool injured);
    void ShowExp(int32_t exp, int32_t expMax, int32_t level);
    void RebuildActiveSkillButtons();
    void SetLeftButtonsShown(bool shown);
    void RefreshCounters();
    void RefreshUnitInfos(float delta);
    void RefreshExpEffect(float delta);
    BattleUnitInfoBase* MakeUnitInfo(BattleUnit* unit);
    PlayerAircraft* Fighter() const;
    engine::Camera* WorldCamera();
    engine::Camera* UICamera();
    engine::Canvas* UICanvas();

    // Window state.
    std::vector<engine::Ptr<BattleUnitInfoBase>> infoL;
    engine::Ptr<PlayerAircraft> playerAircraft;
    engine::Ptr<PlayerUnitInfo> aircraftUnitInfo;
    engine::Ptr<ActorObject> actor;
    engine::Ptr<ActorUnitInfo> actorUnitInfo;
    std::vector<InternalSkillData*> activeSkillDatas;
    float playerHpPcnt = 1.0f;
    bool playerFirstInjure = true;
    InjureWarningParam injureWarningParam;
    int32_t battleExp = 0;
    int32_t battleExpMax = 1;
    int32_t battleLevel = 0;
    bool expFullEffectPlaying_ = false;
    float expFullEffectTimer = 0.0f;
    int32_t waveTimeLeft = 0;
    int32_t waveTimeRemain = 0;
    int32_t lastStarCount = -1;
    int32_t lastBattleStarCount = -1;
    int32_t lastKillCount = -1;
    int32_t lastEnemyCount = -1;
    int32_t lastWaveCount = -1;
    int32_t lastWaveMaxCount = -1;
    int32_t lastDiamondCount = -1;
    int32_t lastWaveTimeLeft = -1;
    int32_t lastWaveTimeRemain = -1;
    int32_t lastWaveFinishWay = -1;
    int32_t lastTopWaveTotal = -1;
    int32_t onShowLeftFuryTime = -1;
    bool isShowSkillBtnGroup = true;
    // The fighter whose skill events the window holds.
    engine::Ptr<PlayerAircraft> boundFighter_;
    std::unordered_map<const BattleEntity*, int32_t> damageTextCounts_;
    engine::TweenPtr enterFade_;
    engine::TweenPtr enterScale_;
    engine::TweenPtr injuryTween_;
    engine::TweenPtr furyPulse_;

    BOOST_DESCRIBE_CLASS(BattleVC, (BattleVCReadouts),
                         (startRoot, enterGroup, enterSprite, enterCollider, hintText, battleRoot,
                          runawayInfo, runawayOverlay, battleExpFullEffect, killIconImage, killIconSprite,
                          timeIconSprite, sceneInfoRoot, playerInfoPrefab, enemyInfoPrefab, shieldInfoPrefab,
                          missInfoPrefab, actorInfoPrefab, worringImg, warningSound, supplySound),
                         (), ())
};

// The component types of the battle window and its widgets, for templates.
void RegisterBattleHudTypes();

}  // namespace Veltrane::UI
