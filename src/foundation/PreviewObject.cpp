/*
 * Each frame adds the frame time to curTime and does nothing more until delayEnable has passed.
 * After that the moves of the first touch build up a horizontal distance, and once it reaches
 * threshold they turn the object. Without a drag, recoverAutoTime grows until automatic turning
 * may start again.
 */
#include "foundation/PreviewObject.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

void PreviewObject::Update() {
    const float dt = engine::Time::deltaTime();
    curTime += dt;
    if (curTime < delayEnable) return;

    if (engine::Input::touchCount() == 0) {
        beginDragDistance = 0.0f;
        isDragging = false;
    } else {
        _touch = engine::Input::GetTouch(0);
        if (_touch.phase == engine::TouchPhase::Moved) {
            mPosDelta = engine::Vector3(_touch.deltaPosition.x, _touch.deltaPosition.y, 0.0f);
            // Absolute values are summed, so 60 to the right and 40 back to the left reach a
            // threshold of 100.
            beginDragDistance += engine::Mathf::Abs(mPosDelta.x);
            if (beginDragDistance >= threshold) {
                engine::Camera* cam = targetCamera ? targetCamera.get() : engine::Camera::main();
                isDragging = true;
                recoverAutoTime = 0.0f;
                if (cam != nullptr) {
                    const float angle =
                        engine::Vector3::Dot(mPosDelta, cam->transform()->right()) * dragSpeed * -0.1f;
                    transform()->Rotate(transform()->up(), angle, engine::Space::World);
                }
            }
        }
    }
    // A finger that rests after a drag keeps isDragging true, so automatic turning waits until it
    // lifts.
    if (!isDragging) recoverAutoTime += dt;
    if (AutoRotate && !isDragging && recoverAutoTime >= recoverAutoDelay)
        transform()->Rotate(transform()->up(), -autoRotateSpeed, engine::Space::World);
    mPrevPos = engine::Input::mousePosition();
}

ENGINE_COMPONENT_DEFINE(PreviewObject)
