#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"

namespace {

using engine::UIVertex;
using engine::Vector3;
using engine::VertexHelper;

TEST(VertexHelperTest, QuadsAndTriangleStreamsRoundTrip) {
    VertexHelper vh;
    vh.AddUIVertexQuad({UIVertex::At(Vector3(0, 0, 0)), UIVertex::At(Vector3(0, 1, 0)),
                        UIVertex::At(Vector3(1, 1, 0)), UIVertex::At(Vector3(1, 0, 0))});
    EXPECT_EQ(vh.currentVertCount(), 4);
    EXPECT_EQ(vh.currentIndexCount(), 6);
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 6u);
    EXPECT_EQ(stream[3].position, Vector3(1, 1, 0));  // the second triangle starts at the third corner
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
    EXPECT_EQ(vh.currentVertCount(), 6);
    EXPECT_EQ(vh.currentIndexCount(), 6);
}

// Turns every vertex red; a second one, switched off, must not run.
class Reddener : public engine::BaseMeshEffect {
public:
    std::string_view GetTypeName() const override { return "Reddener"; }
    int runs = 0;
    void ModifyMesh(VertexHelper& vh) override {
        ++runs;
        for (int32_t i = 0; i < vh.currentVertCount(); ++i) {
            UIVertex v;
            vh.PopulateUIVertex(v, i);
            v.color = engine::Color32(engine::Color::red());
            vh.SetUIVertex(v, i);
        }
    }
};

class GraphicMeshTest : public uitest::UiTest {};

TEST_F(GraphicMeshTest, AGraphicFillsItsRectAndActiveEffectsRewriteIt) {
    engine::RectTransform* rt = MakeRect("image", nullptr, {40, 20});
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    auto* on = rt->gameObject()->AddComponent<Reddener>();
    auto* off = rt->gameObject()->AddComponent<Reddener>();
    off->SetEnabled(false);
    VertexHelper vh;
    image->GenerateMesh(vh);
    ASSERT_EQ(vh.currentVertCount(), 4);
    EXPECT_EQ(vh.vertices()[0].position, Vector3(-20, -10, 0));
    EXPECT_EQ(vh.vertices()[2].position, Vector3(20, 10, 0));
    EXPECT_EQ(on->runs, 1);
    EXPECT_EQ(off->runs, 0);
    EXPECT_EQ(engine::Color(vh.vertices()[1].color), engine::Color::red());
}

TEST_F(GraphicMeshTest, TextsHaveFourVerticesPerDrawnGlyphAndColourTagsColourThem) {
    engine::RectTransform* rt = MakeRect("text", nullptr, {100, 40});
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(10);
    text->SetText("ab c<color=#FF0000>d</color>\n e");
    VertexHelper vh;
    text->GenerateMesh(vh);
    ASSERT_EQ(vh.currentVertCount(), 5 * 4);  // a, b, c, d, e: spaces, line breaks and tags draw nothing
    // Glyphs step by 0.6 x size from the left edge; the second line sits one line height lower.
    EXPECT_FLOAT_EQ(vh.vertices()[4].position.x, -50 + 6);
    EXPECT_FLOAT_EQ(vh.vertices()[8].position.x, -50 + 18);  // "c" after the space
    EXPECT_FLOAT_EQ(vh.vertices()[17].position.y, 20 - 12);  // upper left of "e"
    EXPECT_FLOAT_EQ(vh.vertices()[16].position.x, -50);      // the wrapping layout drops a leading space
    EXPECT_EQ(engine::Color(vh.vertices()[12].color), engine::Color::red());
    EXPECT_EQ(vh.vertices()[16].color, engine::Color32(text->color()));
    text->SetText("");
    text->GenerateMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 0);
}

}  // namespace
