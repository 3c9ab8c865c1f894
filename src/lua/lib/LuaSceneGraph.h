#pragma once

// CommonUtil's scene-graph edits: destroying, re-parenting, reordering, activating and switching objects and
// components, layers and bare sprite and image objects. Each finds its target by the lookup rule (LuaLookup)
// and does nothing when it is missing; getters answer -1, 0 or false then.
#include <cstdint>
#include <string_view>

#include "engine/core/GameObject.h"

namespace QVLua {

class LuaEnv;

class LuaSceneGraph {
public:
    static void DestroyChild(engine::Object* root, std::string_view path);
    static void DestroyChildImmediate(engine::Object* root, std::string_view path);
    // Direct children, last to first.
    static void DestroyChildren(engine::Object* root, std::string_view path);
    static void DestroyChildrenImmediate(engine::Object* root, std::string_view path);
    // Keeps `limit` direct children (the last ones when updown, else the first ones) and destroys the rest at
    // the end of the frame; a negative limit keeps everything.
    static void DestroyLimitChildren(engine::Object* root, std::string_view path, int32_t limit, bool updown);

    // A missing parent moves the child to the scene's top level.
    static void SetParent(engine::Object* child, engine::Object* parent, bool worldPosStays);
    static void SetParentByPath(engine::Object* childRoot, std::string_view childPath,
                                engine::Object* parentRoot, std::string_view parentPath, bool worldPosStays);
    static void SetAsLastSibling(engine::Object* root, std::string_view path);
    static void SetAsFirstSibling(engine::Object* root, std::string_view path);
    // An index outside 0 .. siblings - 1 changes nothing.
    static void SetSiblingIndex(engine::Object* root, std::string_view path, int32_t index);
    static int32_t GetSiblingIndex(engine::Object* root, std::string_view path);

    static void SetActive(engine::Object* root, std::string_view path, bool active);
    static void ToggleActive(engine::Object* root, std::string_view path);
    static void SetChildrenActive(engine::Object* root, std::string_view path, bool active);
    static int32_t GetChildrenActiveCount(engine::Object* root, std::string_view path);
    static bool IsActiveSelf(engine::Object* root, std::string_view path);

    // The component the engine's by-name lookup finds; a kind without a switch logs "Unknown component type".
    static void SetComponentEnabled(engine::Object* root, std::string_view path, std::string_view typeName,
                                    bool enabled);
    // Every component of the GetTypeByName type on the target and its active descendants.
    static void SetChildrenComponentsEnabled(engine::Object* root, std::string_view path,
                                             std::string_view typeName, bool enabled);
    static void SetButtonEnabled(engine::Object* root, std::string_view path, bool enabled);
    static void SetImageEnabled(engine::Object* root, std::string_view path, bool enabled);
    static void SetRawImageEnabled(engine::Object* root, std::string_view path, bool enabled);
    static void SetTextEnabled(engine::Object* root, std::string_view path, bool enabled);
    static void SetAnimatorEnabled(engine::Object* root, std::string_view path, bool enabled);

    // An unknown layer name logs and changes nothing.
    static void SetLayer(engine::Object* root, std::string_view path, std::string_view layerName,
                         bool withChildren);
    // Images, raw images and texts on the target and below it, inactive ones included.
    static void ClearRaycastTarget(engine::Object* root, std::string_view path);
    // A new object under the target with a sprite renderer / a UI image; none (and nothing made) when the
    // target is missing.
    static engine::GameObject* Add2DSprite(engine::Object* root, std::string_view path,
                                           std::string_view name);
    static engine::GameObject* AddImage(engine::Object* root, std::string_view path, std::string_view name);

    // The switch step shared by the two component functions.
    static void SwitchComponent(engine::Component* component, bool enabled);
};

void RegisterLuaSceneGraph(LuaEnv& env);

}  // namespace QVLua
