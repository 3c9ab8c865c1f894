#pragma once

// The widgets the battle window keeps over the battle's units: the fighter's HP, shield, level and robot
// energy, the pilot's hearts on the running course, and one HP bar per damaged part of an enemy. They read
// the battle objects directly, are told of HP changes by the window and are polled every frame.

#include <boost/describe/class.hpp>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

class IBattleManager;
class BattleUnit;
class BattleEntity;
class TextLocalization;
struct InternalSkillData;
namespace engine {
class Camera;
class Canvas;
class CanvasGroup;
class GameObject;
class Image;
class LineRenderer;
class RectTransform;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace Veltrane::UI {

// A value's share of its maximum; nothing is a share of a maximum of 0 (or less), so it reads 0, never NaN.
float ShareOf(int64_t value, int64_t maximum);
float ShareOf(float value, float maximum);

// The shares of the HP bar and the shield: a shield that lifts HP + shield above HP max fills its bar and
// squeezes the HP bar to HP over the sum; a smaller one shows (HP + shield) over HP max.
struct ShieldShares {
    float hpBar = 1.0f;
    float shield = 0.0f;
};
ShieldShares ShieldSharesOf(int64_t hp, int64_t hpMax, int64_t shield);

// The canvas point of a world position, through the world camera, the UI camera and the canvas rectangle.
engine::Vector2 CanvasPointOf(const engine::Camera* worldCamera, const engine::Camera* uiCamera,
                              const engine::Canvas* canvas, const engine::Transform* target);

class BattleUnitInfoBase : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(BattleUnitInfoBase)
public:
    IBattleManager* battleManager = nullptr;
    engine::Ptr<engine::Camera> worldCamera;
    engine::Ptr<engine::Camera> uiCamera;
    engine::Ptr<engine::Canvas> uiCanvas;
    engine::Ptr<BattleUnit> unit;

    virtual void Init(IBattleManager* manager, engine::Camera* world, engine::Camera* ui,
                      engine::Canvas* canvas);
    virtual void OnUpdate(float delta);
    virtual void UpdateHpDisplay(BattleEntity* part);
    virtual void SetUnit(BattleUnit* value);

    void UpdatePos();
    BattleUnit* GetUnit() const { return unit.get(); }
    // The unit is gone, has died or went back to its pool.
    bool IsClose() const;
    engine::RectTransform* rect() const;

protected:
    engine::Vector2 UnitCanvasPoint() const;

    BOOST_DESCRIBE_CLASS(BattleUnitInfoBase, (engine::MonoBehaviour), (), (), ())
};

class CommonHPInfo : public BattleUnitInfoBase {
    ENGINE_COMPONENT_DECLARED(CommonHPInfo)
public:
    float hpSStart = 0.0f;
    float hpSEnd = 1.0f;
    engine::Ptr<engine::Slider> hpS;
    engine::Ptr<engine::Text> hpText;
    engine::Ptr<engine::Text> hpPcntText;
    engine::Ptr<engine::Image> sheildFill;
    float hpPercent = 1.0f;
    int64_t hpCache = 1;
    int64_t hpMaxCache = 1;
    float hpBarPercent = 1.0f;
    int64_t sheildCache = 0;
    float sheildPercent = 0.0f;

    void Init(IBattleManager* manager, engine::Camera* world, engine::Camera* ui,
              engine::Canvas* canvas) override;
    void SetUnit(BattleUnit* value) override;
    void UpdateHpDisplay(BattleEntity* part) override;
    virtual void FetchHpValue() {}

protected:
    void ComputeShield();
    void Redraw();

    BOOST_DESCRIBE_CLASS(CommonHPInfo, (BattleUnitInfoBase),
                         (hpSStart, hpSEnd, hpS, hpText, hpPcntText, sheildFill), (), ())
};

// The fighter's small bar with its leader line.
class PlayerHPInfo : public CommonHPInfo {
    ENGINE_COMPONENT_DECLARED(PlayerHPInfo)
public:
    engine::Ptr<engine::LineRenderer> m_LineRenderer;
    engine::Ptr<engine::Transform> m_LineAnchorBegin;
    engine::Ptr<engine::Transform> m_LineAnchorEnd;
    engine::Color m_LineColor{0.0f, 0.0f, 0.0f, 0.5f};
    engine::Ptr<engine::CanvasGroup> m_CanvasGroup;
    engine::Vector2 tgtPos;
    float fadeDur = 0.3f;

    void Init(IBattleManager* manager, engine::Camera* world, engine::Camera* ui,
              engine::Canvas* canvas) override;
    void FetchHpValue() override;
    // Follows the unit and draws the line; the fighter's widget calls it every frame.
    void UpdateFollow();
    void FadeIn(float stayTime, std::function<void()> callback);
    void StopFadeIn();

private:
    void StopTweens();
    engine::TweenPtr groupTween_;
    engine::TweenPtr lineTween_;

    BOOST_DESCRIBE_CLASS(PlayerHPInfo, (CommonHPInfo),
                         (m_LineRenderer, m_LineAnchorBegin, m_LineAnchorEnd, m_LineColor, m_CanvasGroup,
                          fadeDur),
                         (), ())
};

enum class DisplayState : int32_t { Battling = 0, Runaway = 1 };

class PlayerUnitInfo : public BattleUnitInfoBase {
    ENGINE_COMPONENT_DECLARED(PlayerUnitInfo)
public:
    engine::Ptr<engine::CanvasGroup> canvasGroup;
    engine::Ptr<engine::RectTransform> runawayRoot;
    engine::Ptr<engine::RectTransform> robotRoot;
    engine::Ptr<engine::CanvasGroup> hpRoot;
    float hpSStart = 0.0f;
    float hpSEnd = 1.0f;
    engine::Ptr<engine::Slider> hpS;
    engine::Ptr<engine::Slider> sheildSCW;
    engine::Ptr<engine::Slider> sheildSACW;
    engine::Ptr<engine::Text> hpText;
    engine::Ptr<TextLocalization> lvText;
    engine::Ptr<engine::CanvasGroup> robotEnergyRoot;
    engine::Ptr<engine::Slider> robotEnergySliderLeft;
    engine::Ptr<engine::Slider> robotEnergySliderRight;
    engine::Ptr<engine::CanvasGroup> simpleHpRoot;
    float simpleHpThreshold = 0.5f;
    float simpleHpFlashDur = 0.6f;
    engine::Ptr<PlayerHPInfo> simpleHpBar;
    bool isBattlingState = false;
    bool simpleHpVisible = false;
    DisplayState displayState = DisplayState::Battling;
    std::function<int32_t()> levelFunc;
    float hpPercent = 1.0f;
    float hpBarPercent = 1.0f;
    int64_t hpCache = 1;
    int64_t hpMaxCache = 1;
    int64_t sheildCache = 0;
    float sheildPercent = 0.0f;
    InternalSkillData* robotTransformSkillData = nullptr;

    void Init(IBattleManager* manager, engine::Camera* world, engine::Camera* ui,
              engine::Canvas* canvas) override;
    void SetUnit(BattleUnit* value) override;
    void UpdateHpDisplay(BattleEntity* part) override;
    void OnUpdate(float delta) override;
    void ToState(DisplayState state);
    void SetRobotForm(bool on);

private:
    void FetchHpValue();
    void Redraw();
    void ShowSimpleHp(bool asked);
    void UpdateRobotEnergy();

    BOOST_DESCRIBE_CLASS(PlayerUnitInfo, (BattleUnitInfoBase),
                         (canvasGroup, runawayRoot, robotRoot, hpRoot, hpSStart, hpSEnd, hpS, sheildSCW,
                          sheildSACW, hpText, lvText, robotEnergyRoot, robotEnergySliderLeft,
                          robotEnergySliderRight, simpleHpRoot, simpleHpThreshold, simpleHpFlashDur,
                          simpleHpBar),
                         (), ())
};

class BattleEntityInfoBase : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(BattleEntityInfoBase)
public:
    engine::Ptr<engine::Camera> worldCamera;
    engine::Ptr<engine::Camera> uiCamera;
    engine::Ptr<engine::Canvas> uiCanvas;
    engine::Ptr<BattleEntity> entity;
    engine::Ptr<engine::Transform> anchor;

    virtual void Init(engine::Camera* world, engine::Camera* ui, engine::Canvas* canvas);
    virtual void FollowToEntity(float delta);
    virtual void UpdateHpDisplay() {}
    virtual void SetEntity(BattleEntity* part);

    void UpdatePos();
    BattleEntity* GetEntity() const { return entity.get(); }
    // The part is gone or has no HP left.
    bool IsClose() const;

    BOOST_DESCRIBE_CLASS(BattleEntityInfoBase, (engine::MonoBehaviour), (), (), ())
};

class CommonEntityHPInfo : public BattleEntityInfoBase {
    ENGINE_COMPONENT_DECLARED(CommonEntityHPInfo)
public:
    float hpSStart = 0.0f;
    float hpSEnd = 1.0f;
    engine::Ptr<engine::Slider> hpS;
    engine::Ptr<engine::Text> hpText;
    engine::Ptr<engine::Text> hpPcntText;
    float hpPercent = 1.0f;
    int64_t hpCache = 1;
    int64_t hpMaxCache = 1;

    void SetEntity(BattleEntity* part) override;
    void UpdateHpDisplay() override;

private:
    void FetchHpValue();
    void Redraw();

    BOOST_DESCRIBE_CLASS(CommonEntityHPInfo, (BattleEntityInfoBase),
                         (hpSStart, hpSEnd, hpS, hpText, hpPcntText), (), ())
};

// An enemy: one bar per part, from the part's first HP change until the part is gone.
class EnemyUnitInfo : public BattleUnitInfoBase {
    ENGINE_COMPONENT_DECLARED(EnemyUnitInfo)
public:
    engine::Ptr<engine::Transform> entityHpRoot;
    engine::Ptr<engine::GameObject> entityHpPrefab;
    std::unordered_map<const BattleEntity*, engine::Ptr<CommonEntityHPInfo>> hpInfoDic;

    void UpdateHpDisplay(BattleEntity* part) override;
    void OnUpdate(float delta) override;

    BOOST_DESCRIBE_CLASS(EnemyUnitInfo, (BattleUnitInfoBase), (entityHpRoot, entityHpPrefab), (), ())
};

// The pilot on the running course: one heart per HP point.
class ActorUnitInfo : public BattleUnitInfoBase {
    ENGINE_COMPONENT_DECLARED(ActorUnitInfo)
public:
    engine::Ptr<engine::CanvasGroup> canvasGroup;
    engine::Ptr<engine::RectTransform> runawayRoot;
    std::vector<engine::Ptr<engine::Image>> hpGroup;
    int64_t hpCache = 1;
    int64_t hpMaxCache = 1;

    void Init(IBattleManager* manager, engine::Camera* world, engine::Camera* ui,
              engine::Canvas* canvas) override;
    void SetUnit(BattleUnit* value) override;
    void UpdateHpDisplay(BattleEntity* part) override;
    void OnUpdate(float delta) override;
    void ToState();

private:
    void FetchHpValue();
    void Redraw();

    BOOST_DESCRIBE_CLASS(ActorUnitInfo, (BattleUnitInfoBase), (canvasGroup, runawayRoot, hpGroup), (), ())
};

}  // namespace Veltrane::UI
