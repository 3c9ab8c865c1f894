/*
 * Steps its node forward while giving the body the opposite speed, and puts the node back where
 * Awake found it on an OnRelease message.
 */
#include "battle/actors/SpiderMoveAdjustor.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void SpiderMoveAdjustor::Awake() { oriLocalPos = transform()->localPosition(); }

void SpiderMoveAdjustor::Update() {
    // Written every frame, so it replaces the body's authored _MoveSpeed and follows changes to
    // moveSpeed.
    if (SpiderControl* body = crab.get()) body->_MoveSpeed = -moveSpeed;
    engine::Transform* t = transform();
    t->SetPosition(t->position() + t->forward() * moveSpeed * engine::Time::deltaTime());
}

void SpiderMoveAdjustor::OnRelease() { transform()->SetLocalPosition(oriLocalPos); }

bool SpiderMoveAdjustor::ReceiveMessage(std::string_view method, const std::any& arg) {
    if (method == "OnRelease") {
        OnRelease();
        return true;
    }
    return MonoBehaviour::ReceiveMessage(method, arg);
}

ENGINE_COMPONENT_DEFINE(SpiderMoveAdjustor)
