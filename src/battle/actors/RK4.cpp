/*
 * Advances the spring's position and velocity together, from a weighted mean of four slopes taken
 * across the step.
 */
#include "battle/actors/RK4.h"

#include "engine/math/Mathf.h"

RK4::Derivative RK4::Evaluate(const State& initial, float dt, const Derivative& d) const {
    const float x = initial.x + d.dx * dt;
    const float v = initial.v + d.dv * dt;
    return {v, Acceleration(x, v)};
}

void RK4::Update(float dt) {
    if (!(dt > engine::Mathf::Epsilon)) return;
    // With a step of zero the empty derivative adds nothing, so this is the slope at the current
    // state.
    const Derivative a = Evaluate(state, 0.0f, Derivative{});
    const Derivative b2 = Evaluate(state, dt * 0.5f, a);
    const Derivative c = Evaluate(state, dt * 0.5f, b2);
    const Derivative d = Evaluate(state, dt, c);
    state.x += (a.dx + 2.0f * (b2.dx + c.dx) + d.dx) / 6.0f * dt;
    state.v += (a.dv + 2.0f * (b2.dv + c.dv) + d.dv) / 6.0f * dt;
}
