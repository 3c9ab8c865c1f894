/*
 * Advances a 2D position by one time step of a damped spring, keeping the velocity in the caller's
 * variable between steps.
 */
#include "engine/math/Vector2.h"

namespace engine {

Vector2 Vector2::SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // The floor keeps omega finite when smoothTime is 0.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x without calling std::exp: x = 1 gives 1 / 2.715 = 0.3683, against 0.3679.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    float changeX = current.x - target.x;
    float changeY = current.y - target.y;
    const Vector2 originalTo = target;

    const float maxChange = maxSpeed * smoothTime;
    const float maxChangeSq = maxChange * maxChange;
    const float sqrMag = changeX * changeX + changeY * changeY;
    if (sqrMag > maxChangeSq) {
        const float mag = std::sqrt(sqrMag);
        changeX = changeX / mag * maxChange;
        changeY = changeY / mag * maxChange;
    }
    // From here target is a working target no further than maxChange away; originalTo keeps the
    // real one for the overshoot test.
    target.x = current.x - changeX;
    target.y = current.y - changeY;

    const float tempX = (currentVelocity.x + omega * changeX) * deltaTime;
    const float tempY = (currentVelocity.y + omega * changeY) * deltaTime;
    currentVelocity.x = (currentVelocity.x - omega * tempX) * exp;
    currentVelocity.y = (currentVelocity.y - omega * tempY) * exp;

    Vector2 output(target.x + (changeX + tempX) * exp, target.y + (changeY + tempY) * exp);

    const Vector2 toTarget = originalTo - current;
    const Vector2 beyond = output - originalTo;
    // A positive dot product means output lies beyond the real target as seen from current.
    if (toTarget.x * beyond.x + toTarget.y * beyond.y > 0.0f) {
        output = originalTo;
        currentVelocity = zero();
    }
    return output;
}

}  // namespace engine
