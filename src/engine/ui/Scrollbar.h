#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A selectable bar with a handle. value (0 to 1) is the handle's place along the bar, size (0 to 1) the
// handle's share of it; with numberOfSteps above 1 the value snaps to that many evenly spaced steps.
// onValueChanged is raised with the new value whenever it changes (never by SetValueWithoutNotify).
class Scrollbar : public Selectable {
public:
    ENGINE_COMPONENT_DECLARED(Scrollbar)
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    class ScrollEvent : public UIEvent<float> {};

    float value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return m_Size; }
    void SetSize(float s);
    int32_t numberOfSteps() const { return m_NumberOfSteps; }
    void SetNumberOfSteps(int32_t steps);
    Direction direction() const { return m_Direction; }
    void SetDirection(Direction d) { m_Direction = d; }
    RectTransform* handleRect() const { return m_HandleRect.get(); }
    void SetHandleRect(RectTransform* r) { m_HandleRect = Ptr<RectTransform>(r); }

    ScrollEvent& onValueChanged() { return m_OnValueChanged; }
    const ScrollEvent& onValueChanged() const { return m_OnValueChanged; }

private:
    float Snap(float v) const;
    void Set(float v, bool notify);

    float m_Value = 0.0f;
    float m_Size = 0.2f;
    int32_t m_NumberOfSteps = 0;
    Direction m_Direction = Direction::LeftToRight;
    Ptr<RectTransform> m_HandleRect;
    ScrollEvent m_OnValueChanged;

    BOOST_DESCRIBE_CLASS(Scrollbar, (Selectable), (), (),
                         (m_Value, m_Size, m_NumberOfSteps, m_Direction, m_HandleRect, m_OnValueChanged))
};

}  // namespace engine
