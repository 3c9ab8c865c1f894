/*
 * Converts a path between points and JSON, and derives a smoothed curve and its text from it. The
 * JSON passes through private record types whose described fields give the format its keys.
 * Loading or deleting points changes only the path, so RefreshSmoothPath must be called afterwards
 * to bring the curve and output up to date.
 */
#include "app/startup/devtools/PathShower.h"

#include <boost/describe/class.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonRecord.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "foundation/GameUtil.h"

namespace {
// A point as the JSON form writes it.
struct JsonPoint {
    // The field names are the JSON keys, so renaming one changes the stored format.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
BOOST_DESCRIBE_STRUCT(JsonPoint, (), (x, y, z))

struct JsonPathRecord {
    std::vector<JsonPoint> root;
};
BOOST_DESCRIBE_STRUCT(JsonPathRecord, (), (root))
}  // namespace

PathShower::JsonPath PathShower::JsonPath::FromJson(std::string_view json) {
    const auto record = engine::json::FromJson<JsonPathRecord>(json, "JsonPath");
    JsonPath out;
    out.root.reserve(record.root.size());
    for (const JsonPoint& p : record.root) out.root.emplace_back(p.x, p.y, p.z);
    return out;
}

std::string PathShower::JsonPath::ToJson() const {
    JsonPathRecord record;
    record.root.reserve(root.size());
    for (const engine::Vector3& p : root) record.root.push_back({p.x, p.y, p.z});
    return engine::json::ToJson(record);
}

void PathShower::SetDefPath(std::string_view json) {
    try {
        // The assignment happens only after the whole text has been parsed, which is why a failure
        // leaves the old path intact.
        path = JsonPath::FromJson(json).root;
    } catch (const std::exception& ex) {
        engine::Debug::LogError(std::string("PathShower: not a path: ") + ex.what(), this);
    }
}

std::string PathShower::GetDefPath() const { return JsonPath{path}.ToJson(); }

void PathShower::DeletPath(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(path.size())) return;
    path.erase(path.begin() + index);
}

std::string PathShower::PointText(const engine::Vector3& point) {
    return "{x:" + engine::Format("{0:F3}", point.x) + ",y:" + engine::Format("{0:F3}", point.y) +
           ",z:" + engine::Format("{0:F3}", point.z) + "}";
}

void PathShower::RefreshSmoothPath() {
    // Cleared before the empty check, so an empty path also leaves no old curve or text behind.
    pathSmooth.clear();
    output.clear();
    if (path.empty()) return;
    // The curve's first and last points only shape its ends, so the ends are doubled to run it through
    // every authored point.
    std::vector<engine::Vector3> padded;
    padded.reserve(path.size() + 2);
    padded.push_back(path.front());
    padded.insert(padded.end(), path.begin(), path.end());
    padded.push_back(path.back());
    const size_t n = path.size();
    // With no smoothing asked for, or at most two points, the authored points are used unchanged.
    if (smooth <= 1 || n <= 2) {
        pathSmooth = path;
    } else {
        // Here n is at least 3 and smooth at least 2, so count - 1 below is never zero. Three
        // points with smooth 4 give 12 samples, at 0/11 to 11/11, so both ends are included.
        const size_t count = n * static_cast<size_t>(smooth);
        pathSmooth.reserve(count);
        for (size_t i = 0; i < count; ++i)
            pathSmooth.push_back(
                Veltrane::GameUtil::Interp3D(padded, static_cast<float>(i) / static_cast<float>(count - 1)));
    }
    for (size_t i = 0; i < pathSmooth.size(); ++i) {
        // The comma goes before each point but the first, leaving none at the end.
        if (i > 0) output += ',';
        output += PointText(pathSmooth[i]);
    }
}

ENGINE_COMPONENT_DEFINE(PathShower)
