#pragma once

#include <boost/describe/class.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// Follows how far a source has moved since this component was enabled, on the chosen axes, and takes
// the source's rotation (also onto the extra transforms of `rotationSync`).
class TransformSyncFollow : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(TransformSyncFollow)
public:
    bool isLocal = false;
    bool posX = false;
    bool posY = false;
    bool posZ = false;
    engine::Ptr<engine::Transform> source;
    std::vector<engine::Ptr<engine::Transform>> rotationSync;
    engine::Vector3 posPre;
    engine::Vector3 pos;

    BOOST_DESCRIBE_CLASS(TransformSyncFollow, (engine::MonoBehaviour),
                         (isLocal, posX, posY, posZ, source, rotationSync), (), ())

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Vector3 SourcePosition() const;
};
