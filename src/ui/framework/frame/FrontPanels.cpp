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

ENGINE_COMPONENT_DEFINE(BattleSceneLoadingView)
