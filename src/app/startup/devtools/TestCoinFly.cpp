/*
 * Plays a coin-flying animation with the authored settings whenever the start button is clicked.
 * Start connects the button to Play, which checks its references on each click before starting the
 * animation.
 */
#include "app/startup/devtools/TestCoinFly.h"

#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

void TestCoinFly::Start() {
    // Without an assigned button nothing is connected.
    if (engine::Button* button = StartBtn.get()) button->onClick().AddListener<&TestCoinFly::Play>(this);
}

void TestCoinFly::Play() {
    // The cast yields null both for an unset reference and for a component that does not implement
    // ICoinFlyingAnim, so one test covers both.
    auto* anim = dynamic_cast<ICoinFlyingAnim*>(flyingAnim.get());
    engine::RectTransform* from = startTrans.get();
    engine::RectTransform* to = endTrans.get();
    if (anim == nullptr || from == nullptr || to == nullptr) {
        engine::Debug::LogWarning("TestCoinFly: no coin-flying animation or no start and end rectangles",
                                  this);
        return;
    }
    const engine::Vector2 start = from->anchoredPosition();
    const engine::Vector2 end = to->anchoredPosition();
    anim->FlyCoin(quantity, engine::Vector3(start.x, start.y, 0.0f), engine::Vector3(end.x, end.y, 0.0f),
                  startScale, endScale, duration, blastDuration, interval);
}

ENGINE_COMPONENT_DEFINE(TestCoinFly)
