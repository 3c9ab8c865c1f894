/*
 * Checks two text effects: colour gradients written into glyph vertices, and links inside a text
 * that are coloured and can be tapped. The gradient tests mostly pass hand-made triangle lists,
 * where a glyph takes six vertices, while the link tests build real meshes with four vertices per
 * glyph. Index arithmetic therefore differs between the two halves. Link positions are known once
 * the text is set, but the tappable rectangles exist only after the mesh has been built.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "ui/framework/widgets/GradientText.h"

namespace {

using engine::Color32;
using engine::UIVertex;
using engine::Vector3;

Color32 C(uint8_t r, uint8_t g, uint8_t b) { return Color32(r, g, b, 255); }

// One glyph quad as the triangle list a text mesh gives: corners (x0, y0) .. (x1, y1).
void Glyph(std::vector<UIVertex>& list, float x0, float y0, float x1, float y1) {
    // The order fixes the indices used by the tests: within each group of six, 0 is the lower left
    // corner, 1 the upper left and 2 the upper right.
    const UIVertex ll = UIVertex::At(Vector3(x0, y0, 0)), ul = UIVertex::At(Vector3(x0, y1, 0)),
                   ur = UIVertex::At(Vector3(x1, y1, 0)), lr = UIVertex::At(Vector3(x1, y0, 0));
    for (const UIVertex& v : {ll, ul, ur, ur, lr, ll}) list.push_back(v);
}

class GradientTextTest : public testsupport::EngineTest {
protected:
    GradientText* Make() {
        engine::GameObject* go = engine::GameObject::Create("Label");
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Text>();
        auto* g = go->AddComponent<GradientText>();
        // Pure red and pure blue make the direction easy to read: red marks the start of the
        // gradient and blue its end.
        g->OneColor = C(255, 0, 0);
        g->TwoColor = C(0, 0, 255);
        return g;
    }
};

TEST_F(GradientTextTest, SixDirectionsOverTheWholeMesh) {
    GradientText* g = Make();
    g->m_Whole = Whole::Whole;
    struct Case {
        GradientType type;
        Color32 lowerLeft, upperRight;
    };
    // Lower left and upper right tell the directions apart. LeftSlope runs between the other two
    // corners, so both of these lie halfway and get 127, which is 127.5 cut to a whole number.
    // RightSlope runs from the upper right, red, to the lower left, blue.
    const std::vector<Case> cases = {
        {GradientType::TopToDown, C(0, 0, 255), C(255, 0, 0)},
        {GradientType::DownToTop, C(255, 0, 0), C(0, 0, 255)},
        {GradientType::LeftToRight, C(255, 0, 0), C(0, 0, 255)},
        {GradientType::RightToLeft, C(0, 0, 255), C(255, 0, 0)},
        {GradientType::LeftSlope, C(127, 0, 127), C(127, 0, 127)},  // halfway along the diagonal
        {GradientType::RightSlope, C(0, 0, 255), C(255, 0, 0)},
    };
    for (const Case& c : cases) {
        g->m_GradientType = c.type;
        // ApplyGradient writes the colours into the list, so each case starts from a fresh glyph.
        std::vector<UIVertex> list;
        Glyph(list, 0, 0, 10, 10);
        g->ApplyGradient(list, 0, static_cast<int32_t>(list.size()));
        EXPECT_EQ(list[0].color, c.lowerLeft) << static_cast<int>(c.type);
        EXPECT_EQ(list[2].color, c.upperRight) << static_cast<int>(c.type);
    }
}

TEST_F(GradientTextTest, EveryCharacterItsOwnGradientAndFlatOrEmptyMeshesStayAsTheyAre) {
    GradientText* g = Make();
    std::vector<UIVertex> list;
    for (int i = 0; i < 3; ++i)
        Glyph(list, 10.0f * static_cast<float>(i), 0, 10.0f * static_cast<float>(i) + 8, 12);
    // The mode is left at its default, which treats each glyph by itself and runs from top to
    // bottom. The three glyphs are 8 wide and start 10 apart.
    g->ApplyGradient(list, 0, static_cast<int32_t>(list.size()));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list[static_cast<size_t>(6 * i + 1)].color, C(255, 0, 0))
            << i;  // each top starts the gradient
        EXPECT_EQ(list[static_cast<size_t>(6 * i)].color, C(0, 0, 255)) << i;
    }
    // A box without height has no direction: the colours stay, none becomes NaN.
    std::vector<UIVertex> flat{UIVertex::At(Vector3(0, 5, 0)), UIVertex::At(Vector3(4, 5, 0)),
                               UIVertex::At(Vector3(8, 5, 0))};
    g->m_Whole = Whole::Whole;
    g->ApplyGradient(flat, 0, 3);
    EXPECT_EQ(flat[1].color, Color32(engine::Color::white()));
    // Through the graphic: an empty text leaves an empty mesh.
    engine::VertexHelper vh;
    // The label's text was never set, so the mesh has no vertices and the gradient must cope with
    // an empty list.
    g->graphic()->GenerateMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 0);
}

class HyperlinkTextTest : public testsupport::EngineTest {
protected:
    // The default width of 600 keeps the first test's text on one line; the wrapping test passes a
    // narrow size instead.
    HyperlinkText* Make(const std::string& content, engine::Vector2 size = {600, 100}) {
        engine::GameObject* go = engine::GameObject::Create("Links");
        go->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
        auto* t = go->AddComponent<HyperlinkText>();
        t->SetFontSize(10);
        t->SetText(content);
        t->onHrefClick().AddListener([this](const std::string& url) { taps.push_back(url); });
        return t;
    }
    void Tap(HyperlinkText* t, engine::Vector2 local) {
        // The rect is centred on the screen origin without a camera: local = screen offset from its centre.
        engine::PointerEventData e(nullptr);
        e.position = local;
        t->OnPointerClick(e);
    }
    std::vector<std::string> taps;
};

TEST_F(HyperlinkTextTest, LinksAreColouredCountedByGlyphsAndTappable) {
    HyperlinkText* t = Make("abc  defg <a href=https://a.example/terms>terms</a> x <a href=p>pol</a>");
    ASSERT_EQ(t->hrefInfos.size(), 2u);
    EXPECT_EQ(t->hrefInfos[0].startIndex, 28);  // 7 glyphs before, spaces not counted
    // The label "terms" has 5 glyphs of 4 vertices, so it covers 28 to 47 and the end index is one
    // past the last.
    EXPECT_EQ(t->hrefInfos[0].endIndex, 48);
    EXPECT_EQ(t->hrefInfos[0].linkUrl, "https://a.example/terms");
    // The 12 glyphs up to the end of "terms" and the "x" come before the second link: 13 * 4 = 52.
    EXPECT_EQ(t->hrefInfos[1].startIndex, (12 + 1) * 4);
    // The link tags are turned into colour tags around the same label, and the addresses live on
    // only in hrefInfos.
    EXPECT_EQ(t->colorAddedStr, "abc  defg <color=#F9B75E>terms</color> x <color=#F9B75E>pol</color>");
    engine::VertexHelper vh;
    // Fills textValidAreas as well as the mesh; before this call there is no rectangle to tap.
    t->BuildMesh(vh);
    // Vertex 28 is the first of the link and 24 the first of the "g" before it, so the colour must
    // change exactly at the link's start.
    EXPECT_EQ(vh.vertices()[28].color, Color32(0xF9, 0xB7, 0x5E, 0xFF));
    EXPECT_EQ(vh.vertices()[24].color, Color32(t->color()));
    ASSERT_EQ(t->hrefInfos[0].textValidAreas.size(), 1u);
    const engine::Rect r = t->hrefInfos[0].textValidAreas[0];
    Tap(t, r.center());
    // Between the two links (the "x") nothing is raised.
    const engine::Rect second = t->hrefInfos[1].textValidAreas[0];
    // Halfway between the right edge of the first area and the left edge of the second, at the
    // same height as the links.
    Tap(t, {(r.xMax() + second.xMin()) / 2, r.center().y});
    Tap(t, second.center());
    EXPECT_EQ(taps, (std::vector<std::string>{"https://a.example/terms", "p"}));
}

TEST_F(HyperlinkTextTest, AWrappedLabelHasOneRectanglePerLineAndPlainTextsNone) {
    // 10 glyphs a line at width 60: the label wraps after "bbbbbb".
    HyperlinkText* t = Make("aaaa <a href=u>bbbbbb cccc</a>", {60, 100});
    engine::VertexHelper vh;
    t->BuildMesh(vh);
    ASSERT_EQ(t->hrefInfos.size(), 1u);
    // One area covers "bbbbbb" and one covers "cccc" on the line below. A single box around both
    // would also take taps beside the label.
    EXPECT_EQ(t->hrefInfos[0].textValidAreas.size(), 2u);
    HyperlinkText* plain = Make("no links here");
    // The helper is used again from the first label; for a text without links the content passes
    // through unchanged and no link entries are made.
    plain->BuildMesh(vh);
    EXPECT_TRUE(plain->hrefInfos.empty());
    EXPECT_EQ(plain->colorAddedStr, "no links here");
}

}  // namespace
