/*
 * Keeps one value slot and one "set" flag per kind, where each setter writes its slot and raises
 * its flag, and each getter checks that flag before it answers. Nothing is converted between
 * kinds: after SetIntVal(5), FloatValue() logs an error and returns 0.0. A wrong read does not
 * throw, so the caller carries on with the default.
 */
#include "foundation/TransArg.h"

#include "engine/core/Debug.h"

int32_t TransArg::IntVal() const {
    if (!settedInt) engine::Debug::LogError("TransValue is not a Int");
    return intVal;
}
void TransArg::SetIntVal(int32_t value) {
    intVal = value;
    settedInt = true;
}

float TransArg::FloatValue() const {
    if (!settedFloat) engine::Debug::LogError("TransVal is not a Float");
    return floatVal;
}
void TransArg::SetFloatValue(float value) {
    floatVal = value;
    settedFloat = true;
}

double TransArg::DoubleVal() const {
    if (!settedDouble) engine::Debug::LogError("TransVal is not a Double");
    return doubleVal;
}
void TransArg::SetDoubleVal(double value) {
    doubleVal = value;
    settedDouble = true;
}

bool TransArg::BoolVal() const {
    if (!settedBool) engine::Debug::LogError("TransVal is not a Bool");
    return boolVal;
}
void TransArg::SetBoolVal(bool value) {
    boolVal = value;
    settedBool = true;
}

// Refers to the slot itself, so a reference held by a caller shows whatever a later SetStringVal
// or SetDefaut puts there.
const std::string& TransArg::StringVal() const {
    if (!settedString) engine::Debug::LogError("TransVal is not a String");
    return stringVal;
}
void TransArg::SetStringVal(std::string value) {
    stringVal = std::move(value);
    settedString = true;
}

const std::any& TransArg::ObjVal() const {
    if (!settedObj) engine::Debug::LogError("TransVal is not a object");
    return objVal;
}
void TransArg::SetObjVal(std::any value) {
    objVal = std::move(value);
    settedObj = true;
}

void TransArg::SetDefaut() { *this = TransArg(); }
