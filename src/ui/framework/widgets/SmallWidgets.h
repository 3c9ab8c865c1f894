#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/GuildIconSet.h"
#include "ui/framework/widgets/GradientText.h"

// Where the fitter reads the safe area when the editor's stand-in is on.
class SafeAreaSettings : public engine::ScriptableObject {
public:
    static constexpr std::string_view StaticTypeName() { return "SafeAreaSettings"; }
    std::string_view GetTypeName() const override { return "SafeAreaSettings"; }

    bool applyEditorSafeArea = false;
    engine::Rect editorSafeArea;

    // Made on first use.
    static SafeAreaSettings& defaultSettings();

    BOOST_DESCRIBE_CLASS(SafeAreaSettings, (engine::ScriptableObject), (applyEditorSafeArea, editorSafeArea), (),
                         ())
};

// Fits a screen's container to the device's safe area; the listed rectangles keep reaching the bottom edge.
class SafeAreaFitter : public engine::MonoBehaviour {
public:
    ENGINE_COMPONENT_DECLARED(SafeAreaFitter)
public:
    engine::RectTransform* SafeAreaContainer() const { return m_SafeAreaContainer.get(); }
    void SetSafeAreaContainer(engine::RectTransform* rt) { m_SafeAreaContainer = engine::Ptr<engine::RectTransform>(rt); }
    void SetSafeAreaContainer();
    // The device's safe area in pixels; with the editor stand-in on, the shared settings' rectangle.
    static engine::Rect GetSafeArea();

    std::vector<engine::Ptr<engine::RectTransform>> m_BtmExcludeTransforms;

protected:
    void Start() override { SetSafeAreaContainer(); }

private:
    engine::Ptr<engine::RectTransform> m_SafeAreaContainer;

    BOOST_DESCRIBE_CLASS(SafeAreaFitter, (engine::MonoBehaviour), (m_BtmExcludeTransforms), (),
                         (m_SafeAreaContainer))
};

// The on/off switch of the settings screens: the checkmark slides to the side of the state.
class SettingToggle : public engine::MonoBehaviour {
public:
    ENGINE_COMPONENT_DECLARED(SettingToggle)
public:
    bool CurState() const { return curState; }
    void SetCurState(bool v);

    engine::Ptr<engine::Button> m_Btn;
    engine::Ptr<engine::RectTransform> m_Checkmark1, m_Checkmark2;
    engine::Ptr<engine::GameObject> m_OnText, m_OffText;
    engine::Vector2 onPos{55.5f, 0.0f};
    engine::Vector2 offPos{-55.5f, 0.0f};
    engine::Color m_OffTextColor{233.0f / 255.0f, 245.0f / 255.0f, 254.0f / 255.0f, 1.0f};
    engine::Color m_OnTextColor{113.0f / 255.0f, 120.0f / 255.0f, 136.0f / 255.0f, 1.0f};

private:
    bool curState = true;

    BOOST_DESCRIBE_CLASS(SettingToggle, (engine::MonoBehaviour),
                         (m_Btn, m_Checkmark1, m_Checkmark2, m_OnText, m_OffText, onPos, offPos, m_OffTextColor,
                          m_OnTextColor),
                         (), (curState))
};

// Shows a run of sprites around the selected one (previous, current, next with three images).
class SelectSpriteUI : public engine::MonoBehaviour {
public:
    ENGINE_COMPONENT_DECLARED(SelectSpriteUI)
public:
    void Init(std::vector<std::shared_ptr<engine::Sprite>> sprites, int32_t defaultIndex);
    void SelectByIndex(int32_t index);
    void ToLeft() { Step(-1); }
    void ToRight() { Step(1); }
    int32_t curIndex() const { return curIndex_; }

    engine::Ptr<engine::Button> toLeftButton, toRightButton;
    std::vector<engine::Ptr<engine::Image>> images;
    std::vector<std::shared_ptr<engine::Sprite>> alternativeSprites;
    std::function<void(int32_t, engine::Sprite*)> OnSelect;

protected:
    void Start() override;

private:
    void Step(int32_t delta);
    int32_t Wrap(int64_t i) const;

    int32_t curIndex_ = 0;

    BOOST_DESCRIBE_CLASS(SelectSpriteUI, (engine::MonoBehaviour),
                         (toLeftButton, toRightButton, images, alternativeSprites), (), ())
};

// The look of a rewarded-ad button with and without the no-ads card.
class RewardAdBtnCtr : public engine::MonoBehaviour {
public:
    ENGINE_COMPONENT_DECLARED(RewardAdBtnCtr)
public:
    void SetState(bool noAds);

    engine::Ptr<engine::Image> adIcon, btnImage;
    engine::Ptr<engine::Text> btnText;
    std::shared_ptr<engine::Sprite> noAdsBtnSprite;
    engine::Color noAdsTextColor{10.0f / 255.0f, 54.0f / 255.0f, 30.0f / 255.0f, 1.0f};
    engine::Color hasAdsTextColor{0.0f, 50.0f / 255.0f, 87.0f / 255.0f, 1.0f};

    BOOST_DESCRIBE_CLASS(RewardAdBtnCtr, (engine::MonoBehaviour),
                         (adIcon, btnImage, btnText, noAdsBtnSprite, noAdsTextColor, hasAdsTextColor), (), ())
};

// The recommended combat power label: the value in decimal, its gradient coloured by the power's rank.
class RecommendPowerView : public engine::MonoBehaviour {
public:
    ENGINE_COMPONENT_DECLARED(RecommendPowerView)
public:
    struct RankData {
        engine::Color32 beginColor;
        engine::Color32 endColor;
    };

    // Rank 1 is the first entry; a rank outside the table keeps the current colours.
    void SetPower(int64_t value, int32_t rank);

    engine::Ptr<engine::Text> m_PowerValueText;
    engine::Ptr<GradientText> m_GradientText;
    std::vector<RankData> m_Ranks;

protected:
    void Awake() override;

    BOOST_DESCRIBE_CLASS(RecommendPowerView, (engine::MonoBehaviour), (m_PowerValueText, m_GradientText, m_Ranks),
                         (), ())
};
BOOST_DESCRIBE_STRUCT(RecommendPowerView::RankData, (), (beginColor, endColor))

class GuildIconGroup : public engine::MonoBehaviour {
public:
    ENGINE_COMPONENT_DECLARED(GuildIconGroup)
public:
    // An index outside the set (negative included) is logged and leaves that part as it was.
    void SetIcon(int32_t iconBgIndex, int32_t iconIndex);

    engine::Ptr<engine::Image> icon, iconBg;
    engine::Ptr<Veltrane::GuildIconSet> iconSet;

    BOOST_DESCRIBE_CLASS(GuildIconGroup, (engine::MonoBehaviour), (icon, iconBg, iconSet), (), ())
};

class ProgressBar : public engine::MonoBehaviour {
public:
    ENGINE_COMPONENT_DECLARED(ProgressBar)
public:
    void SetBarValue(float fillAmount, const std::string& valueString);

    engine::Ptr<engine::Text> valueText;
    engine::Ptr<engine::Image> fillImage;

    BOOST_DESCRIBE_CLASS(ProgressBar, (engine::MonoBehaviour), (valueText, fillImage), (), ())
};

// UI cameras never draw fog: it is turned off around their rendering and restored after.
class UICameraController : public engine::MonoBehaviour {
public:
    ENGINE_COMPONENT_DECLARED(UICameraController)
public:
    void OnPreCull() override;
    void OnPostRender() override;
    bool isOpenFog = false;

    BOOST_DESCRIBE_CLASS(UICameraController, (engine::MonoBehaviour), (), (), ())
};

// Stretches a background authored for a content of `baseSize` units high to the real content height.
class AdjustSpriteSize : public engine::MonoBehaviour {
public:
    ENGINE_COMPONENT_DECLARED(AdjustSpriteSize)
public:
    engine::Ptr<engine::RectTransform> Contetn;
    float baseSize = 1424.0f;

protected:
    void Start() override;

    BOOST_DESCRIBE_CLASS(AdjustSpriteSize, (engine::MonoBehaviour), (Contetn, baseSize), (), ())
};
