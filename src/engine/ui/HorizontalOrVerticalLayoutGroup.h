#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in one row or one column, `spacing` apart. Along an axis the group controls, each child gets
// a size between its minimum and preferred size (by how much room there is), plus a share of any
// remaining room by its flexible size; an uncontrolled child keeps its size and is only placed.
// Force-expand gives every child a flexible size of at least 1.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_Spacing; }
    void SetSpacing(float v) { SetProperty(m_Spacing, v); }
    bool childForceExpandWidth() const { return m_ChildForceExpandWidth; }
    void SetChildForceExpandWidth(bool on) { SetProperty(m_ChildForceExpandWidth, on); }
    bool childForceExpandHeight() const { return m_ChildForceExpandHeight; }
    void SetChildForceExpandHeight(bool on) { SetProperty(m_ChildForceExpandHeight, on); }
    bool childControlWidth() const { return m_ChildControlWidth; }
    void SetChildControlWidth(bool on) { SetProperty(m_ChildControlWidth, on); }
    bool childControlHeight() const { return m_ChildControlHeight; }
    void SetChildControlHeight(bool on) { SetProperty(m_ChildControlHeight, on); }
    bool childScaleWidth() const { return m_ChildScaleWidth; }
    void SetChildScaleWidth(bool on) { SetProperty(m_ChildScaleWidth, on); }
    bool childScaleHeight() const { return m_ChildScaleHeight; }
    void SetChildScaleHeight(bool on) { SetProperty(m_ChildScaleHeight, on); }
    bool reverseArrangement() const { return m_ReverseArrangement; }
    void SetReverseArrangement(bool on) { SetProperty(m_ReverseArrangement, on); }

protected:
    void CalcAlongAxis(int32_t axis, bool isVertical);
    void SetChildrenAlongAxis(int32_t axis, bool isVertical);

    float m_Spacing = 0.0f;
    bool m_ChildForceExpandWidth = true;
    bool m_ChildForceExpandHeight = true;
    bool m_ChildControlWidth = true;
    bool m_ChildControlHeight = true;
    bool m_ChildScaleWidth = false;
    bool m_ChildScaleHeight = false;
    bool m_ReverseArrangement = false;

private:
    void GetChildSizes(RectTransform* child, int32_t axis, bool controlSize, bool childForceExpand,
                       float& min, float& preferred, float& flexible) const;

    BOOST_DESCRIBE_CLASS(HorizontalOrVerticalLayoutGroup, (LayoutGroup), (),
                         (m_Spacing, m_ChildForceExpandWidth, m_ChildForceExpandHeight, m_ChildControlWidth,
                          m_ChildControlHeight, m_ChildScaleWidth, m_ChildScaleHeight, m_ReverseArrangement),
                         ())
};

// Children side by side, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    ENGINE_COMPONENT_DECLARED(HorizontalLayoutGroup)
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    BOOST_DESCRIBE_CLASS(HorizontalLayoutGroup, (HorizontalOrVerticalLayoutGroup), (), (), ())
};

// Children one under another, top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    ENGINE_COMPONENT_DECLARED(VerticalLayoutGroup)
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    BOOST_DESCRIBE_CLASS(VerticalLayoutGroup, (HorizontalOrVerticalLayoutGroup), (), (), ())
};

}  // namespace engine
