#include "ui/screens/shop/StageUnlockPop.h"

#include "engine/routine/Routine.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/UIFrame.h"

void StageUnlockPop::OnPropertiesSet() {
    if (const StageConfig::ConfPtr& st = Properties()->st) {
        if (m_SerialText) m_SerialText->SetText(TextLocalization::GetLocalization(st->serialName));
        if (m_NameText) m_NameText->SetText(TextLocalization::GetLocalization(st->nameS1));
    }
    // Once per showing, however often it is shown.
    InTransitionFinished().RemoveListener<&StageUnlockPop::OnInTransitionFinished>(this);
    InTransitionFinished().AddListener<&StageUnlockPop::OnInTransitionFinished>(this);
}

void StageUnlockPop::OnInTransitionFinished(Ombrel::UIFramework::IUIScreenController*) {
    InTransitionFinished().RemoveListener<&StageUnlockPop::OnInTransitionFinished>(this);
    // A new showing starts its own wait; the earlier one would hide it too soon.
    StopCoroutine(wait_);
    wait_ = StartCoroutine(HideLater());
}

engine::Routine StageUnlockPop::HideLater() {
    co_yield engine::WaitForSeconds{kShowSec};
    if (auto* frame = GetComponentInParent<Ombrel::UIFramework::UIFrame>())
        frame->HidePanel(ScreenId());
    else
        Hide(false);
}

ENGINE_COMPONENT_DEFINE(StageUnlockPop)
