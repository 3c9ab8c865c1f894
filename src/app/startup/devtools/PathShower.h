#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GUI.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

// A path editor's helper: the authored points, their smoothed curve and the curve as text to paste into
// path data.
class PathShower : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(PathShower)
public:
    // The JSON form of a path: {"root": [{"x": .., "y": .., "z": ..}, ...]}.
    struct JsonPath {
        std::vector<engine::Vector3> root;
        // Throws engine::JsonError for a text that is not such a form.
        static JsonPath FromJson(std::string_view json);
        std::string ToJson() const;
    };

    std::vector<engine::Vector3> path;
    std::vector<engine::Vector3> pathSmooth;
    // Points of the smoothed curve per input point.
    int32_t smooth = 1;
    bool isLine = true;
    bool isNumber = false;
    engine::Ptr<engine::Transform> root;
    float rPoint = 0.05f;
    engine::Ptr<engine::Camera> camera;
    int32_t precise = 0;
    std::string output;
    std::string tempPoint;
    engine::GUIStyle fontStyle;

    // Reads `path` from the JSON form; a text that is not one logs an error and keeps the path.
    void SetDefPath(std::string_view json);
    std::string GetDefPath() const;
    // Removes one point; an index outside the path does nothing.
    void DeletPath(int32_t index);
    void RefreshSmoothPath();

    // "{x:1.000,y:2.000,z:3.000}".
    static std::string PointText(const engine::Vector3& point);

    BOOST_DESCRIBE_CLASS(PathShower, (engine::MonoBehaviour),
                         (path, smooth, isLine, isNumber, root, rPoint, camera, precise), (), ())
};
