/*
 * Covers what renderers hold and report: materials, property blocks, sorting, visibility, meshes
 * and bounds. Two mesh renderers start with one shared material, so a change that leaks from the
 * first shows up on the second or on the shared object. Reading through material() or mesh()
 * creates a private copy that replaces the shared one, while sharedMaterial() and sharedMesh()
 * return whatever is current without copying. Bounds are compared in local and in world space.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// Compares each component with a small tolerance, because scaling and rotating bounds leaves
// rounding errors that exact equality would reject.
void ExpectVec(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

class RendererTest : public testsupport::EngineTest {
protected:
    // Both renderers receive the same material pointer. The tint is set to red here so that the
    // tests can tell whether a later write reached the shared material.
    void SetUp() override {
        EngineTest::SetUp();
        shared = std::make_shared<Material>(Shader::Find("Particles/Additive"));
        shared->SetName("Hull");
        shared->SetColor("_TintColor", Color(1, 0, 0, 1));
        a = GameObject::Create("A")->AddComponent<MeshRenderer>();
        b = GameObject::Create("B")->AddComponent<MeshRenderer>();
        a->SetSharedMaterial(shared);
        b->SetSharedMaterial(shared);
    }
    std::shared_ptr<Material> shared;
    // Plain pointers to components that live on their game objects; the fixture does not delete
    // them.
    MeshRenderer* a = nullptr;
    MeshRenderer* b = nullptr;
};

TEST_F(RendererTest, MaterialIsAPerRendererCopyMadeOnFirstAccess) {
    EXPECT_EQ(a->sharedMaterial(), shared.get());
    EXPECT_FALSE(a->HasInstancedMaterial());
    Material* own = a->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(own->name(), "Hull (Instance)");
    EXPECT_EQ(a->material(), own);        // made once
    EXPECT_EQ(a->sharedMaterial(), own);  // and it is the renderer's material from now on

    // Writes green into the copy. The shared material, and with it the second renderer, must stay
    // red.
    own->SetColor("_TintColor", Color(0, 1, 0, 1));
    EXPECT_EQ(shared->GetColor("_TintColor"), Color(1, 0, 0, 1));
    EXPECT_EQ(b->sharedMaterial()->GetColor("_TintColor"), Color(1, 0, 0, 1));

    // A new shared material drops the copy; the next access copies the new one.
    auto flash = std::make_shared<Material>();
    flash->SetName("Flash");
    a->SetSharedMaterial(flash);
    EXPECT_EQ(a->sharedMaterial(), flash.get());
    EXPECT_EQ(a->material()->name(), "Flash (Instance)");
}

TEST_F(RendererTest, PropertyBlocksAreCopiedInAndOut) {
    MaterialPropertyBlock block;
    block.SetColor("_TintColor", Color(0, 0, 1, 1));
    block.SetFloat("_Fade", 0.5f);
    a->SetPropertyBlock(block);
    block.SetFloat("_Fade", 0.9f);  // the renderer kept its own copy

    MaterialPropertyBlock read;
    a->GetPropertyBlock(read);
    EXPECT_FLOAT_EQ(read.GetFloat("_Fade"), 0.5f);
    EXPECT_EQ(read.GetColor("_TintColor"), Color(0, 0, 1, 1));
    EXPECT_TRUE(a->HasPropertyBlock());
    // The block belongs to one renderer: the other has none, and the material they share keeps its
    // own tint.
    EXPECT_FALSE(b->HasPropertyBlock());
    EXPECT_EQ(shared->GetColor("_TintColor"), Color(1, 0, 0, 1));
}

TEST_F(RendererTest, ClonesShareMaterialsAndMakeTheirOwnCopies) {
    a->SetSortingOrder(7);
    a->SetEnabled(false);
    GameObject* copy = Instantiate(a->gameObject());
    auto* c = copy->GetComponent<MeshRenderer>();
    // Must be read before material() is called on either renderer, because that call would replace
    // the shared pointer with a copy.
    EXPECT_EQ(c->sharedMaterial(), shared.get());
    EXPECT_EQ(c->sortingOrder(), 7);
    EXPECT_FALSE(c->enabled());
    EXPECT_NE(c->material(), a->material());
}

TEST_F(RendererTest, VisibleWhileEnabledOnAnActiveObject) {
    EXPECT_TRUE(a->isVisible());
    a->SetEnabled(false);
    EXPECT_FALSE(a->isVisible());
    // Enables the component again so that the inactive object is the only reason left for being
    // invisible.
    a->SetEnabled(true);
    a->gameObject()->SetActive(false);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(a->sortingLayerName(), "Default");
}

TEST_F(RendererTest, MeshBoundsFollowTheTransform) {
    auto mesh = std::make_shared<Mesh>("Box");
    mesh->SetVertices({{-1, -1, -1}, {1, 1, 1}, {1, -1, 1}});
    ASSERT_TRUE(mesh->SetTriangles({0, 1, 2}));
    // Two indices do not form a triangle, and index 5 is beyond the three vertices. Both lists are
    // refused, and the three indices set before remain.
    EXPECT_FALSE(mesh->SetTriangles({0, 1}));
    EXPECT_FALSE(mesh->SetTriangles({0, 1, 5}));
    EXPECT_EQ(mesh->triangles().size(), 3u);

    a->gameObject()->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    Transform* t = a->transform();
    t->SetPosition({10, 0, 0});
    t->SetLocalScale({2, 1, 1});
    t->SetRotation(Quaternion::Euler(0, 90, 0));
    // The vertices span -1 to 1 on each axis, a size of 2 by 2 by 2. Scaling x by 2 gives 4 by 2
    // by 2, and the quarter turn about y swaps x with z.
    Bounds world = a->bounds();
    ExpectVec(world.center, {10, 0, 0});
    ExpectVec(world.size(), {2, 2, 4});  // the x extent of 4 turned onto z
    // Local bounds leave out position, scale and rotation, so the mesh's own size remains.
    ExpectVec(a->localBounds().size(), {2, 2, 2});
    EXPECT_EQ(b->bounds().size(), Vector3::zero());  // no mesh: no size
}

TEST_F(RendererTest, FilterMeshIsCopiedOnFirstAccess) {
    auto mesh = std::make_shared<Mesh>("Quad");
    auto* filter = a->gameObject()->AddComponent<MeshFilter>();
    filter->SetSharedMesh(mesh);
    Mesh* own = filter->mesh();
    EXPECT_NE(own, mesh.get());
    // The suffix for meshes has no parentheses, unlike the "(Instance)" that material copies get.
    EXPECT_EQ(own->name(), "Quad Instance");
    EXPECT_EQ(filter->sharedMesh(), own);
}

TEST_F(RendererTest, SpriteBoundsComeFromTheSpriteAtHundredPixelsPerUnit) {
    auto* sr = GameObject::Create("S")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(sr->bounds().size(), Vector3::zero());
    // 200 by 100 pixels at 100 pixels per unit make a sprite of 2 by 1 units with no depth.
    sr->SetSprite(std::make_shared<Sprite>("icon", Rect(0, 0, 200, 100), Vector2(0.0f, 0.0f)));
    sr->SetColor(Color(1, 1, 1, 0.5f));
    Bounds lb = sr->localBounds();
    ExpectVec(lb.size(), {2, 1, 0});
    ExpectVec(lb.center, {1, 0.5f, 0});  // pivot at the bottom-left corner
    // Flipping mirrors the sprite about its pivot, so the centre moves from x = 1 to x = -1 while
    // the size and y stay.
    sr->SetFlipX(true);
    ExpectVec(sr->localBounds().center, {-1, 0.5f, 0});
}

}  // namespace
