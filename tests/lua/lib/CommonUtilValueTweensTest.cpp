/*
 * Exercises the CommonUtil shortcuts that animate a value rather than a transform: image fills,
 * alpha fades, scroll positions, sliders, material properties and bare numbers. The fixture
 * supplies one filled image on a widget, and tests hang further components below it as named
 * children that the shortcuts find by path. Time passes only through Run, so a value read straight
 * after a call shows what the call itself wrote. Children and tweens stay alive between the rows
 * of a table, and the loops clear them so that a path or a probe meets only the current row.
 * Callbacks and listeners write into locals of the test and must not fire after those are gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../LuaTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StyledText.h"
#include "engine/ui/Text.h"
#include "lua/lib/CommonUtilTransformTweens.h"
#include "lua/lib/CommonUtilValueTweens.h"

using engine::Color;

namespace {

class CommonUtilValueTweensTest : public lua_test::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        go = engine::GameObject::Create("widget");
        go->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
        image = go->AddComponent<engine::Image>();
        image->SetType(engine::Image::Type::Filled);
        // Red, green and blue differ from each other and from 0 and 1, so a fade that overwrote
        // them would show up.
        image->SetColor({0.2f, 0.4f, 0.6f, 1});
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i) engine.Step(1.0f / 60.0f);
    }

public:
    // A child of `go` with a rectangle and component T.
    template <class T>
    T* Child(const std::string& name) {
        // The child gets its rectangle before it is parented, and its name is what later paths and
        // Find calls use. Two children of the same name would make those lookups ambiguous.
        engine::GameObject* c = engine::GameObject::Create(name);
        c->AddComponent<engine::RectTransform>()->SetParent(go->transform(), false);
        return c->AddComponent<T>();
    }
    // A scroll view whose content is `content` big in a viewport of 100 x 100.
    engine::ScrollRect* Scroll(engine::Vector2 content) {
        auto* scroll = Child<engine::ScrollRect>("scroll");
        auto* view = scroll->GetComponent<engine::RectTransform>();
        view->SetSizeDelta({100, 100});
        engine::GameObject* c = engine::GameObject::Create("content");
        auto* crt = c->AddComponent<engine::RectTransform>();
        crt->SetParent(view, false);
        // Anchors and pivot sit at the top left corner with no offset, so the content has exactly
        // the given size and overhangs the 100 x 100 view to the right and below.
        crt->SetLayout({0, 1}, {0, 1}, {0, 1}, {0, 0}, content);
        scroll->SetContent(crt);
        scroll->SetViewport(view);
        return scroll;
    }

public:
    engine::LogCapture log{true};
    engine::GameObject* go = nullptr;
    engine::Image* image = nullptr;
};

using ValueFx = CommonUtilValueTweensTest;

// Fills and fades: duration 0 writes the (to) value at once and keeps red, green and blue; a from-to
// with a duration shows its from value first.
TEST_F(CommonUtilValueTweensTest, FillsAndFadesAtOnceAndOverTime) {
    using namespace CommonUtil;
    // The call gets the duration, and read turns the animated value into the alpha of a colour, so
    // one set of checks covers fades and fills alike.
    struct Case {
        const char* name;
        std::function<void(ValueFx&, float)> call;
        std::function<Color(ValueFx&)> read;  // the animated value as alpha (fills too), rgb kept
        float from;                      // NaN: no from value shown
        float to;
    };
    // NaN marks a row without a from value, because 0 would be a legitimate one. It equals
    // nothing, itself included, so it is detected with isnan.
    const float none = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {"DOFillAmount", [](ValueFx& f, float d) { DOFillAmount(f.go, "", 0.25f, d, ""); },
         [](ValueFx& f) { return Color(0.2f, 0.4f, 0.6f, f.image->fillAmount()); }, none, 0.25f},
        {"DOImageFillAmountFromTo",
         [](ValueFx& f, float d) { DOImageFillAmountFromTo(f.go, "", 0.1f, 0.7f, d, ""); },
         [](ValueFx& f) { return Color(0.2f, 0.4f, 0.6f, f.image->fillAmount()); }, 0.1f, 0.7f},
        {"DoImageFade", [](ValueFx& f, float d) { DoImageFade(f.image, "", 0.3f, d, ""); },
         [](ValueFx& f) { return f.image->color(); }, none, 0.3f},
        {"DoImageFadeFromTo", [](ValueFx& f, float d) { DoImageFadeFromTo(f.go, "", 0.9f, 0.4f, d, ""); },
         [](ValueFx& f) { return f.image->color(); }, 0.9f, 0.4f},
        {"DoRawImageFadeFromTo",
         [](ValueFx& f, float d) {
             // A new child is made on every call, which is why the loop below removes the old ones
             // first; otherwise Find could return the one left from the earlier pass.
             auto* raw = f.Child<engine::RawImage>("raw");
             raw->SetColor({0.2f, 0.4f, 0.6f, 1});
             DoRawImageFadeFromTo(f.go, "raw", 0.8f, 0.2f, d, "");
         },
         [](ValueFx& f) {
             return f.go->transform()->Find("raw")->gameObject()->GetComponent<engine::RawImage>()->color();
         },
         0.8f, 0.2f},
        {"DoTextFade",
         [](ValueFx& f, float d) {
             auto* text = f.Child<engine::Text>("label");
             text->SetColor({0.2f, 0.4f, 0.6f, 1});
             DoTextFade(f.go, "label", 0.5f, d, "");
         },
         [](ValueFx& f) {
             return f.go->transform()->Find("label")->gameObject()->GetComponent<engine::Text>()->color();
         },
         none, 0.5f},
        {"DOSpriteFade",
         [](ValueFx& f, float d) {
             engine::GameObject* s = engine::GameObject::Create("sprite");
             s->transform()->SetParent(f.go->transform(), false);
             s->AddComponent<engine::SpriteRenderer>()->SetColor({0.2f, 0.4f, 0.6f, 1});
             DOSpriteFade(f.go, "sprite", 0.6f, d, "");
         },
         [](ValueFx& f) {
             return f.go->transform()
                 ->Find("sprite")
                 ->gameObject()
                 ->GetComponent<engine::SpriteRenderer>()
                 ->color();
         },
         none, 0.6f},
        {"DOStyledTextUIFade",
         [](ValueFx& f, float d) {
             f.Child<engine::StyledTextUI>("styled")->SetColor({0.2f, 0.4f, 0.6f, 1});
             DOStyledTextUIFade(f.go, "styled", 0.1f, d, "");
         },
         [](ValueFx& f) {
             return f.go->transform()
                 ->Find("styled")
                 ->gameObject()
                 ->GetComponent<engine::StyledTextUI>()
                 ->color();
         },
         none, 0.1f},
        {"DoCanvasGroupFade",
         [](ValueFx& f, float d) {
             // The group sits on the widget itself, which is not cleared between passes, so it is
             // added once and then reused. Its alpha needs no reset, as this shortcut writes its
             // own from value.
             auto* g = f.go->GetComponent<engine::CanvasGroup>();
             if (g == nullptr) f.go->AddComponent<engine::CanvasGroup>();
             DoCanvasGroupFade(f.go, "", 0.7f, 0.2f, d, "");
         },
         [](ValueFx& f) { return Color(0.2f, 0.4f, 0.6f, f.go->GetComponent<engine::CanvasGroup>()->alpha()); },
         0.7f, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (float duration : {0.0f, 0.5f}) {
            // Counts down because DestroyImmediate shortens the child list at once; counting up
            // would skip every other child.
            for (int i = go->transform()->childCount() - 1; i >= 0; --i)
                engine::Object::DestroyImmediate(go->transform()->GetChild(i)->gameObject());
            // Alpha and fill both go back to 1, the value a row without a from is expected to show
            // before its tween has moved.
            image->SetColor({0.2f, 0.4f, 0.6f, 1});
            image->SetFillAmount(1);
            c.call(*this, duration);
            Color now = c.read(*this);
            if (duration == 0.0f) {
                EXPECT_EQ(engine::Tweens::TotalActiveTweens(), 0);
                EXPECT_NEAR(now.a, c.to, 1e-4f);
            } else {
                // No frame has run yet, so a from-to shortcut must write its from value during the
                // call, not on the first update. Without that the old value would be seen for a
                // frame.
                EXPECT_NEAR(now.a, std::isnan(c.from) ? 1.0f : c.from, 1e-4f);
                Run(0.6f);
                now = c.read(*this);
                EXPECT_NEAR(now.a, c.to, 1e-4f);
            }
            // Compared without a wide tolerance, because a fade must leave red and blue alone. In
            // the fill and group rows read supplies these two itself.
            EXPECT_FLOAT_EQ(now.r, 0.2f);
            EXPECT_FLOAT_EQ(now.b, 0.6f);
        }
    }
}

// The fill that counts past the clamp: a trace of the fill and the wraps at fixed times (linear ease).
TEST_F(CommonUtilValueTweensTest, FillBeyondTheClampWrapsWithItsCallbacksAndPauses) {
    // Probe times are absolute, counted from the call. The wrap count is the running total at that
    // moment, not the number since the last probe.
    struct Probe {
        float at;  // seconds after the call
        float fill;
        int wraps;
    };
    struct Case {
        float from, to, duration;
        std::vector<Probe> probes;
    };
    // The duration is spread over the distance and each pause comes on top: 0.5 to 2.3 is 1.8
    // units in 1.8 s, or one unit a second, plus two pauses of 0.1 s, so the bar comes to rest at
    // 2.0 s. Probes at 0.55 and 1.65 fall inside the pauses, where the fill has already been reset
    // and the wrap counted.
    const std::vector<Case> cases = {
        // one plain tween, no callback
        {0.2f, 0.8f, 1.0f, {{0.5f, 0.5f, 0}, {1.1f, 0.8f, 0}}},
        // 0.5 to 1 in 0.5 s, wrap, 0.1 s pause, 0 to 1 in 1 s, wrap, pause, 0 to 0.3 in 0.3 s
        {0.5f,
         2.3f,
         1.8f,
         {{0.25f, 0.75f, 0},
          {0.55f, 0.0f, 1},
          {1.1f, 0.5f, 1},
          {1.65f, 0.0f, 2},
          {1.85f, 0.15f, 2},
          {2.1f, 0.3f, 2}}},
        // down past empty twice: wraps to full each time, ends at 0.8
        {0.5f, -1.2f, 1.7f, {{0.55f, 1.0f, 1}, {1.65f, 1.0f, 2}, {2.1f, 0.8f, 2}}},
        // one wrap; the last segment fills 0 to 1 and the bar ends full without a second wrap
        {0.5f, 2.0f, 1.5f, {{0.55f, 0.0f, 1}, {1.7f, 1.0f, 1}, {2.0f, 1.0f, 1}}},
        // a from outside 0..1 starts at the nearer bound
        {-3.0f, 1.5f, 1.5f, {{0.5f, 0.5f, 0}, {1.05f, 0.0f, 1}, {1.7f, 0.5f, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        // The callback holds a reference to the wraps of its own pass, and the sequence writes to
        // the shared image. Killing everything first keeps an earlier row from counting into a
        // dead variable or moving the bar.
        engine::Tweens::KillAll();
        int wraps = 0;
        CommonUtil::DOImageFillAmountBeyondClamp(go, "", c.from, c.to, c.duration, "Linear",
                                                 [&] { ++wraps; });
        float clock = 0.0f;
        for (const Probe& p : c.probes) {
            // Steps just the time since the previous probe, so the frames add up to the absolute
            // time in the table.
            Run(p.at - clock);
            clock = p.at;
            SCOPED_TRACE(testing::Message() << "at " << p.at);
            // At one unit a second a frame moves the fill by about 0.017, so this tolerance allows
            // for one frame.
            EXPECT_NEAR(image->fillAmount(), p.fill, 0.02f);
            EXPECT_EQ(wraps, p.wraps);
        }
    }
    // No callback: the wraps only reset the fill.
    engine::Tweens::KillAll();
    // 0.1 s up to full, a pause of 0.1 s and 0.5 s from empty to 0.5 make 0.7 s, so the bar is at
    // rest well before the second is over.
    CommonUtil::DOImageFillAmountBeyondClamp(go, "", 0.9f, 1.5f, 0.6f, "Linear", nullptr);
    Run(1.0f);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-3f);
}

TEST_F(CommonUtilValueTweensTest, ScrollPositionsAndItemsIntoView) {
    struct Case {
        const char* name;
        engine::Vector2 content;
        bool horizontal;
        int index, total;
        float expected;
    };
    // In x the result is the item's offset over the overhang, held within 0 and 1: item 4 of 4
    // gives 300 / 200 = 1.5 and is cut to 1. In y it is taken from 1, since 1 is the top: item 5
    // of 10 gives 1 - 250/400 = 0.375. A total of 0 gives 1 instead of a division by zero.
    const Case cases[] = {
        {"x: item 2 of 4", {300, 100}, true, 2, 4, 0.75f},  // (300 * 2/4) / (300 - 100)
        {"x: clamped", {300, 100}, true, 4, 4, 1.0f},
        {"x: no items", {300, 100}, true, 2, 0, 1.0f},
        {"x: content not wider", {80, 100}, true, 1, 4, 0.0f},
        {"y: item 0 is the top", {100, 500}, false, 0, 10, 1.0f},
        {"y: item 5 of 10", {100, 500}, false, 5, 10, 1.0f - 250.0f / 400.0f},
        {"y: no items", {100, 500}, false, 3, 0, 1.0f},
        {"y: content not taller", {100, 100}, false, 3, 10, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the scroll view of the previous row, so that the path "scroll" leads to the one
        // built next.
        for (int i = go->transform()->childCount() - 1; i >= 0; --i)
            engine::Object::DestroyImmediate(go->transform()->GetChild(i)->gameObject());
        engine::ScrollRect* scroll = Scroll(c.content);
        // None of the expected values is 0.5, so a shortcut that wrote nothing would not pass by
        // chance.
        scroll->SetNormalizedPosition({0.5f, 0.5f});
        if (c.horizontal)
            CommonUtil::DoScrollRectPercentX(go, "scroll", c.index, c.total, 0, "");
        else
            CommonUtil::DoScrollRectPercentY(go, "scroll", c.index, c.total, 0, "");
        // Duration 0 writes the one axis and keeps the other (where the content can move at all).
        const float moved =
            c.horizontal ? scroll->horizontalNormalizedPosition() : scroll->verticalNormalizedPosition();
        // The view measures 100 both ways, so only larger content has room to move and a position
        // to compare.
        if ((c.horizontal ? c.content.x : c.content.y) > 100) {
            EXPECT_NEAR(moved, c.expected, 1e-4f);
        }
    }
    engine::ScrollRect* scroll =
        go->transform()->Find("scroll")->gameObject()->GetComponent<engine::ScrollRect>();
    // The view of the last row is still there; its content is enlarged so that it can move along
    // both axes.
    scroll->content()->SetSizeDelta({400, 300});
    // Two tweens run on the same scroll view at once, one for each axis. Each has to leave the
    // other's axis alone for both to reach their ends.
    CommonUtil::DoScrollRectPosX(go, "scroll", 1, 0.5f, "");
    CommonUtil::DoScrollRectPosY(go, "scroll", 0, 0.5f, "");
    Run(0.6f);
    EXPECT_NEAR(scroll->normalizedPosition().x, 1, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-3f);
}

TEST_F(CommonUtilValueTweensTest, SlidersMaterialsAndPlainValues) {
    auto* slider = Child<engine::Slider>("slider");
    // The end value of 7.4 has to fit the range of the slider, which would otherwise limit it.
    slider->SetMaxValue(10);
    std::vector<float> heard;
    slider->onValueChanged().AddListener([&](float v) { heard.push_back(v); });
    // The last argument turns on snapping to whole numbers, so 7.4 ends at 7 and the listener
    // hears whole steps on the way.
    CommonUtil::DOSliderValue(go, "slider", 7.4f, 0.5f, "Linear", true);
    Run(0.6f);
    EXPECT_FLOAT_EQ(slider->value(), 7);
    ASSERT_FALSE(heard.empty());
    for (float v : heard) EXPECT_EQ(v, std::round(v));  // snapped to whole numbers

    // Leaving the snapping flag out means no snapping: from 7 to 0 in 1 s, half the time gives 3.5
    // rather than a whole number.
    CommonUtil::DOSliderValue(go, "slider", 0, 1, "Linear", std::nullopt);
    Run(0.5f);
    // The kill finds the slider by the same path and leaves its value where it was. The 0.6 s that
    // follow would have been enough to finish the tween.
    CommonUtil::DOSliderKill(go, "slider");
    const float stopped = slider->value();
    Run(0.6f);
    EXPECT_FLOAT_EQ(slider->value(), stopped);
    EXPECT_NEAR(stopped, 3.5f, 0.2f);

    // The shortcuts get the bare pointer, so this shared pointer keeps the material alive while
    // they run.
    auto material = std::make_shared<engine::Material>();
    material->SetFloat("_Power", 0);
    CommonUtil::DoMaterialFloat(material.get(), 10, "_Power", 1, "Linear");
    Run(0.5f);
    // The power is at 5 here. If the first tween were still running it would reach 10 within the
    // next 0.6 s, so an end value of 0 shows that a new tween on the same property replaces the
    // old one.
    CommonUtil::DoMaterialFloat(material.get(), 0, "_Power", 0.5f, "Linear");  // stops the first
    Run(0.6f);
    EXPECT_NEAR(material->GetFloat("_Power"), 0, 1e-3f);
    CommonUtil::DoMaterialColor(material.get(), {1, 0, 0, 1}, "_TintColor", 0.5f, "");
    Run(0.6f);
    EXPECT_NEAR(material->GetColor("_TintColor").r, 1, 1e-3f);

    // Without a target these do nothing.
    CommonUtil::DoMaterialFloat(nullptr, 1, "_Power", 1, "");
    CommonUtil::DoMaterialColor(nullptr, {1, 1, 1, 1}, "_Color", 1, "");
    CommonUtil::DOSliderValue(go, "no slider", 1, 1, "", false);
    CommonUtil::DOSliderValue(nullptr, "", 1, 1, "", false);
    // The count covers the whole engine, so it also shows that the slider and material tweens
    // above have all ended.
    EXPECT_EQ(engine::Tweens::TotalActiveTweens(), 0);

    std::vector<float> values;
    // The callback is the only outlet for the value, as no object is involved. It appends to a
    // local list, so the tween has to finish inside this test.
    CommonUtil::DOValueTo(100, 0.5f, "", [&](float v) { values.push_back(v); });
    CommonUtil::DOKill(go, "");  // no target: no kill reaches it
    Run(0.6f);
    ASSERT_GT(values.size(), 2u);
    // The values must not fall on the way and must end on exactly 100, not merely close to it.
    for (size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]);
    EXPECT_FLOAT_EQ(values.back(), 100);
}

TEST_F(CommonUtilValueTweensTest, MissingTargetsDoNothing) {
    using namespace CommonUtil;
    // Drops whatever the setup may have logged, so that the empty log checked below speaks for the
    // shortcuts alone.
    log.Clear();
    for (engine::Object* root : {static_cast<engine::Object*>(nullptr), static_cast<engine::Object*>(go)}) {
        const std::string path = root == nullptr ? "" : "no/such";
        // Writing at once and starting a tween are separate outcomes, and a missing target has to
        // stop both.
        for (float d : {0.0f, 1.0f}) {
            DOFillAmount(root, path, 0.5f, d, "");
            DOImageFillAmountFromTo(root, path, 0, 1, d, "");
            // The range 0 to 2 would wrap once if the target existed, so the callback fails the
            // test when it is reached.
            DOImageFillAmountBeyondClamp(root, path, 0, 2, d, "", [] { FAIL(); });
            DoImageFade(root, path, 0, d, "");
            DoRawImageFadeFromTo(root, path, 1, 0, d, "");
            DoTextFade(root, path, 0, d, "");
            DOSpriteFade(root, path, 0, d, "");
            DOStyledTextFade(root, path, 0, d, "");
            DOStyledTextUIFade(root, path, 0, d, "");
            DoCanvasGroupFade(root, path, 1, 0, d, "");
            DoScrollRectPosX(root, path, 1, d, "");
            DoScrollRectPercentY(root, path, 1, 2, d, "");
            DOSliderValue(root, path, 1, d, "", true);
        }
    }
    // The image itself is no raw image, text, sprite or group.
    DoRawImageFade(go, "", 0, 0, "");
    DoTextFade(go, "", 0, 0, "");
    DoCanvasGroupFade(go, "", 0.5f, 0, 0, "");
    EXPECT_EQ(engine::Tweens::TotalActiveTweens(), 0);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    EXPECT_TRUE(log.Entries().empty());

    // A destroyed object or material from the scripts is missing too.
    SetMain("");
    Start();
    auto material = std::make_unique<engine::Material>();
    // Both globals are set while the objects are alive and are used after their destruction, so
    // the scripts hold references to things that are gone. The material is owned by a unique
    // pointer so that the reset really ends it.
    QVLua::LuaClient::Env().SetGlobal("gone", static_cast<engine::Object*>(go));
    QVLua::LuaClient::Env().SetGlobal("mat", static_cast<engine::Object*>(material.get()));
    engine::Object::DestroyImmediate(go);
    material.reset();
    QVLua::LuaClient::Env().DoString(
        "CommonUtil.DoImageFade(gone, '', 0, 1, '') CommonUtil.DOSliderValue(gone, '', 1, 1, '') "
        "CommonUtil.DoMaterialFloat(mat, 1, '_P', 1, '') CommonUtil.DoMaterialColor(mat, Color(), '_C', 1, "
        "'')");
    EXPECT_EQ(engine::Tweens::TotalActiveTweens(), 0);
}

TEST_F(CommonUtilValueTweensTest, ThroughTheScripts) {
    SetMain("");
    Start();
    QVLua::LuaClient::Env().SetGlobal("w", static_cast<engine::Object*>(go));
    // The fades leave out the ease, which a script may do. The fade on nil must neither raise an
    // error nor touch the image.
    QVLua::LuaClient::Env().DoString(
        "wraps = 0\n"
        "CommonUtil.DOImageFillAmountBeyondClamp(w, '', 0.5, 1.5, 1, 'Linear', function() wraps = wraps + 1 "
        "end)\n"
        "CommonUtil.DoImageFade(w, '', 0.25, 0)\n"
        "CommonUtil.DoImageFade(nil, '', 0.25, 0)");
    // Checked before any frame runs: the fade had duration 0, so the script call itself wrote the
    // alpha.
    EXPECT_FLOAT_EQ(image->color().a, 0.25f);
    // One unit in 1 s plus a single pause of 0.1 s ends at 1.1 s, so 1.2 s covers it. The wrap
    // happens at 0.5 s, and the Lua function counts it in a script global.
    Run(1.2f);
    EXPECT_EQ(Eval("wraps").integer(), 1);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-3f);
}

}  // namespace
