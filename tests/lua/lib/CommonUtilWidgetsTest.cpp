/*
 * Runs the CommonUtil widget calls as Lua chunks against real engine widgets and checks what they
 * did from the C++ side. The fixture starts the host, builds the widgets under one screen object
 * and publishes assets as Lua globals, so a chunk can name a start object, a child path and a
 * value. One test sweeps a table of calls over targets that mostly lack the wanted widget and
 * expects silence and default results. The others aim at widgets that exist and read the outcome
 * back through the component pointers or the matching Lua getter.
 */
#include <memory>
#include <string>

#include "LibFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StyledText.h"
#include "engine/ui/Text.h"
#include "lua/lib/CommonUtilWidgets.h"
#include "lua/lib/LuaSharedObjects.h"

using namespace QVLua;
using engine::Color;
using engine::GameObject;

namespace {

// A screen with one widget of each kind, handed to the scripts as `screen`, a destroyed object as `gone`,
// and a sprite, a texture, a render texture, a clip and a font the scripts hold.
class CommonUtilWidgetsTest : public lua_test::LibFixture {
protected:
    // StartWith has to come before the children, because it creates the screen they are parented
    // to and starts the Lua environment that Set writes into.
    void SetUp() override {
        LibFixture::SetUp();
        StartWith("");
        text = Child(screen, "Txt")->AddComponent<engine::Text>();
        // Styled, Mesh and World are created and parented by hand rather than through Child, which
        // would put a RectTransform on them first.
        styled = GameObject::Create("Styled")->AddComponent<engine::StyledText>();
        styled->transform()->SetParent(screen->transform(), false);
        styledUI = Child(screen, "StyledUI")->AddComponent<engine::StyledTextUI>();
        mesh = GameObject::Create("Mesh")->AddComponent<engine::TextMesh>();
        mesh->transform()->SetParent(screen->transform(), false);
        image = Child(screen, "Img")->AddComponent<engine::Image>();
        raw = Child(screen, "Raw")->AddComponent<engine::RawImage>();
        GameObject* world = GameObject::Create("World");
        world->transform()->SetParent(screen->transform(), false);
        // The sprite renderer, sound source and video player share one object, so the single path
        // 'World' serves all three groups of calls.
        spriteRenderer = world->AddComponent<engine::SpriteRenderer>();
        audio = world->AddComponent<engine::AudioSource>();
        video = world->AddComponent<engine::VideoPlayer>();
        // The fixture keeps no share of these assets. That matters for the sprite: once a script
        // drops it, no hold in the fixture can hide a renderer that failed to keep its own.
        Set("sprite", std::make_shared<engine::Sprite>("coin", engine::Rect(0, 0, 8, 8)));
        Set("texture", std::make_shared<engine::Texture>("photo", 4, 4));
        Set("target", std::make_shared<engine::RenderTexture>(16, 16, 0));
        Set("clip", std::make_shared<engine::AudioClip>("ding", 1.5f));
        Set("font", std::make_shared<engine::Font>("Bold", 20));
    }
    // Compares channel by channel with float tolerance. The checks are non-fatal, so one wrong
    // color reports each channel that differs.
    static void ExpectColor(const Color& c, const Color& expected) {
        EXPECT_FLOAT_EQ(c.r, expected.r);
        EXPECT_FLOAT_EQ(c.g, expected.g);
        EXPECT_FLOAT_EQ(c.b, expected.b);
        EXPECT_FLOAT_EQ(c.a, expected.a);
    }

    // Plain pointers to components that live on the scene objects. They are null until SetUp has
    // run, and the fixture does not delete them.
    engine::Text* text = nullptr;
    engine::StyledText* styled = nullptr;
    engine::StyledTextUI* styledUI = nullptr;
    engine::TextMesh* mesh = nullptr;
    engine::Image* image = nullptr;
    engine::RawImage* raw = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::AudioSource* audio = nullptr;
    engine::VideoPlayer* video = nullptr;
};

// Pairs 24 setters and 9 getters with four places. The setters are judged by not raising and by
// leaving the widgets untouched, the getters by the default they return.
TEST_F(CommonUtilWidgetsTest, MissingWidgetsDoNothingAndGettersGiveTheirDefaults) {
    // Opened before the first call, because the last check of the test demands that none of them
    // logged anything.
    engine::LogCapture log;
    // Fill replaces the first %R and the first %P and nothing else, so each entry needs exactly
    // one of both. The remaining arguments are Lua source naming globals.
    const char* setters[] = {
        "SetText(%R, %P, 'x')",
        "SetTextFont(%R, %P, font)",
        "SetTextFontSize(%R, %P, 30)",
        "SetTextColor(%R, %P, red)",
        "SetTextAndColor(%R, %P, 'x', red)",
        "SetTextPrefferdWidth(%R, %P)",
        "SetTextPrefferdHeight(%R, %P)",
        "SetTextPrefferdSize(%R, %P)",
        "SetStyledText(%R, %P, 'x')",
        "SetStyledTextUI(%R, %P, 'x')",
        "SetStyledTextUIColor(%R, %P, red)",
        "SetTextMesh(%R, %P, 'x')",
        "SetTextMeshColor(%R, %P, red)",
        "SetImageColor(%R, %P, red)",
        "SetImageAlpha(%R, %P, 0.5)",
        "SetImageFillAmount(%R, %P, 0.5)",
        "SetRawImage(%R, %P, texture)",
        "SetRawImageColor(%R, %P, red)",
        "SetRawImageAutoEnable(%R, %P, nil)",
        "SetSprite(%R, %P, sprite)",
        "SetSpriteColor(%R, %P, red)",
        "SetAudioClip(%R, %P, clip)",
        "SetAudioVolume(%R, %P, 0.1)",
        "SetVideoRenderTexture(%R, %P, target)",
    };
    struct Getter {
        const char* call;
        const char* test;  // a Lua test of the result `v`
    };
    const Getter getters[] = {
        {"GetText(%R, %P)", "v == nil"},
        {"GetTextColor(%R, %P)", "v.r == 0 and v.g == 0 and v.b == 0 and v.a == 0"},
        {"GetTextPrefferdSize(%R, %P)", "v.x == 0 and v.y == 0"},
        {"GetTextMesh(%R, %P)", "v == nil"},
        {"GetTextMeshColor(%R, %P)", "v.r == 0 and v.a == 0"},
        {"GetImage(%R, %P)", "v == nil"},
        {"GetRawImage(%R, %P)", "v == nil"},
        {"GetSprite(%R, %P)", "v == nil"},
        {"GetSpriteColor(%R, %P)", "v.r == 0 and v.a == 0"},
    };
    // Must run before the sweep, since the color setters in the table refer to `red` by name.
    Run("red = Color({r = 1, g = 0, b = 0, a = 1})");
    // A missing path, a destroyed object, nil, and a widget of another kind: the world object has no UI
    // widget, the UI text no sprite renderer, sound source or video player.
    const std::pair<const char*, const char*> places[] = {
        {"screen", "'Nope'"}, {"gone", "''"}, {"nil", "nil"}, {"screen", "'StyledUI'"}};
    // With screen and 'Nope', the first setter becomes CommonUtil.SetText(screen, 'Nope', 'x').
    auto fill = [](const char* call, const char* r, const char* p) { return Fill("CommonUtil", call, r, p); };
    for (const auto& [r, p] : places) {
        // A script error surfaces as a C++ exception. Catching it per call lets the sweep go on
        // and names the failing call and place.
        for (const char* c : setters) EXPECT_NO_THROW(Run(fill(c, r, p))) << c << " on " << r << "/" << p;
        // The result is passed to a small Lua function, so a test can use it several times while
        // the getter runs once: (function(v) return v == nil end)(CommonUtil.GetText(gone, '')).
        for (const Getter& g : getters)
            EXPECT_TRUE(
                Eval("(function(v) return " + std::string(g.test) + " end)(" + fill(g.call, r, p) + ")")
                    .boolean())
                << g.call << " on " << r << "/" << p;
    }
    // These widgets were not addressed by any of the places, so they must still hold their
    // starting values; a stray audio call would have left the volume at 0.1. styledUI is left out
    // because the styled UI setters do find it.
    EXPECT_EQ(text->text(), "");
    EXPECT_EQ(styled->text(), "");
    EXPECT_EQ(image->sprite(), nullptr);
    EXPECT_FLOAT_EQ(audio->volume(), 1.0f);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(CommonUtilWidgetsTest, UITexts) {
    // The doubled backslash reaches Lua as \n inside the quotes, and Lua turns it into the line
    // break that GetText must return.
    Run("CommonUtil.SetText(screen, 'Txt', 'hello\\nworld!')\n"
        "CommonUtil.SetTextFont(screen, 'Txt', font)\n"
        "CommonUtil.SetTextFontSize(screen, 'Txt', 10)\n"
        "CommonUtil.SetTextColor(screen, 'Txt', Color({r = 0, g = 1, b = 0, a = 1}))");
    EXPECT_EQ(Eval("CommonUtil.GetText(screen, 'Txt')").string(), "hello\nworld!");
    EXPECT_EQ(text->fontName(), "Bold");
    EXPECT_EQ(text->fontSize(), 10);
    EXPECT_EQ(Eval("CommonUtil.GetTextColor(screen, 'Txt').g").number(), 1.0);
    // The measurements below rest on this text and on the font size of 10 set earlier; changing
    // either changes the expected 12 by 12.
    Run("CommonUtil.SetTextAndColor(screen, 'Txt', 'ab', Color({r = 0, g = 0, b = 1, a = 0.5}))");
    EXPECT_EQ(text->text(), "ab");
    ExpectColor(text->color(), Color(0, 0, 1, 0.5f));
    // Two characters of 0.6 x 10 wide, one line of 1.2 x 10 high.
    EXPECT_TRUE(
        Eval("(function(v) return v.x == 12 and v.y == 12 end)(CommonUtil.GetTextPrefferdSize(screen, "
             "'Txt'))")
            .boolean());
    auto* rect = static_cast<engine::RectTransform*>(text->transform());
    // The 50 by 40 start differs from the measured 12 on both axes, so a change on the wrong axis
    // shows. It is set again before each call because the one before has altered it.
    rect->SetSizeDelta(engine::Vector2(50.0f, 40.0f));
    Run("CommonUtil.SetTextPrefferdWidth(screen, 'Txt')");
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 12.0f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 40.0f);  // the height stays
    rect->SetSizeDelta(engine::Vector2(50.0f, 40.0f));
    Run("CommonUtil.SetTextPrefferdHeight(screen, 'Txt')");
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 50.0f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 12.0f);
    rect->SetSizeDelta(engine::Vector2(50.0f, 40.0f));
    Run("CommonUtil.SetTextPrefferdSize(screen, 'Txt')");
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 12.0f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 12.0f);
    // The text itself as the start object.
    Set("txt", text);
    // The path is left out here, and the lookup stays on the start object.
    EXPECT_EQ(Eval("CommonUtil.GetText(txt)").string(), "ab");
}

TEST_F(CommonUtilWidgetsTest, StyledTextsAndTextMeshes) {
    // SetText runs after SetStyledTextUI on the same object, so finding 'ui' afterwards shows that
    // SetText passed over a widget of another kind.
    Run("CommonUtil.SetStyledText(screen, 'Styled', '<sprite=0> 12')\n"
        "CommonUtil.SetStyledTextUI(screen, 'StyledUI', 'ui')\n"
        "CommonUtil.SetStyledTextUIColor(screen, 'StyledUI', Color({r = 1, g = 1, b = 0, a = 1}))\n"
        "CommonUtil.SetText(screen, 'StyledUI', 'not a UI text')\n"
        "CommonUtil.SetTextMesh(screen, 'Mesh', 'HP 30')\n"
        "CommonUtil.SetTextMeshColor(screen, 'Mesh', Color({r = 0.5, g = 0, b = 0, a = 1}))");
    EXPECT_EQ(styled->text(), "<sprite=0> 12");
    EXPECT_EQ(styledUI->text(), "ui");
    ExpectColor(styledUI->color(), Color(1, 1, 0, 1));
    EXPECT_EQ(mesh->text(), "HP 30");
    EXPECT_EQ(Eval("CommonUtil.GetTextMesh(screen, 'Mesh')").string(), "HP 30");
    // 0.5 has an exact float form, so it survives the trip through Lua and can be compared without
    // tolerance.
    EXPECT_EQ(Eval("CommonUtil.GetTextMeshColor(screen, 'Mesh').r").number(), 0.5);
}

TEST_F(CommonUtilWidgetsTest, ImagesRawImagesAndSprites) {
    // Starting from opaque red shows that the alpha call changes alpha alone: (1, 0, 0, 1) becomes
    // (1, 0, 0, 0.5).
    image->SetColor(Color(1, 0, 0, 1));
    Run("CommonUtil.SetImageAlpha(screen, 'Img', 0.5)\n"
        "CommonUtil.SetImageFillAmount(screen, 'Img', 0.25)");
    ExpectColor(image->color(), Color(1, 0, 0, 0.5f));
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    Run("CommonUtil.SetImageColor(screen, 'Img', Color({r = 0, g = 0, b = 1, a = 1}))");
    ExpectColor(image->color(), Color(0, 0, 1, 1));
    auto coin = std::make_shared<engine::Sprite>("coin2", engine::Rect(0, 0, 4, 4));
    image->SetSprite(coin);
    EXPECT_TRUE(Eval("CommonUtil.GetImage(screen, 'Img').name == 'coin2'").boolean());
    // rawequal ignores metamethods, so both calls must return the very same Lua object, not two
    // wrappers that merely compare equal.
    EXPECT_TRUE(
        Eval("rawequal(CommonUtil.GetImage(screen, 'Img'), CommonUtil.GetImage(screen, 'Img'))").boolean());

    Run("CommonUtil.SetRawImageAutoEnable(screen, 'Raw', texture)");
    EXPECT_TRUE(raw->enabled());
    ASSERT_NE(raw->texture(), nullptr);
    EXPECT_TRUE(Eval("rawequal(CommonUtil.GetRawImage(screen, 'Raw'), texture)").boolean());
    Run("CommonUtil.SetRawImageAutoEnable(screen, 'Raw', nil)");
    EXPECT_EQ(raw->texture(), nullptr);
    EXPECT_FALSE(raw->enabled());
    // The texture is put back first to enable the widget again after the nil above; otherwise the
    // plain setter would have no enabled state to preserve.
    Run("CommonUtil.SetRawImageAutoEnable(screen, 'Raw', texture)\n"
        "CommonUtil.SetRawImage(screen, 'Raw', nil)\n"
        "CommonUtil.SetRawImageColor(screen, 'Raw', Color({r = 0, g = 1, b = 0, a = 1}))");
    EXPECT_EQ(raw->texture(), nullptr);
    EXPECT_TRUE(raw->enabled());  // only the auto-enable form switches it
    ExpectColor(raw->color(), Color(0, 1, 0, 1));

    Run("CommonUtil.SetSprite(screen, 'World', sprite)\n"
        "CommonUtil.SetSpriteColor(screen, 'World', Color({r = 0, g = 0, b = 0, a = 0.5}))");
    // A fatal check, because the next line dereferences the sprite.
    ASSERT_NE(spriteRenderer->sprite(), nullptr);
    EXPECT_EQ(spriteRenderer->sprite()->name(), "coin");
    EXPECT_EQ(Eval("CommonUtil.GetSpriteColor(screen, 'World').a").number(), 0.5);
    EXPECT_TRUE(Eval("rawequal(CommonUtil.GetSprite(screen, 'World'), sprite)").boolean());
    // The renderer keeps the sprite the script gave it after the script lets go.
    Run("sprite = nil; collectgarbage(); collectgarbage()");
    // Two full collections ran because Lua frees an object with a finalizer only in a cycle after
    // the one that ran it.
    ASSERT_NE(spriteRenderer->sprite(), nullptr);
    EXPECT_EQ(spriteRenderer->sprite()->name(), "coin");
}

TEST_F(CommonUtilWidgetsTest, SoundsAndVideo) {
    Run("CommonUtil.SetAudioClip(screen, 'World', clip)\n"
        "CommonUtil.SetAudioVolume(screen, 'World', 0.25)\n"
        "CommonUtil.SetVideoRenderTexture(screen, 'World', target)");
    ASSERT_NE(audio->clip(), nullptr);
    EXPECT_EQ(audio->clip()->name(), "ding");
    EXPECT_FALSE(audio->isPlaying());  // set, not started
    EXPECT_FLOAT_EQ(audio->volume(), 0.25f);
    ASSERT_NE(video->targetTexture(), nullptr);
    // The width of 16 identifies the render texture that SetUp published as `target`.
    EXPECT_EQ(video->targetTexture()->width(), 16);
}

}  // namespace
