/*
 * Turns the property names used by animation curves into writes to the component's fields, and
 * turns a clip event's method name into a call.
 */
#include "ui/screens/common/AnimatableComponent.h"

namespace {

float* Field(AnimatableValue& v, char c) {
    switch (c) {
        case 'x': return &v.x;
        case 'y': return &v.y;
        case 'z': return &v.z;
        case 'w': return &v.w;
        default: return nullptr;
    }
}

}  // namespace

// Returns false and writes nothing when the name matches no field.
bool AnimatableComponent::SetAnimatedProperty(std::string_view property, float value) {
    float* target = nullptr;
    if (property == "valueA") target = &valueA;
    else if (property == "valueB") target = &valueB;
    else if (property == "valueC") target = &valueC;
    else if (property == "valueD") target = &valueD;
    else if (property.size() == 9 && property.starts_with("valobj") && property[7] == '.') {
        AnimatableValue* obj = nullptr;
        // In a nine-character name such as "valobjY.z", index 6 picks the object and index 8 its
        // field, here valobjY and z.
        switch (property[6]) {
            case 'X': obj = &valobjX; break;
            case 'Y': obj = &valobjY; break;
            case 'Z': obj = &valobjZ; break;
            case 'W': obj = &valobjW; break;
            default: break;
        }
        if (obj != nullptr) target = Field(*obj, property[8]);
    }
    if (target == nullptr) return false;
    *target = value;
    return true;
}

// The argument is ignored; only the method name decides, and other names return false.
bool AnimatableComponent::ReceiveMessage(std::string_view method, const std::any&) {
    if (method != "ShowRewardItem") return false;
    ShowRewardItem();
    return true;
}

ENGINE_COMPONENT_DEFINE(AnimatableComponent)
