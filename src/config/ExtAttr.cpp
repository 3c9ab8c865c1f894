/*
 * Adds, subtracts, resets and compares sets of extra values, where a null operand leaves the sums
 * unchanged and durations go through the wrapping helpers.
 */
#include "config/ExtAttr.h"

#include "config/Wrapping.h"
#include "engine/math/Mathf.h"

using engine::Mathf;

void ExtAttr::Add(const ExtAttr* other) {
    if (other == nullptr) return;
    mainVal += other->mainVal;
    secondVal += other->secondVal;
    duration = wrapping::Add(duration, other->duration);
}

void ExtAttr::Subtract(const ExtAttr* other) {
    if (other == nullptr) return;
    mainVal -= other->mainVal;
    secondVal -= other->secondVal;
    duration = wrapping::Sub(duration, other->duration);
}

void ExtAttr::Clear() { *this = ExtAttr{}; }

bool ExtAttr::Equals(const ExtAttr* a, const ExtAttr* b) {
    // Two nulls are equal; null and an object are not.
    if (a == nullptr || b == nullptr) return a == b;
    // Durations must match exactly, the floats only approximately.
    return a->duration == b->duration && Mathf::Approximately(a->mainVal, b->mainVal) &&
           Mathf::Approximately(a->secondVal, b->secondVal);
}
