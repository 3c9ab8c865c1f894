/*
 * Keeps the scrollbar's value within range and on its steps, raising the event only when the
 * stored value changes.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Scrollbar::Snap(float v) const {
    v = std::clamp(v, 0.0f, 1.0f);
    if (m_NumberOfSteps > 1) {
        // Counts gaps, not steps, so both ends stay reachable: with 5 steps, 0.3 * 4 rounds to 1,
        // giving 0.25.
        const float steps = static_cast<float>(m_NumberOfSteps - 1);
        v = std::round(v * steps) / steps;
    }
    return v;
}

float Scrollbar::value() const { return Snap(m_Value); }

void Scrollbar::Set(float v, bool notify) {
    const float next = Snap(v);
    if (next == m_Value) return;
    m_Value = next;
    if (notify) m_OnValueChanged.Invoke(next);
}

void Scrollbar::SetSize(float s) { m_Size = std::clamp(s, 0.0f, 1.0f); }

void Scrollbar::SetNumberOfSteps(int32_t steps) {
    m_NumberOfSteps = steps;
    Set(m_Value, true);
}

}  // namespace engine

ENGINE_COMPONENT_DEFINE(engine::Scrollbar)
