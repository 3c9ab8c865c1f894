/*
 * Checks how UI drawing data and per-frame callbacks behave from outside: what a canvas renderer
 * keeps of the mesh handed to it, the order of canvas and camera callbacks within a frame, and
 * what freezing does to a skeleton graphic. Frames run only through Step, so counts and recorded
 * orders are exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/SkeletonGraphic.h"
#include "UiFixture.h"

namespace {

using namespace engine;

class CanvasRendererTest : public uitest::UiTest {};

class RenderProbe : public MonoBehaviour {
public:
    ENGINE_COMPONENT(RenderProbe)
public:
    // Borrowed from the test body and used unchecked in OnPreCull, so it must be set before the
    // first Step.
    std::vector<std::string>* order = nullptr;
    void OnPreCull() override { order->push_back("camera"); }
};

TEST_F(CanvasRendererTest, KeepsACopyOfTheGeometryAndItsTextureAndMaterials) {
    auto* cr = MakeRect("Fx")->gameObject()->AddComponent<CanvasRenderer>();
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh.SetTriangles({0, 1, 2});
    cr->SetMesh(&mesh);
    // Clearing the source shows that the renderer holds its own geometry: it still counts 3
    // vertices.
    mesh.Clear();
    EXPECT_TRUE(cr->hasMesh());
    EXPECT_EQ(cr->mesh().vertexCount(), 3);
    auto tex = std::make_shared<Texture>("Atlas", 64, 32);
    cr->SetTexture(tex);
    cr->SetMaterial(std::make_shared<Material>(), 0);
    EXPECT_EQ(cr->texture(), tex.get());
    EXPECT_EQ(cr->materialCount(), 1);
    cr->SetMesh(nullptr);
    EXPECT_FALSE(cr->hasMesh());
    // The null call counts as an upload too: one for the triangle, one for clearing it, so 2.
    EXPECT_EQ(cr->meshUploads(), 2);
}

TEST_F(CanvasRendererTest, WillRenderCanvasesIsRaisedEachFrameBeforeTheCameras) {
    std::vector<std::string> order;
    Canvas::willRenderCanvases().AddListener([&] { order.push_back("canvases"); });
    GameObject* camGo = GameObject::Create("Cam");
    camGo->AddComponent<Camera>();
    camGo->AddComponent<RenderProbe>()->order = &order;
    Step(2, 0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"canvases", "camera", "canvases", "camera"}));
}

TEST_F(CanvasRendererTest, AFrozenSkeletonGraphicStopsAdvancingAndKeepsItsTint) {
    auto* sk = MakeRect("Spine")->gameObject()->AddComponent<SkeletonGraphic>();
    sk->SetColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
    Step(2, 0.1f);
    // Taken after two running frames, so the equality below cannot pass on a graphic that never
    // advanced.
    const int32_t before = sk->advancedFrames();
    EXPECT_GT(before, 0);
    sk->SetFreeze(true);
    Step(3, 0.1f);
    EXPECT_EQ(sk->advancedFrames(), before);
    EXPECT_FLOAT_EQ(sk->color().r, 0.5f);
}

}  // namespace
