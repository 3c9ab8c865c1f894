/*
 * Checks that the QuadGraphic setters mark it dirty and that it fills a mesh with one coloured
 * quad spanning its rect.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Mesh.h"
#include "ui/framework/widgets/QuadGraphic.h"
#include "WidgetFixture.h"

namespace widgettest {
namespace {

using namespace engine;

class QuadGraphicTest : public WidgetTest {};

TEST_F(QuadGraphicTest, OneQuadOverTheRectWithTheUVRectCornersAndEverySetMarksDirty) {
    auto* q = MakeRect("Quad", nullptr, {200, 100})->gameObject()->AddComponent<QuadGraphic>();
    q->SetColor(Color(1, 0, 0, 1));
    auto tex = std::make_shared<Texture>("Preview", 64, 64);
    // Clearing before each setter makes sure that the flag read next comes from that setter alone.
    q->ClearDirty();
    q->SetOverrideTexture(tex);
    EXPECT_EQ(q->mainTexture(), tex.get());
    EXPECT_TRUE(q->verticesDirty());
    q->ClearDirty();
    q->SetUVRect(Rect(0.25f, 0.5f, 0.5f, 0.25f));
    EXPECT_TRUE(q->verticesDirty());
    q->ClearDirty();
    q->SetUVRect(q->UVRect());  // an equal value marks too
    EXPECT_TRUE(q->materialDirty());

    Mesh mesh;
    q->FillMesh(mesh);
    ASSERT_EQ(mesh.vertexCount(), 4);
    // The 200 x 100 rect is centred on the origin. Vertices start at the bottom left and go
    // clockwise, so index 2 is the opposite corner.
    EXPECT_EQ(mesh.vertices()[0], Vector3(-100, -50, 0));
    EXPECT_EQ(mesh.vertices()[2], Vector3(100, 50, 0));
    // The UV rect starts at (0.25, 0.5) with size 0.5 x 0.25, so its right edge is 0.25 + 0.5 =
    // 0.75 and its top 0.5 + 0.25 = 0.75.
    EXPECT_EQ(mesh.uv()[0], Vector2(0.25f, 0.5f));
    EXPECT_EQ(mesh.uv()[1], Vector2(0.25f, 0.75f));
    EXPECT_EQ(mesh.uv()[2], Vector2(0.75f, 0.75f));
    EXPECT_EQ(mesh.uv()[3], Vector2(0.75f, 0.5f));
    EXPECT_EQ(mesh.triangles(), (std::vector<int32_t>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(mesh.colors()[3], Color(1, 0, 0, 1));
}

}  // namespace
}  // namespace widgettest
