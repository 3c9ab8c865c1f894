/*
 * Pushes values into the texts, images and rectangles that small UI components refer to. Such
 * references may be empty and are tested before use, so a missing one usually skips just its own
 * part. SelectSpriteUI has the longest path: a button calls Step, which wraps the index, redraws
 * through SelectByIndex and then reports through OnSelect. SafeAreaFitter and UICameraController
 * also depend on state outside themselves, the shared settings object and the global fog switch.
 */
#include "ui/framework/widgets/SmallWidgets.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"
#include "ui/framework/screens/UIUtil.h"

// Returns a reference to one shared object, so a change made through it affects later GetSafeArea
// calls.
SafeAreaSettings& SafeAreaSettings::defaultSettings() {
    static SafeAreaSettings settings;
    return settings;
}

engine::Rect SafeAreaFitter::GetSafeArea() {
    const SafeAreaSettings& s = SafeAreaSettings::defaultSettings();
    if (s.applyEditorSafeArea) return s.editorSafeArea;
    float x = 0, y = 0, w = 0, h = 0;
    engine::Screen::safeArea(x, y, w, h);
    return engine::Rect(x, y, w, h);
}

void SafeAreaFitter::SetSafeAreaContainer() {
    engine::RectTransform* container = m_SafeAreaContainer.get();
    if (container == nullptr) return;
    Kestrum::UI::UIUtil::FitToScreenSafeArea(container, GetSafeArea());
    // Read after the fit, since it is the fitted container's bottom inset that the listed
    // rectangles must cancel. With an inset of 34, a rectangle whose offsetMin.y was 0 moves to
    // -34.
    const float bottom = container->offsetMin().y;
    for (const auto& p : m_BtmExcludeTransforms) {
        engine::RectTransform* rt = p.get();
        if (rt == nullptr) continue;
        engine::Vector2 m = rt->offsetMin();
        m.y -= bottom;
        rt->SetOffsetMin(m);
    }
}

namespace {
void ColorText(engine::GameObject* go, const engine::Color& c) {
    if (go == nullptr) return;
    if (auto* t = go->GetComponent<engine::Text>()) t->SetColor(c);
}
}  // namespace

// m_OnTextColor marks the label of the active side, not the "on" label: when off, m_OffText gets
// it and m_OnText gets m_OffTextColor. Checkmark1 stands for on and Checkmark2 for off; only the
// one shown is moved.
void SettingToggle::SetCurState(bool v) {
    curState = v;
    ColorText(m_OnText.get(), v ? m_OnTextColor : m_OffTextColor);
    ColorText(m_OffText.get(), v ? m_OffTextColor : m_OnTextColor);
    engine::RectTransform* shown = v ? m_Checkmark1.get() : m_Checkmark2.get();
    engine::RectTransform* hidden = v ? m_Checkmark2.get() : m_Checkmark1.get();
    if (shown != nullptr) {
        shown->SetAnchoredPosition(v ? onPos : offPos);
        shown->gameObject()->SetActive(true);
    }
    if (hidden != nullptr) hidden->gameObject()->SetActive(false);
}

void SelectSpriteUI::Start() {
    if (engine::Button* b = toLeftButton.get()) b->onClick().AddListener([this] { ToLeft(); });
    if (engine::Button* b = toRightButton.get()) b->onClick().AddListener([this] { ToRight(); });
    SelectByIndex(0);
}

// The C++ remainder keeps the sign of the dividend, so n is added and the remainder taken again:
// with 5 sprites, -1 gives -1, then 4. Callers must rule out an empty list first, as n would be 0.
int32_t SelectSpriteUI::Wrap(int64_t i) const {
    const auto n = static_cast<int64_t>(alternativeSprites.size());
    return static_cast<int32_t>(((i % n) + n) % n);
}

// Image i shows the sprite at index + i - 1, wrapped. With 5 sprites, index 0 and three images,
// that is 4, 0 and 1. The index is stored as given, without wrapping, and OnSelect is not called.
void SelectSpriteUI::SelectByIndex(int32_t index) {
    curIndex_ = index;
    if (alternativeSprites.empty()) return;
    for (size_t i = 0; i < images.size(); ++i)
        if (engine::Image* img = images[i].get())
            img->SetSprite(alternativeSprites[static_cast<size_t>(Wrap(int64_t{index} + static_cast<int64_t>(i) - 1))]);
}

void SelectSpriteUI::Init(std::vector<std::shared_ptr<engine::Sprite>> sprites, int32_t defaultIndex) {
    alternativeSprites = std::move(sprites);
    SelectByIndex(defaultIndex);
}

void SelectSpriteUI::Step(int32_t delta) {
    if (alternativeSprites.empty()) return;
    // Widened to 64 bits so that stepping from the largest int32_t cannot overflow. With 4
    // sprites, a step of 1 from 3 wraps to 0.
    curIndex_ = Wrap(int64_t{curIndex_} + delta);
    SelectByIndex(curIndex_);
    // Calls a copy, so the callback may replace or clear OnSelect while it runs.
    if (auto cb = OnSelect) cb(curIndex_, alternativeSprites[static_cast<size_t>(curIndex_)].get());
}

void RewardAdBtnCtr::SetState(bool noAds) {
    if (engine::Image* img = btnImage.get()) img->SetOverrideSprite(noAds ? noAdsBtnSprite : nullptr);
    const engine::Color c = noAds ? noAdsTextColor : hasAdsTextColor;
    if (engine::Text* t = btnText.get()) t->SetColor(c);
    if (engine::Image* i = adIcon.get()) i->SetColor(c);
}

void RecommendPowerView::Awake() {
    // Overwrites the label, so a power set before Awake runs is lost from view.
    if (engine::Text* t = m_PowerValueText.get()) t->SetText("000");
}

void RecommendPowerView::SetPower(int64_t value, int32_t rank) {
    if (engine::Text* t = m_PowerValueText.get()) t->SetText(std::to_string(value));
    GradientText* g = m_GradientText.get();
    if (g == nullptr) return;
    if (rank >= 1 && static_cast<size_t>(rank) <= m_Ranks.size()) {
        const RankData& r = m_Ranks[static_cast<size_t>(rank - 1)];
        g->OneColor = r.beginColor;
        g->TwoColor = r.endColor;
    }
    // Runs for an unknown rank too, where the colours stay as they were.
    g->SetAllDirty();
}

namespace {
// The set's asset owns its sprites; the image shows one without owning it.
std::shared_ptr<engine::Sprite> Shown(const engine::Ptr<engine::Sprite>& s) {
    // Aliases an empty owner: the result points at the sprite but keeps no count, so the sprite
    // must outlive its use by the image.
    return std::shared_ptr<engine::Sprite>(std::shared_ptr<void>(), s.get());
}
}  // namespace

// Without a set both counts are 0, so both indices are logged. The two parts are checked apart,
// and a bad background index does not stop the icon from changing.
void GuildIconGroup::SetIcon(int32_t bg, int32_t ic) {
    const Veltrane::GuildIconSet* set = iconSet.get();
    const size_t bgCount = set != nullptr ? set->iconBgs.size() : 0;
    const size_t icCount = set != nullptr ? set->icons.size() : 0;
    if (bg >= 0 && static_cast<size_t>(bg) < bgCount) {
        if (engine::Image* i = iconBg.get()) i->SetSprite(Shown(set->iconBgs[static_cast<size_t>(bg)]));
    } else {
        engine::Debug::LogError("iconBgIndex " + std::to_string(bg) + " out of range");
    }
    if (ic >= 0 && static_cast<size_t>(ic) < icCount) {
        if (engine::Image* i = icon.get()) i->SetSprite(Shown(set->icons[static_cast<size_t>(ic)]));
    } else {
        engine::Debug::LogError("iconIndex " + std::to_string(ic) + " out of range");
    }
}

void ProgressBar::SetBarValue(float fillAmount, const std::string& valueString) {
    if (engine::Image* f = fillImage.get()) f->SetFillAmount(fillAmount);
    if (engine::Text* t = valueText.get()) t->SetText(valueString);
}

void UICameraController::OnPreCull() {
    // Saved before switching off, because OnPostRender puts back this value; the two calls must
    // come as a pair.
    isOpenFog = engine::RenderSettings::fog();
    engine::RenderSettings::SetFog(false);
}

void UICameraController::OnPostRender() { engine::RenderSettings::SetFog(isOpenFog); }

void AdjustSpriteSize::Start() {
    engine::RectTransform* content = Contetn.get();
    // baseSize is the divisor below, so zero leaves the transform untouched.
    if (content == nullptr || baseSize == 0.0f) return;
    const float h = content->rect().height;
    engine::Transform* t = transform();
    t->SetPosition(engine::Vector3::zero());
    if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) rt->SetAnchoredPosition({0.0f, 0.0f});
    const engine::Vector3 s = t->localScale();
    // The z scale stays: zero would make the transform singular for pointer hit tests.
    t->SetLocalScale({s.x, s.y * h / baseSize, s.z});
}

ENGINE_COMPONENT_DEFINE(SafeAreaFitter)
ENGINE_COMPONENT_DEFINE(SettingToggle)
ENGINE_COMPONENT_DEFINE(SelectSpriteUI)
ENGINE_COMPONENT_DEFINE(RewardAdBtnCtr)
ENGINE_COMPONENT_DEFINE(RecommendPowerView)
ENGINE_COMPONENT_DEFINE(GuildIconGroup)
ENGINE_COMPONENT_DEFINE(ProgressBar)
ENGINE_COMPONENT_DEFINE(UICameraController)
ENGINE_COMPONENT_DEFINE(AdjustSpriteSize)
