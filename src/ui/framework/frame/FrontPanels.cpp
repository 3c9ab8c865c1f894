#include "ui/framework/frame/FrontPanels.h"

void BattleSceneLoadingView::OnPropertiesSet() { animationCompleted = false; }

// The panel is made active after its properties are set; its animation can only run from then on.
void BattleSceneLoadingView::OnEnable() {
    if (showing()) StartCoroutine(PlayAnimation(Properties()->onAnimationComplete));
}

engine::Routine BattleSceneLoadingView::PlayAnimation(std::function<void()> onComplete) {
    co_yield nullptr;
    animationCompleted = true;
    if (onComplete) onComplete();
}

void GetRewardView::WhileHiding() {
    if (closed_) return;
    closed_ = true;
    if (const auto& callback = Properties()->closeCallback) callback();
}

ENGINE_COMPONENT_DEFINE(BattleSceneLoadingView)
ENGINE_COMPONENT_DEFINE(GetRewardView)
