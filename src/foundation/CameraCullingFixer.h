#pragma once

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"

namespace Common {

// Culls the camera with a frustum 3 degrees wider, its near plane halved, fixed when the component
// starts, so objects at the edge of the view do not pop while the camera moves a little.
class CameraCullingFixer : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(CameraCullingFixer)
public:
    engine::Ptr<engine::Camera> mainCamera;
    engine::Matrix4x4 callingMatrix;

    BOOST_DESCRIBE_CLASS(CameraCullingFixer, (engine::MonoBehaviour), (mainCamera), (), ())

protected:
    void Start() override;
    void OnPreCull() override;
    void OnDisable() override;

private:
    bool computed_ = false;
};

}  // namespace Common
