/*
 * Lets scripts destroy, re-parent, reorder, show, switch and create scene objects through the
 * CommonUtil table. Most functions resolve a start object and path to a transform with LuaLookup,
 * return quietly when there is none, and then act on that transform or its game object. No state
 * is held between calls. Since engine calls can run script code that alters the hierarchy, the
 * loops that may meet this either recheck the child count or walk a copy and test that its entries
 * still live. RegisterLuaSceneGraph binds the functions to an environment.
 */
#include "lua/lib/LuaSceneGraph.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lua/LuaEnv.h"
#include "lua/lib/LuaLookup.h"

namespace QVLua {

namespace {

// Takes the game object, not the transform, so everything below it goes too. The transform must
// not be null; callers check first.
void DestroyOf(engine::Transform* t, bool immediate) {
    if (immediate)
        engine::Object::DestroyImmediate(t->gameObject());
    else
        engine::Object::Destroy(t->gameObject());
}

void DestroyChildrenOf(engine::Object* root, std::string_view path, bool immediate) {
    engine::Transform* t = LuaLookup::GetChild(root, path);
    if (t == nullptr) return;
    // Runs from the last child down because an immediate destruction shifts the indices behind it.
    // The count is read again since destroying one child may remove others: with 5 children, if
    // destroying index 4 also takes two more, 2 remain, so 3 and 2 are skipped and the loop goes
    // on at 1.
    for (int32_t i = t->childCount() - 1; i >= 0; --i)
        if (i < t->childCount()) DestroyOf(t->GetChild(i), immediate);
}

// With an empty path and a start object that is itself a T, exactly that component is switched;
// otherwise it is the one GetComponent finds on the object at the path.
template <class T>
void SetEnabledOf(engine::Object* root, std::string_view path, bool enabled) {
    if (T* c = LuaLookup::GetComponent<T>(root, path)) c->SetEnabled(enabled);
}

// The parent is resolved before anything is created, so a failed lookup leaves no stray object in
// the scene. Passing false keeps the new object's local placement, which puts it in the parent's
// space.
engine::GameObject* AddChildObject(engine::Object* root, std::string_view path, std::string_view name) {
    engine::Transform* target = LuaLookup::GetChild(root, path);
    if (target == nullptr) return nullptr;
    engine::GameObject* go = engine::GameObject::Create(std::string(name));
    go->transform()->SetParent(target, false);
    return go;
}

}  // namespace

// An empty path resolves to the start object, which is then destroyed itself.
void LuaSceneGraph::DestroyChild(engine::Object* root, std::string_view path) {
    if (engine::Transform* t = LuaLookup::GetChild(root, path)) DestroyOf(t, false);
}

void LuaSceneGraph::DestroyChildImmediate(engine::Object* root, std::string_view path) {
    if (engine::Transform* t = LuaLookup::GetChild(root, path)) DestroyOf(t, true);
}

// The children stay in place until the end of the frame, so GetChildrenActiveCount still counts
// the active ones if called right after this.
void LuaSceneGraph::DestroyChildren(engine::Object* root, std::string_view path) {
    DestroyChildrenOf(root, path, false);
}

void LuaSceneGraph::DestroyChildrenImmediate(engine::Object* root, std::string_view path) {
    DestroyChildrenOf(root, path, true);
}

// Limit is the number of children to keep. With 5 children and limit 2, updown true destroys
// indices 2, 1, 0 and keeps the last two; updown false destroys 4, 3, 2 and keeps the first two.
// Limit 0 destroys all of them and a negative limit none. A second call in the same frame still
// counts the children already marked.
void LuaSceneGraph::DestroyLimitChildren(engine::Object* root, std::string_view path, int32_t limit,
                                         bool updown) {
    engine::Transform* t = LuaLookup::GetChild(root, path);
    if (t == nullptr || limit < 0) return;
    const int32_t n = t->childCount();
    if (limit >= n) return;
    // Destruction waits for the end of the frame, so the indices hold while the loop runs.
    const int32_t first = updown ? n - limit - 1 : n - 1;
    const int32_t last = updown ? 0 : limit;
    for (int32_t i = first; i >= last; --i) DestroyOf(t->GetChild(i), false);
}

void LuaSceneGraph::SetParent(engine::Object* child, engine::Object* parent, bool worldPosStays) {
    engine::Transform* c = LuaLookup::TransformOf(child);
    if (c == nullptr) return;
    // A parent that is missing is handed on as null and not refused, which leaves the child
    // without a parent, at the root. SetParentByPath does the same when the parent path finds
    // nothing.
    c->SetParent(LuaLookup::TransformOf(parent), worldPosStays);
}

void LuaSceneGraph::SetParentByPath(engine::Object* childRoot, std::string_view childPath,
                                    engine::Object* parentRoot, std::string_view parentPath,
                                    bool worldPosStays) {
    engine::Transform* c = LuaLookup::GetChild(childRoot, childPath);
    if (c == nullptr) return;
    c->SetParent(LuaLookup::GetChild(parentRoot, parentPath), worldPosStays);
}

void LuaSceneGraph::SetAsLastSibling(engine::Object* root, std::string_view path) {
    if (engine::Transform* t = LuaLookup::GetChild(root, path)) t->SetAsLastSibling();
}

void LuaSceneGraph::SetAsFirstSibling(engine::Object* root, std::string_view path) {
    if (engine::Transform* t = LuaLookup::GetChild(root, path)) t->SetAsFirstSibling();
}

void LuaSceneGraph::SetSiblingIndex(engine::Object* root, std::string_view path, int32_t index) {
    engine::Transform* t = LuaLookup::GetChild(root, path);
    if (t == nullptr || index < 0) return;
    // An object without a parent is ordered among the root objects of its scene, so their number
    // is the bound. With 3 siblings, 2 is the highest index accepted and 3 is ignored, not
    // clamped.
    const int32_t siblings =
        t->parent() != nullptr ? t->parent()->childCount() : t->gameObject()->scene().rootCount();
    if (index >= siblings) return;
    t->SetSiblingIndex(index);
}

// The -1 for a missing object cannot be mistaken for a position, and SetSiblingIndex ignores it if
// it is passed back.
int32_t LuaSceneGraph::GetSiblingIndex(engine::Object* root, std::string_view path) {
    engine::Transform* t = LuaLookup::GetChild(root, path);
    return t != nullptr ? t->GetSiblingIndex() : -1;
}

void LuaSceneGraph::SetActive(engine::Object* root, std::string_view path, bool active) {
    if (engine::Transform* t = LuaLookup::GetChild(root, path)) t->gameObject()->SetActive(active);
}

// Flips the object's own flag. Under an inactive parent the flag changes but the object stays
// hidden.
void LuaSceneGraph::ToggleActive(engine::Object* root, std::string_view path) {
    if (engine::Transform* t = LuaLookup::GetChild(root, path))
        t->gameObject()->SetActive(!t->gameObject()->activeSelf());
}

void LuaSceneGraph::SetChildrenActive(engine::Object* root, std::string_view path, bool active) {
    engine::Transform* t = LuaLookup::GetChild(root, path);
    if (t == nullptr) return;
    // A child's activation may run script code that changes the children: walk a copy.
    const std::vector<engine::Transform*> children = t->children();
    // The copy holds plain pointers, and switching one child may destroy a later one, hence the
    // check before each use. Children added meanwhile are not switched.
    for (engine::Transform* child : children)
        if (engine::IsAlive(child)) child->gameObject()->SetActive(active);
}

// Counts direct children by their own flag, so the result can be above 0 even while the parent is
// inactive.
int32_t LuaSceneGraph::GetChildrenActiveCount(engine::Object* root, std::string_view path) {
    engine::Transform* t = LuaLookup::GetChild(root, path);
    if (t == nullptr) return 0;
    int32_t count = 0;
    for (engine::Transform* child : t->children())
        if (child->gameObject()->activeSelf()) ++count;
    return count;
}

bool LuaSceneGraph::IsActiveSelf(engine::Object* root, std::string_view path) {
    engine::Transform* t = LuaLookup::GetChild(root, path);
    return t != nullptr && t->gameObject()->activeSelf();
}

// A null component fails both casts and so ends in the error line, just like a component of
// another kind.
void LuaSceneGraph::SwitchComponent(engine::Component* component, bool enabled) {
    if (auto* behaviour = dynamic_cast<engine::Behaviour*>(component)) {
        // Behaviours carry their own switch (scripts, graphics, animators, cameras, colliders).
        behaviour->SetEnabled(enabled);
    } else if (auto* renderer = dynamic_cast<engine::Renderer*>(component)) {
        renderer->SetEnabled(enabled);
    } else {
        engine::Debug::LogError("Unknown component type");
    }
}

void LuaSceneGraph::SetComponentEnabled(engine::Object* root, std::string_view path,
                                        std::string_view typeName, bool enabled) {
    engine::Transform* t = LuaLookup::GetChild(root, path);
    if (t == nullptr) return;
    SwitchComponent(t->gameObject()->GetComponent(typeName), enabled);
}

void LuaSceneGraph::SetChildrenComponentsEnabled(engine::Object* root, std::string_view path,
                                                 std::string_view typeName, bool enabled) {
    engine::Transform* t = LuaLookup::GetChild(root, path);
    if (t == nullptr) return;
    // Switching happens inside the try as well: if the third component throws, the first two stay
    // switched and the rest are left as they were.
    try {
        std::optional<LuaType> type = LuaLookup::GetTypeByName(typeName);
        if (!type) {
            LuaLookup::LogInvalidType(typeName);
            return;
        }
        // All matches, the object's own included, are gathered before the first is switched,
        // because SetEnabled may run code that changes the hierarchy. The Ptr wrappers test false
        // once their component is destroyed, and those are skipped.
        std::vector<engine::Ptr<engine::Component>> found;
        for (engine::Component* c : LuaLookup::ComponentsOfType(t->gameObject(), *type, false))
            found.emplace_back(c);
        for (const auto& c : found)
            if (c) SwitchComponent(c.get(), enabled);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

// This and the typed setters below pass over an absent component without a log line, unlike the
// by-name route through SwitchComponent.
void LuaSceneGraph::SetButtonEnabled(engine::Object* root, std::string_view path, bool enabled) {
    SetEnabledOf<engine::Button>(root, path, enabled);
}
void LuaSceneGraph::SetImageEnabled(engine::Object* root, std::string_view path, bool enabled) {
    SetEnabledOf<engine::Image>(root, path, enabled);
}
void LuaSceneGraph::SetRawImageEnabled(engine::Object* root, std::string_view path, bool enabled) {
    SetEnabledOf<engine::RawImage>(root, path, enabled);
}
void LuaSceneGraph::SetTextEnabled(engine::Object* root, std::string_view path, bool enabled) {
    SetEnabledOf<engine::Text>(root, path, enabled);
}
void LuaSceneGraph::SetAnimatorEnabled(engine::Object* root, std::string_view path, bool enabled) {
    SetEnabledOf<engine::Animator>(root, path, enabled);
}

void LuaSceneGraph::SetLayer(engine::Object* root, std::string_view path, std::string_view layerName,
                             bool withChildren) {
    engine::Transform* t = LuaLookup::GetChild(root, path);
    if (t == nullptr) return;
    const int32_t layer = engine::LayerMask::NameToLayer(layerName);
    // An unknown layer name stops here, before any object has been changed.
    if (layer < 0) {
        engine::Debug::LogError(engine::Format("SetLayer: no layer is named \"{0}\"", layerName));
        return;
    }
    if (!withChildren) {
        t->gameObject()->SetLayer(layer);
        return;
    }
    // Each object has one transform, so collecting transforms reaches the object and all its
    // descendants once; true includes the inactive ones.
    for (engine::Transform* each : t->gameObject()->GetComponentsInChildren<engine::Transform>(true))
        each->gameObject()->SetLayer(layer);
}

void LuaSceneGraph::ClearRaycastTarget(engine::Object* root, std::string_view path) {
    engine::Transform* t = LuaLookup::GetChild(root, path);
    if (t == nullptr) return;
    // Only images, raw images and texts are changed; other kinds of graphic keep their setting.
    // Inactive objects are included, so they are already cleared when shown later.
    for (engine::Graphic* g : t->gameObject()->GetComponentsInChildren<engine::Graphic>(true))
        if (dynamic_cast<engine::Image*>(g) != nullptr || dynamic_cast<engine::RawImage*>(g) != nullptr ||
            dynamic_cast<engine::Text*>(g) != nullptr)
            g->SetRaycastTarget(false);
}

engine::GameObject* LuaSceneGraph::Add2DSprite(engine::Object* root, std::string_view path,
                                               std::string_view name) {
    engine::GameObject* go = AddChildObject(root, path, name);
    if (go != nullptr) go->AddComponent<engine::SpriteRenderer>();
    return go;
}

engine::GameObject* LuaSceneGraph::AddImage(engine::Object* root, std::string_view path,
                                            std::string_view name) {
    engine::GameObject* go = AddChildObject(root, path, name);
    if (go == nullptr) return nullptr;
    // A UI image lives on a rectangle transform, which the engine adds along with it.
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Image>();
    return go;
}

// SwitchComponent is not bound under a name of its own; scripts reach it through
// SetComponentEnabled and SetChildrenComponentsEnabled.
void RegisterLuaSceneGraph(LuaEnv& env) {
    lua_State* L = env.L();
    using G = LuaSceneGraph;
    BindCommonUtil(L, "DestroyChild", &G::DestroyChild);
    BindCommonUtil(L, "DestroyChildImmediate", &G::DestroyChildImmediate);
    BindCommonUtil(L, "DestroyChildren", &G::DestroyChildren);
    BindCommonUtil(L, "DestroyChildrenImmediate", &G::DestroyChildrenImmediate);
    BindCommonUtil(L, "DestroyLimitChildren", &G::DestroyLimitChildren);
    BindCommonUtil(L, "SetParent", &G::SetParent);
    BindCommonUtil(L, "SetParentByPath", &G::SetParentByPath);
    BindCommonUtil(L, "SetAsLastSibling", &G::SetAsLastSibling);
    BindCommonUtil(L, "SetAsFirstSibling", &G::SetAsFirstSibling);
    BindCommonUtil(L, "SetSiblingIndex", &G::SetSiblingIndex);
    BindCommonUtil(L, "GetSiblingIndex", &G::GetSiblingIndex);
    BindCommonUtil(L, "SetActive", &G::SetActive);
    BindCommonUtil(L, "ToggleActive", &G::ToggleActive);
    BindCommonUtil(L, "SetChildrenActive", &G::SetChildrenActive);
    BindCommonUtil(L, "GetChildrenActiveCount", &G::GetChildrenActiveCount);
    BindCommonUtil(L, "IsActiveSelf", &G::IsActiveSelf);
    BindCommonUtil(L, "SetComponentEnabled", &G::SetComponentEnabled);
    BindCommonUtil(L, "SetChildrenComponentsEnabled", &G::SetChildrenComponentsEnabled);
    BindCommonUtil(L, "SetButtonEnabled", &G::SetButtonEnabled);
    BindCommonUtil(L, "SetImageEnabled", &G::SetImageEnabled);
    BindCommonUtil(L, "SetRawImageEnabled", &G::SetRawImageEnabled);
    BindCommonUtil(L, "SetTextEnabled", &G::SetTextEnabled);
    BindCommonUtil(L, "SetAnimatorEnabled", &G::SetAnimatorEnabled);
    BindCommonUtil(L, "SetLayer", &G::SetLayer);
    BindCommonUtil(L, "ClearRaycastTarget", &G::ClearRaycastTarget);
    BindCommonUtil(L, "Add2DSprite", &G::Add2DSprite);
    BindCommonUtil(L, "AddImage", &G::AddImage);
}

}  // namespace QVLua
