#pragma once

// The battle window's skill buttons: the ultimate skill's charge and release, and one button per enabled
// active skill with its cool-down. They only show and forward: the stage controller decides whether a
// release happens.

#include <boost/describe/class.hpp>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "ui/screens/stage/UnitInfoWidgets.h"

struct UltimateSkillData;
struct InternalSkillData;
namespace engine {
class Button;
class Graphic;
}  // namespace engine

namespace Veltrane::UI {

// The shown charge of an ultimate skill: the slider's share of the most points the skill holds, the
// progress toward the next 100 points, whether a release's worth is held, and whether the progress text
// shows. A point limit of 0 holds nothing.
struct UltimateCharge {
    float progress = 0.0f;
    float towardNext = 0.0f;
    bool ready = false;
    bool textShown = false;
};
UltimateCharge UltimateChargeOf(float powerPoint, int32_t pointLimit);

class UltimateSkillButtonSimple : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(UltimateSkillButtonSimple)
public:
    std::vector<engine::Ptr<engine::Graphic>> activeGraphics;
    std::vector<engine::Ptr<engine::Graphic>> deactiveGraphics;
    engine::Ptr<engine::Image> activeIconImg;
    engine::Ptr<engine::Image> deactiveIconImg;
    engine::Ptr<engine::Text> nameText;
    engine::Ptr<engine::Button> releaseBtn;
    engine::Ptr<engine::Slider> progressSlider;
    engine::Ptr<engine::Text> progressText;
    float progressValue = 0.0f;
    std::function<void(UltimateSkillData*)> releaseSkillAction;
    UltimateSkillData* skillData = nullptr;
    std::string pcntFmt = "P1";

    void SetData(UltimateSkillData* data, std::function<void(UltimateSkillData*)> action);
    void UpdateProgress(bool recalculate);
    void OnReleaseBtnClick();

    BOOST_DESCRIBE_CLASS(UltimateSkillButtonSimple, (engine::MonoBehaviour),
                         (activeGraphics, deactiveGraphics, activeIconImg, deactiveIconImg, nameText,
                          releaseBtn, progressSlider, progressText),
                         (), ())
};

// The ultimate button that follows a unit with a leader line; no template of the window carries it.
class UltimateSkillButton : public BattleUnitInfoBase {
    ENGINE_COMPONENT_DECLARED(UltimateSkillButton)
public:
    std::vector<engine::Ptr<engine::Graphic>> activeGraphics;
    std::vector<engine::Ptr<engine::Graphic>> deactiveGraphics;
    engine::Ptr<engine::Image> activeIconImg;
    engine::Ptr<engine::Image> deactiveIconImg;
    engine::Ptr<engine::Text> nameText;
    engine::Ptr<engine::Button> releaseBtn;
    engine::Ptr<engine::Slider> progressSlider;
    engine::Ptr<engine::Text> progressText;
    engine::Ptr<engine::LineRenderer> m_LineRenderer;
    engine::Ptr<engine::Transform> m_LineAnchorBegin;
    engine::Color m_LineColor{0.0f, 0.0f, 0.0f, 0.5f};
    float progressValue = 0.0f;
    std::function<void(UltimateSkillData*)> releaseSkillAction;
    UltimateSkillData* skillData = nullptr;

    void Init(IBattleManager* manager, engine::Camera* world, engine::Camera* ui,
              engine::Canvas* canvas) override;
    void OnUpdate(float delta) override;
    void SetData(UltimateSkillData* data, std::function<void(UltimateSkillData*)> action);
    void UpdateProgress(bool recalculate);
    void OnReleaseBtnClick();

    BOOST_DESCRIBE_CLASS(UltimateSkillButton, (BattleUnitInfoBase),
                         (activeGraphics, deactiveGraphics, activeIconImg, deactiveIconImg, nameText,
                          releaseBtn, progressSlider, progressText, m_LineRenderer, m_LineAnchorBegin,
                          m_LineColor),
                         (), ())
};

}  // namespace Veltrane::UI

namespace Veltrane {

// The shown cool-down of an active skill: its share (1 without a skill, and for a cool-down of 0) capped
// at 1, and whether the skill may be released.
float ActiveSkillProgressOf(const InternalSkillData* skill);

class ActiveSkillButton : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(ActiveSkillButton)
public:
    engine::Ptr<engine::Image> deactiveImage;
    engine::Ptr<engine::Image> activeImage;
    engine::Ptr<engine::Text> progressText;
    engine::Ptr<engine::Image> progressImage;
    engine::Ptr<engine::Button> button;
    InternalSkillData* skillData = nullptr;
    std::string progressString;
    std::function<void(InternalSkillData*)> OnClickButton;

    void SetSkillData(InternalSkillData* skill);
    void OnClick();
    // The frame's refresh; public for the window's tests and the benchmark.
    void Refresh();

protected:
    void Awake() override;
    void Update() override { Refresh(); }

    BOOST_DESCRIBE_CLASS(ActiveSkillButton, (engine::MonoBehaviour),
                         (deactiveImage, activeImage, progressText, progressImage, button), (), ())
};

}  // namespace Veltrane
