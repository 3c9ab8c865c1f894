/*
 * Passes a change of group settings on to the scripts beneath it, and answers questions about an
 * object by combining the groups found from it up to the root. The setters and the enable and
 * disable hooks all end in NotifyChanged. The three static queries share WalkGroups and differ in
 * what their visitor gathers and whether it can end the walk. They keep no cache, so each call
 * reads the current settings.
 */
#include "engine/ui/CanvasGroup.h"

#include <exception>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Walks the groups from the object up; `visit` answers whether to go on past that group.
template <class F>
void WalkGroups(const GameObject* go, F&& visit) {
    if (go == nullptr) return;
    for (Transform* t = go->transform(); t != nullptr; t = t->parent()) {
        // Read only after the inner loop, so the other enabled groups on the same object are still
        // visited when one of them ends the walk.
        bool goOn = true;
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!visit(*g)) goOn = false;
            if (g->ignoreParentGroups()) goOn = false;
        }
        if (!goOn) return;
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float a) {
    if (m_Alpha == a) return;
    m_Alpha = a;
    NotifyChanged();
}

void CanvasGroup::SetInteractable(bool on) {
    if (m_Interactable == on) return;
    m_Interactable = on;
    NotifyChanged();
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
    if (m_BlocksRaycasts == on) return;
    m_BlocksRaycasts = on;
    NotifyChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    if (m_IgnoreParentGroups == on) return;
    m_IgnoreParentGroups = on;
    NotifyChanged();
}

void CanvasGroup::OnEnable() { NotifyChanged(); }
void CanvasGroup::OnDisable() { NotifyChanged(); }

void CanvasGroup::NotifyChanged() {
    GameObject* go = gameObject();
    if (go == nullptr || !go->activeInHierarchy() || IsDestroyed()) return;
    // Handles are collected before any callback runs, because a callback may destroy a component
    // still waiting its turn; its handle then reads null and is skipped.
    std::vector<Ptr<MonoBehaviour>> receivers;
    for (MonoBehaviour* mb : go->GetComponentsInChildren<MonoBehaviour>(false)) receivers.emplace_back(mb);
    for (auto& p : receivers) {
        MonoBehaviour* mb = p.get();
        if (mb == nullptr || !mb->IsAwake()) continue;
        try {
            mb->OnCanvasGroupChanged();
        } catch (const std::exception& ex) {
            Debug::LogException(ex, mb);
        }
    }
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* go) {
    bool allowed = true;
    WalkGroups(go, [&](const CanvasGroup& g) {
        if (!g.interactable()) allowed = false;
        return g.interactable();
    });
    return allowed;
}

bool CanvasGroup::GroupsAllowRaycasts(const GameObject* go) {
    bool allowed = true;
    WalkGroups(go, [&](const CanvasGroup& g) {
        if (!g.blocksRaycasts()) allowed = false;
        return g.blocksRaycasts();
    });
    return allowed;
}

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float alpha = 1.0f;
    WalkGroups(go, [&](const CanvasGroup& g) {
        // An alpha of 0.5 on the object and 0.5 on its parent give 0.25; with no enabled group the
        // result stays 1.
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::CanvasGroup)
