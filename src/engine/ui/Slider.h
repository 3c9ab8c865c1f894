#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A selectable holding a value within a range. The value is kept inside [minValue, maxValue] and, with
// whole numbers on, rounded to the nearest integer; onValueChanged is raised with the new value whenever
// the stored value changes (never for a set that changes nothing, never by SetValueWithoutNotify).
// Headless there is no handle to drag: callers set the value, and the value is what they observe.
class Slider : public Selectable {
public:
    ENGINE_COMPONENT_DECLARED(Slider)
public:
    class SliderEvent : public UIEvent<float> {};

    float minValue() const { return m_MinValue; }
    void SetMinValue(float v);
    float maxValue() const { return m_MaxValue; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool on);

    float value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value's place in the range, 0 at the minimum and 1 at the maximum (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    SliderEvent& onValueChanged() { return m_OnValueChanged; }
    const SliderEvent& onValueChanged() const { return m_OnValueChanged; }

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);

    float m_MinValue = 0.0f;
    float m_MaxValue = 1.0f;
    bool m_WholeNumbers = false;
    float m_Value = 0.0f;
    SliderEvent m_OnValueChanged;

    BOOST_DESCRIBE_CLASS(Slider, (Selectable), (), (), (m_MinValue, m_MaxValue, m_WholeNumbers, m_Value,
                                                       m_OnValueChanged))
};

}  // namespace engine
