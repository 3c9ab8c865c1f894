/*
 * Spreads shader warm-up over frames while reporting its progress, and builds a small quad mesh
 * from fixed vertex data.
 */
#include "foundation/ShaderHelper.h"

#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/render/Material.h"

namespace Common {

engine::Routine ShaderHelper::WarmUpAsync(IProgressCollection* progress, int32_t segment) {
    std::vector<engine::ShaderVariantCollection*> collections;
    engine::AssetCatalog::LoadAssets<engine::ShaderVariantCollection>(kWarmupLabel, collections);
    const size_t total = collections.size();
    size_t counter = 0;
    for (engine::ShaderVariantCollection* collection : collections) {
        collection->WarmUp();
        ++counter;
        // The counter is raised before the report, so four collections give 0.25, 0.5, 0.75 and 1.
        // With none the loop is skipped, and total is never a zero divisor.
        if (progress != nullptr)
            progress->SetProgress(segment, static_cast<float>(counter) / static_cast<float>(total));
        co_yield nullptr;
    }
    co_yield nullptr;
}

std::shared_ptr<engine::Mesh> ShaderHelper::CreateMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    // Both triangles share the edge between corners 1 and 2 and wind the same way.
    mesh->SetTriangles({0, 2, 1, 2, 3, 1});
    mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->SetUv({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    return mesh;
}

}  // namespace Common
