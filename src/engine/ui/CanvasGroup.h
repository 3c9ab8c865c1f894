#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Alpha and interaction settings for a whole UI subtree. Every change is announced to the components of
// its object and of all its descendants (OnCanvasGroupChanged).
class CanvasGroup : public Behaviour {
public:
    ENGINE_COMPONENT_DECLARED(CanvasGroup)
public:
    float alpha() const { return m_Alpha; }
    void SetAlpha(float a);
    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool on);
    bool blocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool on);
    bool ignoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool on);

    // Whether the groups above (and on) the object let its controls be used: every enabled group walking
    // up must be interactable; the walk ends after a level whose group ignores its parents.
    static bool GroupsAllowInteraction(const GameObject* go);
    // Whether the groups let pointer hits reach the object (same walk, with blocksRaycasts).
    static bool GroupsAllowRaycasts(const GameObject* go);
    // The product of the group alphas, walking up the same way.
    static float EffectiveAlpha(const GameObject* go);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void NotifyChanged();

    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;

    BOOST_DESCRIBE_CLASS(CanvasGroup, (Behaviour), (), (),
                         (m_Alpha, m_Interactable, m_BlocksRaycasts, m_IgnoreParentGroups))
};

}  // namespace engine
