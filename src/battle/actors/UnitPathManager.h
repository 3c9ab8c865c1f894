#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/path/BezierPath.h"
#include "engine/path/PathData.h"
#include "engine/path/VertexPath.h"
#include "engine/routine/Routine.h"

namespace Common {
class IProgressCollection;
}
namespace engine {
class Transform;
}

// The stage's unit paths by name: loaded from the path assets while the stage loads, laid out relative to
// a root object of the scene, and handed to the wave data for the units' AIs. Entries are only added.
//
// A path asset ("PathData/" + name) is a Bezier path record, flattened here, or an already flattened
// vertex path record.
class UnitPathManager {
public:
    static constexpr const char* kNotFoundFormat = "<color=red>Path data not found:{0}</color>";

    UnitPathManager();

    // Loads the names not loaded yet, in list order; after every aYC new paths it reports the share of the
    // names done on the progress segment (when a collection is given) and waits for the end of the frame.
    // A missing or unreadable asset is logged and skipped, and loading goes on.
    engine::Routine InitAsyncByNames(engine::Transform* rootTrans, std::vector<std::string> names,
                                     int32_t aYC, Common::IProgressCollection* progressColl,
                                     int32_t progressSegment);
    // The path asset of a name; none, after the red line, when there is none.
    engine::Object* LoadPathData(const std::string& path);
    // The Bezier path of a Bezier path asset; in 2D mode the path lies in the xy plane. None, after a red
    // line, for a record that makes no path.
    static std::optional<engine::BezierPath> InitializeEditorData(const engine::BezierPathData& pathData,
                                                                  bool in2DMode);
    // None for an empty name or a name not loaded.
    std::shared_ptr<const engine::VertexPath> GetVertexPath(const std::string& pathRes) const;

    engine::Transform* rootTrans() const { return mRootTrans.get(); }
    int32_t pathCount() const { return static_cast<int32_t>(vertexPathDic.size()); }

    // The vertex path of a loaded path asset, relative to the root; none, after a red line, for an asset
    // of another kind or a record that makes no path.
    static std::shared_ptr<const engine::VertexPath> BuildVertexPath(const std::string& name,
                                                                     engine::Object* asset,
                                                                     engine::Transform* root);

private:
    std::shared_ptr<const engine::VertexPath> BuildVertexPath(const std::string& name,
                                                              engine::Object* asset) {
        return BuildVertexPath(name, asset, mRootTrans.get());
    }

    engine::Ptr<engine::Transform> mRootTrans;
    std::unordered_map<std::string, std::shared_ptr<const engine::VertexPath>> vertexPathDic;
};
