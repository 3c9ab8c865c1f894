/*
 * Tests the shader warm-up coroutine and the quad mesh built by the same helper. Run drives the
 * warm-up on a host object and counts frames, while the tests choose the asset catalog that
 * decides how many collections there are to warm. Progress goes to segment 5, the id passed to the
 * coroutine, so a test must register that segment first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "foundation/ProgressCollection.h"
#include "foundation/ShaderHelper.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"

namespace {

class ShaderHelperTest : public testsupport::EngineTest {
protected:
    // Runs the warm-up on a host object; answers the frames it took.
    int Run(Common::IProgressCollection* progress, std::vector<float>* seen = nullptr) {
        auto* host = engine::GameObject::Create("host")->AddComponent<engine::MonoBehaviour>();
        engine::Coroutine c = host->StartCoroutine(Common::ShaderHelper::WarmUpAsync(progress, 5));
        int frames = 0;
        // The cap turns a warm-up that never ends into a wrong count of 20 instead of a hanging
        // test.
        while (c.IsRunning() && frames < 20) {
            if (seen != nullptr && progress != nullptr) seen->push_back(progress->GetTotalProgress());
            Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(ShaderHelperTest, WarmUpTakesOneFrameACollectionAndOneMore) {
    engine::AssetCatalog::Reset();
    ASSERT_TRUE(engine::AssetCatalog::Initialize(testsupport::SourceDir() + "/content"));
    Common::ProgressCollection progress;
    progress.RegisterSegment(5, 1.0f);
    std::vector<float> seen;
    EXPECT_EQ(Run(&progress, &seen), 3);  // the content's two collections
    // Progress is sampled before each Step. The first collection is warmed inside StartCoroutine,
    // hence 0.5 at once; the second gives 1.0 a frame later, and the extra frame repeats it.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f, 1.0f}));
    std::vector<engine::ShaderVariantCollection*> collections;
    engine::AssetCatalog::LoadAssets<engine::ShaderVariantCollection>("WarmupShaderVariants", collections);
    ASSERT_EQ(collections.size(), 2u);
    for (auto* c : collections) EXPECT_TRUE(c->isWarmedUp());
    EXPECT_EQ(collections[0]->variantCount(), 2);
    // The collections are already warm by now, and each still costs its frame.
    EXPECT_EQ(Run(nullptr), 3);  // without a progress collection too
}

TEST_F(ShaderHelperTest, AnEmptyLabelEndsAfterOneFrameWithoutProgress) {
    testsupport::ScratchFolder dir("warmup");
    dir.Write("catalog.json", R"({"entries": []})");
    engine::AssetCatalog::Reset();
    ASSERT_TRUE(engine::AssetCatalog::Initialize(dir.path()));
    Common::ProgressCollection progress;
    progress.RegisterSegment(5, 1.0f);
    EXPECT_EQ(Run(&progress), 1);
    // With nothing to warm, progress stays at 0 and does not jump to 1.
    EXPECT_EQ(progress.GetTotalProgress(), 0.0f);
}

TEST(ShaderHelperMeshTest, TheQuadFacesNegativeZ) {
    auto mesh = Common::ShaderHelper::CreateMesh();
    EXPECT_EQ(mesh->vertices(), (std::vector<engine::Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
    // Both triangles wind the same way: for 2, 3, 1 the edges (1,0,0) and (1,-1,0) also have the
    // cross product (0,0,-1).
    EXPECT_EQ(mesh->triangles(), (std::vector<int32_t>{0, 2, 1, 2, 3, 1}));
    EXPECT_EQ(mesh->uv(), (std::vector<engine::Vector2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    // The winding of the first triangle turns towards -z, as every normal does.
    const auto& v = mesh->vertices();
    const engine::Vector3 n = engine::Vector3::Cross(v[2] - v[0], v[1] - v[0]);
    EXPECT_LT(n.z, 0.0f);
    for (const auto& normal : mesh->normals()) EXPECT_EQ(normal, engine::Vector3(0, 0, -1));
}

}  // namespace
