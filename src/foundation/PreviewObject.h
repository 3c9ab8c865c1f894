#pragma once

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

// Turns a preview model by horizontal finger drags, and by itself while nobody drags it.
class PreviewObject : public engine::MonoBehaviour {
    ENGINE_COMPONENT_DECLARED(PreviewObject)
public:
    // The main camera when none is set.
    engine::Ptr<engine::Camera> targetCamera;
    bool AutoRotate = false;
    // Degrees per frame.
    float autoRotateSpeed = 1.0f;
    float dragSpeed = 1.0f;
    // Pixels of horizontal drag before the model starts turning.
    float threshold = 100.0f;
    // Seconds before the component reacts at all.
    float delayEnable = 0.0f;
    engine::Vector3 mPrevPos;
    engine::Vector3 mPosDelta;
    float beginDragDistance = 0.0f;
    float curTime = 0.0f;
    bool isDragging = false;
    // Seconds without a drag before turning by itself again.
    float recoverAutoDelay = 0.3f;
    float recoverAutoTime = 0.0f;
    engine::Touch _touch;

    BOOST_DESCRIBE_CLASS(PreviewObject, (engine::MonoBehaviour),
                         (targetCamera, AutoRotate, autoRotateSpeed, dragSpeed, threshold, delayEnable,
                          recoverAutoDelay),
                         (), ())

protected:
    void Update() override;
};
