#pragma once

// A damped spring of one coordinate, stepped by the classic fourth-order Runge-Kutta rule: what banks the
// fighter's model as it slides sideways.
class RK4 {
public:
    struct State {
        float x = 0.0f;
        float v = 0.0f;
    };
    struct Derivative {
        float dx = 0.0f;
        float dv = 0.0f;
    };

    float Target = 0.0f;
    float k = 46.0f;
    float b = 3.0f;
    State state;

    // No step for a frame time of zero or below.
    void Update(float dt);
    void FixedUpdate() { Update(0.02f); }
    void SetTarget(float target) { Target = target; }
    float value() const { return state.x; }

private:
    float Acceleration(float x, float v) const { return -k * (x - Target) - b * v; }
    Derivative Evaluate(const State& initial, float dt, const Derivative& d) const;
};
