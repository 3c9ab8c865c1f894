/*
 * Puts small widgets on bare rects, fills their public fields by hand and compares what they show:
 * offsets, colours, sprites, texts and scales. Where a widget does its work on start, the fields
 * are set first and Step(1) runs the frame that starts it. Where a widget has a setter, the setter
 * is called directly and its result is read without a frame in between. Screen, SafeAreaSettings
 * and RenderSettings are static state shared by the whole process, so values set there outlive the
 * widget under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/widgets/GradientText.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "WidgetFixture.h"

namespace widgettest {
namespace {

using namespace engine;

class SmallWidgetsTest : public WidgetTest {
protected:
    // Makes n sprites named "s0", "s1" and so on. The returned vector owns them, so a caller that
    // hands out raw pointers has to keep it alive.
    static std::vector<std::shared_ptr<Sprite>> Sprites(int n) {
        std::vector<std::shared_ptr<Sprite>> out;
        for (int i = 0; i < n; ++i) out.push_back(std::make_shared<Sprite>("s" + std::to_string(i), Rect(0, 0, 1, 1)));
        return out;
    }
};

TEST_F(SmallWidgetsTest, SafeAreaFitterFollowsTheInjectedSafeAreaAndKeepsExclusionsOnTheBottomEdge) {
    Screen::SetResolution(1080, 1920);
    // Here y counts from the top of the screen: 100 is cut off above and 1920 - 100 - 1700 = 120
    // below. The container's offsets follow as 120 at the bottom and -100 at the top.
    Screen::SetSafeArea(0, 100, 1080, 1700);
    RectTransform* screen = MakeRect("Screen", nullptr, {1080, 1920});
    RectTransform* container = MakeRect("Safe", screen);
    RectTransform* tabBar = MakeRect("TabBar", container);
    tabBar->SetOffsetMin({0, 10});
    auto* fitter = screen->gameObject()->AddComponent<SafeAreaFitter>();
    fitter->SetSafeAreaContainer();  // no container: nothing happens
    // These are still the offsets that MakeRect gave the container.
    EXPECT_EQ(container->offsetMin(), Vector2(-50, -50));

    fitter->SetSafeAreaContainer(container);
    fitter->m_BtmExcludeTransforms.emplace_back(tabBar);
    Step(1);  // the fit runs when the component starts
    EXPECT_EQ(container->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(container->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(container->offsetMin(), Vector2(0, 120));
    EXPECT_EQ(container->offsetMax(), Vector2(0, -100));
    // The container's bottom edge rose by 120, so the excluded bar goes down by as much inside it:
    // 10 - 120 = -110. On the screen it stays where it was.
    EXPECT_EQ(tabBar->offsetMin(), Vector2(0, -110));

    // A safe area past the screen counts as the whole screen; the editor stand-in replaces the device's.
    Screen::SetSafeArea(0, 0, 2000, 1920);
    fitter->m_BtmExcludeTransforms.clear();
    // Without an argument the container passed earlier is used again; the first call of the test
    // had none to fall back on.
    fitter->SetSafeAreaContainer();
    EXPECT_EQ(container->offsetMin(), Vector2(0, 0));
    SafeAreaSettings::defaultSettings().applyEditorSafeArea = true;
    SafeAreaSettings::defaultSettings().editorSafeArea = Rect(0, 0, 1080, 1820);
    EXPECT_EQ(SafeAreaFitter::GetSafeArea(), Rect(0, 0, 1080, 1820));
    fitter->SetSafeAreaContainer();
    EXPECT_EQ(container->offsetMin(), Vector2(0, 100));
    SafeAreaSettings::defaultSettings().applyEditorSafeArea = false;
}

TEST_F(SmallWidgetsTest, SettingToggleSwapsLabelColoursAndSlidesTheCheckmark) {
    auto* t = MakeRect("Toggle")->gameObject()->AddComponent<SettingToggle>();
    RectTransform* c1 = MakeRect("C1");
    RectTransform* c2 = MakeRect("C2");
    auto* on = MakeRect("On")->gameObject()->AddComponent<Text>();
    auto* off = MakeRect("Off")->gameObject()->AddComponent<Text>();
    t->m_Checkmark1 = c1;
    t->m_Checkmark2 = c2;
    t->m_OnText = on->gameObject();
    t->m_OffText = off->gameObject();
    t->SetCurState(false);
    EXPECT_FALSE(t->CurState());
    // m_OnTextColor marks the label of the current state, not the label called "On": with the
    // toggle off, the Off label gets it and the On label gets m_OffTextColor.
    EXPECT_EQ(on->color(), t->m_OffTextColor);
    EXPECT_EQ(off->color(), t->m_OnTextColor);
    EXPECT_FALSE(c1->gameObject()->activeSelf());
    EXPECT_TRUE(c2->gameObject()->activeSelf());
    // Each side has its own checkmark object. The one for the off state sits 55.5 to the left, the
    // one for the on state 55.5 to the right, and only one of them is active at a time.
    EXPECT_EQ(c2->anchoredPosition(), Vector2(-55.5f, 0));
    t->SetCurState(true);
    EXPECT_EQ(on->color(), Color(113 / 255.0f, 120 / 255.0f, 136 / 255.0f, 1));
    EXPECT_EQ(c1->anchoredPosition(), Vector2(55.5f, 0));
    EXPECT_TRUE(c1->gameObject()->activeSelf());
    EXPECT_FALSE(c2->gameObject()->activeSelf());
}

TEST_F(SmallWidgetsTest, SelectSpriteUIShowsNeighboursWrapsAndHandsTheCurrentSprite) {
    auto* s = MakeRect("Picker")->gameObject()->AddComponent<SelectSpriteUI>();
    auto* left = MakeRect("L")->gameObject()->AddComponent<Button>();
    auto* right = MakeRect("R")->gameObject()->AddComponent<Button>();
    s->toLeftButton = left;
    s->toRightButton = right;
    // The three images are the left neighbour, the current sprite and the right neighbour, in that
    // order.
    for (int i = 0; i < 3; ++i) s->images.emplace_back(MakeRect("I")->gameObject()->AddComponent<Image>());
    s->ToLeft();  // without sprites nothing happens
    auto sprites = Sprites(5);
    s->alternativeSprites = sprites;
    Step(1);  // starts at index 0
    // Image k shows sprite (index + k - 1), wrapped to the sprite count: index 0 of 5 gives 4, 0
    // and 1.
    EXPECT_EQ(s->images[0]->sprite(), sprites[4].get());
    EXPECT_EQ(s->images[1]->sprite(), sprites[0].get());
    EXPECT_EQ(s->images[2]->sprite(), sprites[1].get());
    std::vector<std::pair<int32_t, Sprite*>> picked;
    s->OnSelect = [&](int32_t i, Sprite* sp) { picked.emplace_back(i, sp); };
    // Left from 0 wraps to 4, then two steps to the right go through 0 to 1, so the callback gets
    // 4, 0 and 1.
    left->Click();
    right->Click();
    right->Click();
    ASSERT_EQ(picked.size(), 3u);
    EXPECT_EQ(picked[0], std::make_pair(4, sprites[4].get()));
    EXPECT_EQ(picked[2], std::make_pair(1, sprites[1].get()));
    // Init replaces both the sprites and the index. The temporary vector is gone afterwards, so
    // the check reads the new sprites through the widget's own field.
    s->Init(Sprites(2), 1);
    EXPECT_EQ(s->curIndex(), 1);
    EXPECT_EQ(s->images[2]->sprite(), s->alternativeSprites[0].get());  // 1 + 2 - 1 wraps to 0
}

TEST_F(SmallWidgetsTest, AdButtonGuildBadgeAndProgressBarShowWhatTheyAreGiven) {
    auto* ad = MakeRect("Ad")->gameObject()->AddComponent<RewardAdBtnCtr>();
    auto* icon = MakeRect("Icon")->gameObject()->AddComponent<Image>();
    auto* img = MakeRect("Img")->gameObject()->AddComponent<Image>();
    auto* txt = MakeRect("Txt")->gameObject()->AddComponent<Text>();
    ad->adIcon = icon;
    ad->btnImage = img;
    ad->btnText = txt;
    ad->noAdsBtnSprite = Sprites(1)[0];
    ad->SetState(true);
    EXPECT_EQ(img->overrideSprite(), ad->noAdsBtnSprite.get());
    EXPECT_EQ(txt->color(), Color(10 / 255.0f, 54 / 255.0f, 30 / 255.0f, 1));
    EXPECT_EQ(icon->color(), txt->color());
    // False takes the override away instead of setting a second sprite, and gives the icon its
    // other colour.
    ad->SetState(false);
    EXPECT_EQ(img->overrideSprite(), nullptr);
    EXPECT_EQ(icon->color(), Color(0, 50 / 255.0f, 87 / 255.0f, 1));

    auto* g = MakeRect("Guild")->gameObject()->AddComponent<GuildIconGroup>();
    g->icon = MakeRect("GI")->gameObject()->AddComponent<Image>();
    g->iconBg = MakeRect("GB")->gameObject()->AddComponent<Image>();
    auto set = std::make_shared<Veltrane::GuildIconSet>();
    auto bgs = Sprites(2), icons = Sprites(3);
    // The set receives raw pointers, and the widget gets a raw pointer to the set, so bgs, icons
    // and set have to live until the last SetIcon call.
    for (auto& s : bgs) set->iconBgs.emplace_back(s.get());
    for (auto& s : icons) set->icons.emplace_back(s.get());
    g->iconSet = set.get();
    // The background index comes first, then the icon index.
    g->SetIcon(1, 2);
    EXPECT_EQ(g->iconBg->sprite(), bgs[1].get());
    EXPECT_EQ(g->icon->sprite(), icons[2].get());
    // Both indexes are out of range: 2 equals the number of backgrounds and -1 is below zero. Each
    // gets its own error, and both images keep the sprites from the call before.
    g->SetIcon(2, -1);
    EXPECT_TRUE(log().Contains(LogType::Error, "iconBgIndex 2 out of range"));
    EXPECT_TRUE(log().Contains(LogType::Error, "iconIndex -1 out of range"));
    EXPECT_EQ(g->iconBg->sprite(), bgs[1].get());
    EXPECT_EQ(g->icon->sprite(), icons[2].get());

    auto* bar = MakeRect("Bar")->gameObject()->AddComponent<ProgressBar>();
    bar->fillImage = MakeRect("Fill")->gameObject()->AddComponent<Image>();
    bar->valueText = MakeRect("Val")->gameObject()->AddComponent<Text>();
    // The fill fraction and the text are separate arguments, so the caller has to keep them in
    // agreement.
    bar->SetBarValue(0.25f, "25/100");
    EXPECT_FLOAT_EQ(bar->fillImage->fillAmount(), 0.25f);
    EXPECT_EQ(bar->valueText->text(), "25/100");
}

TEST_F(SmallWidgetsTest, RecommendPowerViewShowsTheValueAndColoursItsGradientByRank) {
    GameObject* go = MakeRect("Power")->gameObject();
    go->SetActive(false);  // fields are authored before the view wakes
    auto* view = go->AddComponent<RecommendPowerView>();
    auto* label = MakeRect("Value", go->GetComponent<RectTransform>())->gameObject();
    auto* text = label->AddComponent<Text>();
    // The old text proves that waking the view resets the label to "000".
    text->SetText("stale");
    auto* gradient = label->AddComponent<GradientText>();
    // The default colours are read before anything changes them, because the first case expects
    // them untouched.
    const Color32 white = gradient->OneColor, black = gradient->TwoColor;
    view->m_PowerValueText = text;
    view->m_GradientText = gradient;
    // Ranks count from 1, so rank 1 takes the first pair and rank 2 the second; 0 and 3 lie
    // outside the table.
    view->m_Ranks = {{Color32(255, 0, 0, 255), Color32(0, 0, 255, 255)},
                     {Color32(0, 255, 0, 255), Color32(10, 20, 30, 255)}};
    go->SetActive(true);
    EXPECT_EQ(text->text(), "000");

    struct Case {
        // The value needs 64 bits: 9876543210 in the second case does not fit into 32.
        int64_t value;
        int32_t rank;
        const char* shown;
        Color32 begin, end;
    };
    // The order of the cases matters. Rank 3 expects the colours that the rank 2 case before it
    // left behind.
    const std::vector<Case> cases = {
        {1234, 0, "1234", white, black},  // below the table: colours kept
        {9876543210, 2, "9876543210", Color32(0, 255, 0, 255), Color32(10, 20, 30, 255)},
        {-5, 3, "-5", Color32(0, 255, 0, 255), Color32(10, 20, 30, 255)},  // past the table: kept
        {42, 1, "42", Color32(255, 0, 0, 255), Color32(0, 0, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Cleared on each pass, so the dirty flag below belongs to this SetPower call even where
        // the colours stay the same.
        text->ClearDirty();
        view->SetPower(c.value, c.rank);
        EXPECT_EQ(text->text(), c.shown);
        EXPECT_EQ(gradient->OneColor, c.begin);
        EXPECT_EQ(gradient->TwoColor, c.end);
        EXPECT_TRUE(text->verticesDirty());  // redrawn in every case
    }

    // Nothing authored: no crash.
    auto* bare = MakeRect("Bare")->gameObject()->AddComponent<RecommendPowerView>();
    // With the ranks filled and rank 1 inside the table, there is a colour pair to apply but no
    // label or gradient to apply it to.
    bare->m_Ranks = view->m_Ranks;
    bare->SetPower(7, 1);
}

// Records whether fog is on when its camera is about to cull. fogSeen starts as true, so a probe
// that is never called makes the test fail.
class FogProbe : public MonoBehaviour {
public:
    ENGINE_COMPONENT(FogProbe)
public:
    void OnPreCull() override { fogSeen = RenderSettings::fog(); }
    bool fogSeen = true;
};

TEST_F(SmallWidgetsTest, UICameraTurnsFogOffWhileItRendersAndAdjustSpriteSizeStretchesToTheContent) {
    RenderSettings::SetFog(true);
    GameObject* cam = GameObject::Create("UICamera");
    cam->AddComponent<Camera>();
    cam->AddComponent<UICameraController>();
    auto* probe = cam->AddComponent<FogProbe>();
    Step(1);
    EXPECT_FALSE(probe->fogSeen);
    // The fog is on again once the frame is over, so other cameras keep it.
    EXPECT_TRUE(RenderSettings::fog());

    RectTransform* content = MakeRect("Content", nullptr, {1080, 2136});
    RectTransform* bg = MakeRect("Bg", nullptr, {1080, 1424});
    bg->SetAnchoredPosition({30, 40});
    bg->SetLocalScale({2, 1, 1});
    auto* adj = bg->gameObject()->AddComponent<AdjustSpriteSize>();
    // The content is assigned before the step, because the size is adjusted in the frame that
    // starts the component.
    adj->Contetn = content;
    Step(1);
    EXPECT_EQ(bg->anchoredPosition(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(bg->localScale().x, 2.0f);
    // Only y is scaled to the content, 2136 / 1424 = 1.5. The x scale of 2 and the z scale of 1
    // stay, while the position is reset to zero.
    EXPECT_FLOAT_EQ(bg->localScale().y, 1.5f);
    EXPECT_FLOAT_EQ(bg->localScale().z, 1.0f);
}

}  // namespace
}  // namespace widgettest
