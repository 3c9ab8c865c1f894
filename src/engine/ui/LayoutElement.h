/*
 * Lets an object state its own layout sizes in place of computed ones. The getters hand stored
 * values to the layout system through ILayoutElement and ILayoutIgnorer, and the setters queue a
 * new pass through SetDirty when a value changes.
 */
#pragma once

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Sizes authored for an element (-1: not set), and the flag that takes it out of its parent's layout.
class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    ENGINE_COMPONENT_DECLARED(LayoutElement)
public:
    bool ignoreLayout() const override { return m_IgnoreLayout; }
    void SetIgnoreLayout(bool on);
    float minWidth() const override { return m_MinWidth; }
    // Like the other size setters, stores the value as given, without clamping; setting -1 returns
    // the size to unset.
    void SetMinWidth(float v);
    float minHeight() const override { return m_MinHeight; }
    void SetMinHeight(float v);
    float preferredWidth() const override { return m_PreferredWidth; }
    void SetPreferredWidth(float v);
    float preferredHeight() const override { return m_PreferredHeight; }
    void SetPreferredHeight(float v);
    float flexibleWidth() const override { return m_FlexibleWidth; }
    void SetFlexibleWidth(float v);
    float flexibleHeight() const override { return m_FlexibleHeight; }
    void SetFlexibleHeight(float v);
    int32_t layoutPriority() const override { return m_LayoutPriority; }
    void SetLayoutPriority(int32_t v);

    // The sizes are stored and not derived, so neither calculation pass has work to do.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnBeforeTransformParentChanged() override;

private:
    void SetDirty();

    bool m_IgnoreLayout = false;
    float m_MinWidth = -1.0f;
    float m_MinHeight = -1.0f;
    float m_PreferredWidth = -1.0f;
    float m_PreferredHeight = -1.0f;
    float m_FlexibleWidth = -1.0f;
    float m_FlexibleHeight = -1.0f;
    // One above the 0 that Image and LayoutGroup report, which sets authored sizes apart from
    // theirs on the same object.
    int32_t m_LayoutPriority = 1;

    // Names the private fields for reflection; a new field stays invisible to it until listed
    // here.
    BOOST_DESCRIBE_CLASS(LayoutElement, (UIBehaviour), (), (),
                         (m_IgnoreLayout, m_MinWidth, m_MinHeight, m_PreferredWidth, m_PreferredHeight,
                          m_FlexibleWidth, m_FlexibleHeight, m_LayoutPriority))
};

}  // namespace engine
