#pragma once

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// Copies its own movement and turning (relative to a reference, when there is one) onto a target every
// physics step, and kicks its body sideways once when enabled.
class TransformSyncApply : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(TransformSyncApply)
public:
    bool posX = false;
    bool posY = false;
    bool posZ = false;
    engine::Vector3 enableForce;
    engine::Ptr<engine::Transform> selfRefence;
    engine::Vector3 selfRefenceOffset;
    engine::Ptr<engine::Transform> target;
    engine::Vector3 pos;
    engine::Vector3 defEuler;

    BOOST_DESCRIBE_CLASS(TransformSyncApply, (engine::MonoBehaviour),
                         (posX, posY, posZ, enableForce, selfRefence, selfRefenceOffset, target, defEuler),
                         (), ())

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
};
