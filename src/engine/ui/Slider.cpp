/*
 * Routes every write, including a change of bounds or rounding, through Set, which clamps,
 * compares, and only then stores and notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::ClampValue(float v) const {
    // A reversed range (min above max) clamps between the two the way it is authored.
    const float lo = std::min(m_MinValue, m_MaxValue), hi = std::max(m_MinValue, m_MaxValue);
    v = std::clamp(v, lo, hi);
    if (m_WholeNumbers) v = std::round(v);
    return v;
}

float Slider::value() const { return ClampValue(m_Value); }

void Slider::Set(float v, bool notify) {
    const float next = ClampValue(v);
    if (next == m_Value) return;
    // Stored before the event is raised, so a listener that reads value() sees the new number.
    m_Value = next;
    if (notify) m_OnValueChanged.Invoke(next);
}

void Slider::SetMinValue(float v) {
    if (v == m_MinValue) return;
    m_MinValue = v;
    Set(m_Value, true);
}

void Slider::SetMaxValue(float v) {
    if (v == m_MaxValue) return;
    m_MaxValue = v;
    // Re-clamps the stored value: with 8 stored, lowering the maximum from 10 to 5 stores 5 and
    // raises the event.
    Set(m_Value, true);
}

void Slider::SetWholeNumbers(bool on) {
    if (on == m_WholeNumbers) return;
    m_WholeNumbers = on;
    Set(m_Value, true);
}

float Slider::normalizedValue() const {
    // An empty range would divide zero by zero below.
    if (m_MinValue == m_MaxValue) return 0.0f;
    return (value() - m_MinValue) / (m_MaxValue - m_MinValue);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(m_MinValue + (m_MaxValue - m_MinValue) * std::clamp(t, 0.0f, 1.0f));
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::Slider)
