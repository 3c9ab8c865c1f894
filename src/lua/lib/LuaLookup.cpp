/*
 * Turns the root objects, paths and type names that scripts pass into transforms, game objects,
 * components and types. TransformOf reduces an object to its transform, GetChild follows the path
 * from there, and the other object lookups build on these two. GetTypeByName resolves a type name
 * to a LuaType, which then filters the components of a hierarchy or adds one to an object. A
 * failed lookup answers null, empty or nullopt, while ParseEnumName throws and leaves the catching
 * to its caller.
 */
#include "lua/lib/LuaLookup.h"

#include <array>
#include <cctype>
#include <charconv>
#include <map>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "lua/LuaBinding.h"
#include "lua/LuaEnv.h"
#include "lua/lib/LuaUtil.h"

namespace QVLua {

namespace {

// The engine names scripts may use besides the registered ones: nine written with the engine's namespace,
// seven bare. Each maps to the component type it stands for; the asset kinds are types without components,
// and the two 2D colliders name kinds this engine does not have, so they resolve to nothing.
struct TableEntry {
    // Compared exactly, case included, with the name the script passes.
    std::string_view name;
    std::string_view componentType;  // empty for asset kinds
    // False makes GetTypeByName answer nullopt, so its callers report the name as invalid, just as
    // they do an unknown one.
    bool exists;
};
// The array size must equal the number of rows: more rows do not compile, and fewer would leave
// blank rows at the end.
constexpr std::array<TableEntry, 16> kEngineTypeTable{{
    {"engine.Material", "", true},
    {"engine.Texture2D", "", true},
    {"engine.Sprite", "", true},
    {"engine.Renderer", "Renderer", true},
    {"engine.Image", "Image", true},
    {"engine.RawImage", "RawImage", true},
    {"engine.Text", "Text", true},
    {"engine.Transform", "Transform", true},
    {"engine.AudioClip", "", true},
    {"BoxCollider2D", "", false},
    {"CircleCollider2D", "", false},
    {"SphereCollider", "SphereCollider", true},
    {"ParticleSystem", "ParticleSystem", true},
    {"Camera", "Camera", true},
    {"Animator", "Animator", true},
    {"RectTransform", "RectTransform", true},
}};

// Cuts after the last dot: "engine.Text" gives "Text", and "Camera" comes back whole. The result
// points into the argument, so callers copy it into a string before keeping it.
std::string_view BareName(std::string_view full) {
    const size_t dot = full.rfind('.');
    return dot == std::string_view::npos ? full : full.substr(dot + 1);
}

// Component types of the registry by their full C++ name, rebuilt when the registry grows.
const engine::ComponentTypes::Entry* ComponentByFullName(std::string_view fullName) {
    // Kept across calls, so the registry entries it points to must stay at their addresses. The
    // transparent comparison lets a string_view be looked up without building a string.
    static std::map<std::string, const engine::ComponentTypes::Entry*, std::less<>> byFullName;
    static size_t indexed = 0;
    const std::vector<std::string> names = engine::ComponentTypes::Names();
    // Only the count is compared, so the index notices added types but not an exchange that leaves
    // the count equal.
    if (names.size() != indexed) {
        byFullName.clear();
        // Entries without type information have no full name and are left out; if two share a full
        // name, emplace keeps the first.
        for (const std::string& n : names)
            if (const auto* e = engine::ComponentTypes::Find(n); e != nullptr && e->type != nullptr)
                byFullName.emplace(detail::FullTypeName(*e->type), e);
        indexed = names.size();
    }
    auto it = byFullName.find(fullName);
    return it != byFullName.end() ? it->second : nullptr;
}

// The short name comes from the registry name and the full name from the C++ type, falling back to
// the registry name when there is no type information.
LuaType ComponentType(const engine::ComponentTypes::Entry* e) {
    std::string full = e->type != nullptr ? detail::FullTypeName(*e->type) : e->name;
    return LuaType{std::string(BareName(e->name)), std::move(full), e};
}

}  // namespace

engine::Transform* LuaLookup::TransformOf(engine::Object* obj) {
    // Comes first so that a destroyed object counts as missing for the lookups that pass through
    // here.
    if (!engine::IsAlive(obj)) return nullptr;
    if (auto* t = dynamic_cast<engine::Transform*>(obj)) return t;
    if (auto* go = dynamic_cast<engine::GameObject*>(obj)) return go->transform();
    // A component without a game object has no transform to offer, so the owner is checked before
    // it is asked.
    if (auto* c = dynamic_cast<engine::Component*>(obj))
        return c->gameObject() != nullptr ? c->transform() : nullptr;
    return nullptr;
}

// An empty path means the root's own transform; otherwise the search starts there, and the answer
// is null if nothing matches.
engine::Transform* LuaLookup::GetChild(engine::Object* root, std::string_view path) {
    engine::Transform* start = TransformOf(root);
    if (start == nullptr || path.empty()) return start;
    return start->Find(path);
}

engine::GameObject* LuaLookup::GetGameObject(engine::Object* root, std::string_view path) {
    if (!engine::IsAlive(root)) return nullptr;
    // With an empty path the answer comes straight from the root, without going through its
    // transform. A live object of another kind falls through to GetChild, which answers null.
    if (path.empty()) {
        if (auto* go = dynamic_cast<engine::GameObject*>(root)) return go;
        if (auto* c = dynamic_cast<engine::Component*>(root)) return c->gameObject();
    }
    engine::Transform* t = GetChild(root, path);
    return t != nullptr ? t->gameObject() : nullptr;
}

// Hands the name directly to the game object instead of resolving it with GetTypeByName, so an
// unknown name is not logged here as it is in the child searches.
engine::Component* LuaLookup::GetComponent(engine::Object* root, std::string_view path,
                                           std::string_view typeName) {
    engine::Transform* t = GetChild(root, path);
    return t != nullptr ? t->gameObject()->GetComponent(typeName) : nullptr;
}

engine::Transform* LuaLookup::GetChildAt(engine::Object* root, std::string_view path, int32_t index) {
    engine::Transform* t = GetChild(root, path);
    // Indexes start at 0: with three children 0 to 2 are valid, and -1 or 3 answers null.
    if (t == nullptr || index < 0 || index >= t->childCount()) return nullptr;
    return t->GetChild(index);
}

// Fetches every component of the hierarchy and filters with IsInstance, keeping the order of the
// walk. A type that is no component type, such as an asset kind, gives an empty list and no log.
std::vector<engine::Component*> LuaLookup::ComponentsOfType(engine::GameObject* go, const LuaType& type,
                                                            bool includeInactive) {
    std::vector<engine::Component*> out;
    if (go == nullptr || !type.IsComponentType()) return out;
    for (engine::Component* c : go->GetComponentsInChildren<engine::Component>(includeInactive))
        if (type.IsInstance(c)) out.push_back(c);
    return out;
}

void LuaLookup::LogInvalidType(std::string_view typeName) {
    engine::Debug::LogError(engine::Format("Invalid component, type: {0}", typeName));
}

engine::Component* LuaLookup::GetComponentInChildren(engine::Object* root, std::string_view path,
                                                     std::string_view typeName) {
    engine::Transform* t = GetChild(root, path);
    // A missing object returns before the type name is looked at, so a bad name is logged only
    // when there was something to search.
    if (t == nullptr) return nullptr;
    std::optional<LuaType> type = GetTypeByName(typeName);
    if (!type) {
        LogInvalidType(typeName);
        return nullptr;
    }
    // Inactive objects are always searched here, while GetComponentsInChildren leaves that to the
    // caller. The whole list is built even though only its first element is used.
    auto all = ComponentsOfType(t->gameObject(), *type, true);
    return all.empty() ? nullptr : all.front();
}

std::vector<engine::Component*> LuaLookup::GetComponentsInChildren(engine::Object* root,
                                                                   std::string_view path,
                                                                   std::string_view typeName,
                                                                   bool includeInactive) {
    engine::Transform* t = GetChild(root, path);
    if (t == nullptr) return {};
    std::optional<LuaType> type = GetTypeByName(typeName);
    if (!type) {
        LogInvalidType(typeName);
        return {};
    }
    return ComponentsOfType(t->gameObject(), *type, includeInactive);
}

engine::Component* LuaLookup::AddComponent(engine::Object* root, std::string_view path,
                                           std::string_view typeName, bool allowMultiple) {
    engine::Transform* t = GetChild(root, path);
    if (t == nullptr) return nullptr;
    // Covers both resolving the type and adding the component, so a failure in either becomes a
    // log entry and a null for the script.
    try {
        std::optional<LuaType> type = GetTypeByName(typeName);
        if (!type) {
            LogInvalidType(typeName);
            return nullptr;
        }
        engine::GameObject* go = t->gameObject();
        // Without allowMultiple an existing component of the type is returned, so two calls in a
        // row give the same one. Destroyed components can still be in the list and are skipped.
        // This runs before the check below, so a component already present is found even if its
        // type cannot be added.
        if (!allowMultiple)
            for (const auto& c : go->components())
                if (!c->IsDestroyed() && type->IsInstance(c.get())) return c.get();
        if (!type->IsComponentType() || !type->component->add)
            throw std::invalid_argument("AddComponent asking for \"" + type->FullName +
                                        "\" which is not a component type that can be added");
        return type->component->add(go);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
        return nullptr;
    }
}

// The order decides which meaning wins: a component's full C++ name, a script type's full name, a
// component's registry name, and last the fixed table. A table row therefore counts only for names
// the earlier steps do not know.
std::optional<LuaType> LuaLookup::GetTypeByName(std::string_view typeName) {
    if (typeName.empty()) return std::nullopt;
    if (const auto* e = ComponentByFullName(typeName)) return ComponentType(e);
    if (detail::FindScriptTypeByFullName(typeName))
        return LuaType{std::string(BareName(typeName)), std::string(typeName), nullptr};
    if (const auto* e = engine::ComponentTypes::Find(typeName)) return ComponentType(e);
    for (const TableEntry& row : kEngineTypeTable) {
        if (row.name != typeName) continue;
        if (!row.exists) return std::nullopt;
        LuaType type{std::string(BareName(row.name)), std::string(row.name), nullptr};
        // The registry may not know the type, in which case the component stays null and the name
        // still resolves.
        if (!row.componentType.empty()) type.component = engine::ComponentTypes::Find(row.componentType);
        // Gives the bare rows the same form as the others: "Animator" becomes "engine.Animator"
        // with the short name "Animator", while "engine.Text" stays as it is.
        if (type.FullName.find('.') == std::string::npos) type.FullName = "engine." + type.FullName;
        return type;
    }
    return std::nullopt;
}

detail::LuaBox* LuaLookup::BoxOf(const LuaValue& v) {
    if (v.type() != LuaValue::Type::UserData) return nullptr;
    lua_State* L = v.ref().State();
    if (L == nullptr) return nullptr;
    // The value is pushed only to read its box and popped again, leaving the Lua stack as it was.
    // What keeps the userdata alive afterwards is the reference in v, so the box must not be used
    // longer than v.
    v.Push(L);
    detail::LuaBox* box = detail::ToBox(L, -1);
    lua_pop(L, 1);
    return box;
}

// Accepts a name in any case or a listed number, with blanks around it ignored: " middleleft " and
// "3" give the same alignment in LuaLayout. Unlisted numbers throw, as unknown names do.
int32_t LuaLookup::ParseEnumName(std::string_view text, std::string_view enumName, EnumNames names) {
    const size_t b = text.find_first_not_of(" \t");
    const size_t e = text.find_last_not_of(" \t");
    const std::string_view trimmed =
        b == std::string_view::npos ? std::string_view() : text.substr(b, e - b + 1);
    if (trimmed.empty())
        throw std::invalid_argument("Must specify valid information for parsing in the string (" +
                                    std::string(enumName) + ")");
    auto lower = [](std::string_view s) {
        std::string out(s);
        for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return out;
    };
    int32_t number = 0;
    const auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), number);
    // The number must use up the whole text: "3a" stops after the 3 and is treated as a name. So
    // is a number too large for int32_t, which then matches nothing and throws.
    const bool isNumber = ec == std::errc() && end == trimmed.data() + trimmed.size();
    for (const auto& [name, value] : names)
        if (isNumber ? value == number : lower(name) == lower(trimmed)) return value;
    throw std::invalid_argument("Requested value '" + std::string(trimmed) + "' was not found in " +
                                std::string(enumName));
}

std::string LuaLookup::GetAssemblyQualifiedName(std::string_view typeName, std::string_view typeAssembly,
                                                std::string_view version, std::string_view culture,
                                                std::string_view publicKeyToken) {
    return engine::Format("{0}, {1}, Version={2}, Culture={3}, PublicKeyToken={4}", typeName, typeAssembly,
                          version, culture, publicKeyToken);
}

engine::Canvas* LuaLookup::LookUpCanvas(engine::Object* root, std::string_view path) {
    // A root that is itself a live canvas is returned at once and the path is ignored. Otherwise
    // the search goes upward from the object found, inactive parents included.
    if (auto* canvas = dynamic_cast<engine::Canvas*>(root); canvas != nullptr && engine::IsAlive(canvas))
        return canvas;
    engine::Transform* t = GetChild(root, path);
    return t != nullptr ? t->gameObject()->GetComponentInParent<engine::Canvas>(true) : nullptr;
}

void RegisterLuaLookup(LuaEnv& env) {
    lua_State* L = env.L();
    LuaBinding::Record<LuaType>(L, "QVLua.LuaType");
    using R = engine::Object*;
    using P = std::string_view;
    BindCommonUtil(L, "GetChild", &LuaLookup::GetChild);
    BindCommonUtil(L, "HasChild", &LuaLookup::HasChild);
    BindCommonUtil(L, "GetTransform", &LuaLookup::GetTransform);
    BindCommonUtil(L, "GetGameObject", &LuaLookup::GetGameObject);
    // GetComponent has several overloads, so the cast names the one that takes a type name.
    BindCommonUtil(L, "GetComponent", static_cast<engine::Component* (*)(R, P, P)>(&LuaLookup::GetComponent));
    BindCommonUtil(L, "GetChildAt", &LuaLookup::GetChildAt);
    BindCommonUtil(L, "GetComponentInChildren", &LuaLookup::GetComponentInChildren);
    BindCommonUtil(L, "GetComponentsInChildren", &LuaLookup::GetComponentsInChildren);
    BindCommonUtil(L, "AddComponent", &LuaLookup::AddComponent);
    BindCommonUtil(L, "GetTypeByName", &LuaLookup::GetTypeByName);
    // The last three arguments may be nil in a script; the defaults are filled in here, so the C++
    // function expects all five.
    LuaBinding::Function(
        L, kCommonUtil, "GetAssemblyQualifiedName",
        [](std::string typeName, std::string typeAssembly, std::optional<std::string> version,
           std::optional<std::string> culture, std::optional<std::string> publicKeyToken) {
            return LuaLookup::GetAssemblyQualifiedName(typeName, typeAssembly, version.value_or("0.0.0.0"),
                                                       culture.value_or("neutral"),
                                                       publicKeyToken.value_or("null"));
        });
    BindCommonUtil(L, "LookUpCanvas", &LuaLookup::LookUpCanvas);
    BindCommonUtil(L, "CheckGameObjectExist", &LuaUtil::CheckGameObjectExist);
}

}  // namespace QVLua
