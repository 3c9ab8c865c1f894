/*
 * Checks script values and the boxes behind them, converts colours between float and byte
 * channels, and fills a script table from a UI object's assign helper.
 */
#include "lua/lib/LuaUtil.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "lua/lib/LuaItemAssignHelper.h"
#include "lua/lib/LuaLookup.h"

namespace QVLua {

// A value that is not an integer throws LuaCastError; it is not converted.
int32_t LuaUtil::EnumToInt(const LuaValue& enumNum) {
    if (enumNum.type() != LuaValue::Type::Integer)
        throw LuaCastError(std::string("EnumToInt: an enumeration value expected, got ") +
                           std::string(enumNum.TypeName()));
    return static_cast<int32_t>(enumNum.integer());
}

// Compares the exact runtime type name: the name of a base class gives false, and so does a
// destroyed object.
bool LuaUtil::IsTypeOf(const LuaValue& obj, const std::string& typeStr) {
    detail::LuaBox* box = LuaLookup::BoxOf(obj);
    if (box == nullptr) return false;
    std::string full;
    if (box->isObject) {
        engine::Object* o = box->object.get();
        if (o == nullptr) return false;
        full = detail::FullTypeName(typeid(*o));
    } else if (box->type != nullptr && box->type->cppType != nullptr) {
        full = detail::FullTypeName(*box->type->cppType);
    }
    return !full.empty() && full == typeStr;
}

bool LuaUtil::CheckGameObjectExist(const LuaValue& obj) {
    detail::LuaBox* box = LuaLookup::BoxOf(obj);
    return box != nullptr && box->isObject && box->object.get() != nullptr;
}

engine::Color32 LuaUtil::ToColor32(const engine::Color& col) {
    auto channel = [](float v) {
        // Without the clamp, 1.2 would give 306, which does not fit a byte. A channel of 0.5 gives
        // 127.5 and rounds to 128.
        const float c = std::clamp(v, 0.0f, 1.0f) * 255.0f;
        return static_cast<uint8_t>(std::nearbyint(c));  // the default rounding: halves to even
    };
    return engine::Color32(channel(col.r), channel(col.g), channel(col.b), channel(col.a));
}

engine::Color LuaUtil::ToColor(const engine::Color32& col) {
    return engine::Color(col.r / 255.0f, col.g / 255.0f, col.b / 255.0f, col.a / 255.0f);
}

// False means the table was left untouched, because the root or its helper is missing.
bool LuaUtil::TryInjectFromUI(engine::Transform* root, const LuaTable& tb) {
    if (root == nullptr) return false;
    auto* helper = root->gameObject()->GetComponent<LuaItemAssignHelper>();
    if (helper == nullptr) return false;
    helper->InjectInspectorItems(tb);
    return true;
}

}  // namespace QVLua
