/*
 * Loads path assets by name over several frames, turns each into a shared vertex path and serves
 * it from a dictionary. The routine passes each name through LoadPathData and BuildVertexPath
 * before storing the result; GetVertexPath only looks up and never loads. A failed asset is logged
 * and leaves no entry, so a later run with the same name tries it again.
 */
#include "battle/actors/UnitPathManager.h"

#include <exception>
#include <utility>

#include "config/GameConst.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "foundation/ProgressCollection.h"
#include "foundation/ResourceManager.h"

// Room for 512 paths, so the table is not rehashed below that.
UnitPathManager::UnitPathManager() { vertexPathDic.reserve(512); }

// The names are taken by value so that the list lives in the coroutine while it is suspended. The
// progress collection is a bare pointer and must outlive the routine.
engine::Routine UnitPathManager::InitAsyncByNames(engine::Transform* rootTrans,
                                                  std::vector<std::string> names, int32_t aYC,
                                                  Common::IProgressCollection* progressColl,
                                                  int32_t progressSegment) {
    mRootTrans = rootTrans;
    // A group size of zero or less becomes 1, which waits a frame after each new path.
    const int32_t groupSize = aYC > 0 ? aYC : 1;
    int32_t loaded = 0;
    int32_t reported = 0;
    for (const std::string& name : names) {
        // A name repeated in the list is skipped too once its first copy has loaded.
        if (name.empty() || vertexPathDic.count(name) != 0) continue;
        engine::Object* asset = LoadPathData(name);
        if (asset == nullptr) continue;
        std::shared_ptr<const engine::VertexPath> path = BuildVertexPath(name, asset);
        if (!path) continue;
        vertexPathDic.emplace(name, std::move(path));
        // Only newly stored paths count. With 10 new names and groups of 4 the reports are 0.4 and
        // 0.8; the last two paths neither report nor wait.
        if (++loaded < groupSize) continue;
        if (progressColl != nullptr) {
            reported += groupSize;
            progressColl->SetProgress(progressSegment,
                                      static_cast<float>(reported) / static_cast<float>(names.size()));
        }
        loaded = 0;
        co_yield engine::WaitForEndOfFrame{};
    }
}

engine::Object* UnitPathManager::LoadPathData(const std::string& path) {
    engine::Object* asset =
        Veltrane::ResourceManager::LoadAsset(std::string(GameConst::PathDataBasePath) + path);
    if (asset == nullptr) engine::Debug::LogError(engine::Format(kNotFoundFormat, path));
    return asset;
}

std::optional<engine::BezierPath> UnitPathManager::InitializeEditorData(
    const engine::BezierPathData& pathData, bool in2DMode) {
    // Works on a copy, so forcing the plane does not alter the loaded asset.
    engine::BezierPathData data = pathData;
    if (in2DMode) data.space = engine::PathSpace::xy;
    // A record that cannot form a path throws; catching it here lets the caller skip one asset and
    // go on.
    try {
        return engine::BezierPath::FromData(data);
    } catch (const std::exception& e) {
        engine::Debug::LogError(engine::Format("<color=red>Path data makes no path: {0}</color>", e.what()));
        return std::nullopt;
    }
}

std::shared_ptr<const engine::VertexPath> UnitPathManager::BuildVertexPath(const std::string& name,
                                                                           engine::Object* asset,
                                                                           engine::Transform* root) {
    // The asset's record type decides the route, not its name. Passing false keeps the space
    // stored in the record.
    if (auto* bezier = dynamic_cast<engine::RecordAsset<engine::BezierPathData>*>(asset)) {
        std::optional<engine::BezierPath> path = InitializeEditorData(bezier->value, false);
        if (!path) return nullptr;
        return std::make_shared<const engine::VertexPath>(*path, root);
    }
    if (auto* vertex = dynamic_cast<engine::RecordAsset<engine::VertexPathData>*>(asset)) {
        try {
            return std::make_shared<const engine::VertexPath>(
                engine::VertexPath::FromData(vertex->value, root));
        } catch (const std::exception& e) {
            engine::Debug::LogError(
                engine::Format("<color=red>Path data {0} makes no path: {1}</color>", name, e.what()));
            return nullptr;
        }
    }
    engine::Debug::LogError(engine::Format("<color=red>Path data {0} is not a path.</color>", name));
    return nullptr;
}

// The caller shares ownership, so a path it holds stays valid even after this manager is gone.
std::shared_ptr<const engine::VertexPath> UnitPathManager::GetVertexPath(const std::string& pathRes) const {
    if (pathRes.empty()) return nullptr;
    auto it = vertexPathDic.find(pathRes);
    return it == vertexPathDic.end() ? nullptr : it->second;
}
