/*
 * Turns parsed JSON into game objects, for a single template or for the root objects of a scene.
 * The work runs in two passes over the same Builder. Node first creates the whole tree, with
 * names, layers, transforms and components, and queues each component's field values. ReadFields
 * then applies them while the context holds a path lookup over the finished tree, so a field may
 * refer to an object that is described later. Problems go to the load context with their place in
 * the document, and building mostly carries on past them.
 */
#include "engine/assets/TemplateBuilder.h"

#include <algorithm>

#include "engine/assets/ComponentFields.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"

namespace engine {

namespace bj = boost::json;

namespace {

// Extends a place in the document: "children[0]" and "tag" give "children[0].tag", while an empty
// place, the root of a template, gives just "tag".
std::string Join(const std::string& where, const std::string& segment) {
    return where.empty() ? segment : where + "." + segment;
}

// The value must already be known to hold a string; the callers test is_string first.
std::string Str(const bj::value& v) { return std::string(v.get_string().data(), v.get_string().size()); }

// Holds the state shared by the two passes. Call Node for every root first, then ReadFields once,
// with the context's hierarchy set in between.
class Builder {
public:
    explicit Builder(AssetLoadContext& context) : ctx_(context) {}

    GameObject* Node(const bj::value& v, GameObject* parent, const std::string& where,
                     const std::string& defaultName);
    void ReadFields();

private:
    // A component's field values, waiting for the second pass. The fields pointer refers into the
    // caller's JSON document, which must therefore stay alive and unchanged until ReadFields has
    // run.
    struct PendingFields {
        Ptr<Component> component;
        std::string type;
        const bj::object* fields;
        std::string where;
    };

    // The place is pushed only around the one error, so the context's path is back as it was on
    // return. At the root there is no place to push.
    void Fail(const std::string& where, const std::string& what) {
        if (where.empty()) {
            ctx_.Error(what);
            return;
        }
        ctx_.PushMember(where);
        ctx_.Error(what);
        ctx_.Pop();
    }
    template <class T>
    void Read(const std::string& where, const bj::value& v, T& out) {
        if (!where.empty()) ctx_.PushMember(where);
        ReadFieldValue(ctx_, v, out);
        if (!where.empty()) ctx_.Pop();
    }
    GameObject* CopyTemplate(const bj::value& address, GameObject* parent, const std::string& where);
    void Components(const bj::value& v, GameObject* go, const std::string& where);

    AssetLoadContext& ctx_;
    std::vector<PendingFields> pending_;
};

// Returns null when no copy could be made; Node then builds a plain object instead, so the rest of
// the description still applies.
GameObject* Builder::CopyTemplate(const bj::value& address, GameObject* parent, const std::string& where) {
    if (!address.is_string()) {
        Fail(where, "expected a template address, got " + fields_detail::KindOf(address));
        return nullptr;
    }
    std::string text = Str(address);
    if (!where.empty()) ctx_.PushMember(where);
    Object* asset = ctx_.LoadAsset(text, nullptr);
    if (!where.empty()) ctx_.Pop();
    if (asset == nullptr) return nullptr;
    auto* source = dynamic_cast<GameObject*>(asset);
    if (source == nullptr) {
        Fail(where,
             "the asset \"" + text + "\" is a " + std::string(asset->GetTypeName()) + ", not a template");
        return nullptr;
    }
    // Copied under a template parent, the copy stays out of every scene and does not wake. A root copy
    // goes under a scratch holder for the same reason and is then freed from it.
    GameObject* holder = parent == nullptr ? GameObject::CreateTemplate("template holder") : nullptr;
    Transform* under = parent != nullptr ? parent->transform() : holder->transform();
    GameObject* copy = Engine::Current().CloneObject(source, under, false, nullptr, nullptr, nullptr);
    if (holder != nullptr) {
        // The copy has to leave the holder before the holder is destroyed, or it would be
        // destroyed along with it.
        if (copy != nullptr) copy->transform()->SetParent(nullptr, false);
        Object::DestroyImmediate(holder);
    }
    // The copy takes the template's own name, whatever the cloning called it; Node replaces it if
    // the description has a "name".
    if (copy != nullptr) copy->SetName(source->name());
    return copy;
}

// Builds one object and, by recursion, everything below it. Null comes back only when the value is
// not a JSON object; any other problem is reported and that member skipped. The order matters: the
// template copy comes first so that the other members override what it brought.
GameObject* Builder::Node(const bj::value& v, GameObject* parent, const std::string& where,
                          const std::string& defaultName) {
    const bj::object* o = v.if_object();
    if (o == nullptr) {
        Fail(where, "an object must be a JSON object, got " + fields_detail::KindOf(v));
        return nullptr;
    }
    static constexpr std::string_view kKnown[] = {"name",     "active", "tag",        "layer",    "position",
                                                  "rotation", "scale",  "components", "children", "template"};
    for (const auto& member : *o) {
        std::string_view key(member.key().data(), member.key().size());
        if (std::find(std::begin(kKnown), std::end(kKnown), key) == std::end(kKnown))
            Fail(where, "unknown member \"" + std::string(key) + "\"");
    }

    std::string name;
    bool named = false;
    if (const bj::value* n = o->if_contains("name")) {
        if (n->is_string()) {
            name = Str(*n);
            named = true;
        } else {
            Fail(Join(where, "name"), "expected a string, got " + fields_detail::KindOf(*n));
        }
    }

    GameObject* go = nullptr;
    if (const bj::value* t = o->if_contains("template"))
        go = CopyTemplate(*t, parent, Join(where, "template"));
    if (go == nullptr) {
        // The default name serves only a new object without a valid "name". An unnamed copy keeps
        // its template's name, and children get no default, so an unnamed new child is called
        // "GameObject".
        go = GameObject::CreateTemplate(named ? name : (defaultName.empty() ? "GameObject" : defaultName));
        if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
    } else if (named) {
        go->SetName(name);
    }

    if (const bj::value* tag = o->if_contains("tag")) {
        if (tag->is_string() && !tag->get_string().empty())
            go->SetTag(Str(*tag));
        else
            Fail(Join(where, "tag"), "expected a tag name");
    }
    if (const bj::value* layer = o->if_contains("layer")) {
        if (layer->is_string()) {
            int32_t index = LayerMask::NameToLayer(Str(*layer));
            if (index < 0)
                Fail(Join(where, "layer"), "no layer is named \"" + Str(*layer) + "\"");
            else
                go->SetLayer(index);
        } else {
            // Starts out of range, so a value that leaves index untouched sets no layer.
            int32_t index = -1;
            Read(Join(where, "layer"), *layer, index);
            // Layer 31 is accepted and 32 is reported. The range error is kept for numbers, since
            // it would mislead for a value of another kind.
            if (index >= 0 && index < 32)
                go->SetLayer(index);
            else if (layer->is_number())
                Fail(Join(where, "layer"), "a layer is a number from 0 to 31");
        }
    }
    if (const bj::value* components = o->if_contains("components")) Components(*components, go, where);

    // After the components: a replacing transform (a UI rect) takes the values too.
    Transform* transform = go->transform();
    if (const bj::value* p = o->if_contains("position")) {
        // Reading starts from the current position, so whatever the reader leaves untouched keeps
        // the value from the copy or the component. Rotation and scale do the same.
        Vector3 position = transform->localPosition();
        Read(Join(where, "position"), *p, position);
        transform->SetLocalPosition(position);
    }
    if (const bj::value* r = o->if_contains("rotation")) {
        Quaternion rotation = transform->localRotation();
        Read(Join(where, "rotation"), *r, rotation);
        transform->SetLocalRotation(rotation);
    }
    if (const bj::value* s = o->if_contains("scale")) {
        Vector3 scale = transform->localScale();
        // A single number scales all axes alike: 2 gives (2, 2, 2). Anything else is read as a
        // vector.
        if (s->is_number()) {
            float uniform = 1.0f;
            Read(Join(where, "scale"), *s, uniform);
            scale = Vector3(uniform, uniform, uniform);
        } else {
            Read(Join(where, "scale"), *s, scale);
        }
        transform->SetLocalScale(scale);
    }

    if (const bj::value* children = o->if_contains("children")) {
        if (const bj::array* list = children->if_array()) {
            // Children are added below the object without being matched by name against those a
            // template copy may already have. Places nest: the second child of the first child is
            // "children[0].children[1]".
            for (size_t i = 0; i < list->size(); ++i)
                Node((*list)[i], go, Join(where, "children[" + std::to_string(i) + "]"), std::string());
        } else {
            Fail(Join(where, "children"), "expected a list of objects");
        }
    }
    if (const bj::value* active = o->if_contains("active")) {
        if (active->is_bool())
            go->SetActive(active->get_bool());
        else
            Fail(Join(where, "active"), "expected true or false");
    }
    return go;
}

// Adds the listed components in order. A bad entry is reported and skipped on its own, and the
// entries after it are still handled. Field values are only queued here, not read.
void Builder::Components(const bj::value& v, GameObject* go, const std::string& where) {
    const bj::array* list = v.if_array();
    if (list == nullptr) {
        Fail(Join(where, "components"), "expected a list of components");
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        std::string at = Join(where, "components[" + std::to_string(i) + "]");
        const bj::object* c = (*list)[i].if_object();
        if (c == nullptr) {
            Fail(at, "a component must be a JSON object");
            continue;
        }
        for (const auto& member : *c) {
            std::string_view key(member.key().data(), member.key().size());
            if (key != "type" && key != "enabled" && key != "fields")
                Fail(at, "unknown member \"" + std::string(key) + "\"");
        }
        const bj::value* type = c->if_contains("type");
        if (type == nullptr || !type->is_string() || type->get_string().empty()) {
            Fail(at, "a component needs a \"type\"");
            continue;
        }
        std::string typeName = Str(*type);
        const ComponentTypes::Entry* entry = ComponentTypes::Find(typeName);
        if (entry == nullptr) {
            Fail(at, "unknown component type \"" + typeName + "\"");
            continue;
        }
        Component* component = nullptr;
        // Tested before the check for add, so a type that cannot be added is still accepted when
        // the node's transform already is one.
        if (entry->isInstance && entry->isInstance(go->transform())) {
            // The node's transform already is one (a copied UI template keeps its rect): set it, do not
            // replace it.
            component = go->transform();
        } else if (!entry->add) {
            Fail(at, "the component type \"" + typeName + "\" cannot be added (it is abstract)");
            continue;
        } else {
            component = entry->add(go);
        }
        if (component == nullptr) {
            Fail(at, "the component \"" + typeName + "\" could not be added");
            continue;
        }
        // A bad "enabled" does not undo the component: it stays on the object and its fields are
        // still queued. Only a Behaviour has the switch.
        if (const bj::value* enabled = c->if_contains("enabled")) {
            auto* behaviour = dynamic_cast<Behaviour*>(component);
            if (!enabled->is_bool())
                Fail(Join(at, "enabled"), "expected true or false");
            else if (behaviour == nullptr)
                Fail(Join(at, "enabled"), "\"" + typeName + "\" cannot be switched off");
            else
                behaviour->SetEnabled(enabled->get_bool());
        }
        if (const bj::value* fields = c->if_contains("fields")) {
            if (const bj::object* object = fields->if_object())
                pending_.push_back({Ptr<Component>(component), typeName, object, Join(at, "fields")});
            else
                Fail(Join(at, "fields"), "expected an object of field values");
        }
    }
}

// Second pass: hands each queued set of values to the reader registered for its type. References
// by path are looked up through the context, so the hierarchy must be set before this call.
void Builder::ReadFields() {
    for (auto& p : pending_) {
        Component* component = p.component.get();
        // The handle reads null if the component has been destroyed since it was queued, and its
        // values are then dropped.
        if (component == nullptr) continue;
        const ComponentTypes::Entry* entry = ComponentTypes::Find(p.type);
        // An empty "fields" object asks for nothing, so it passes without an error even for a type
        // that has no reader.
        if (entry == nullptr || !entry->readFields) {
            if (!p.fields->empty())
                Fail(p.where, "the component type \"" + p.type +
                                  "\" has no field reader, so its fields cannot be set");
            continue;
        }
        ComponentFieldRequest request{&ctx_, p.fields};
        ctx_.PushMember(p.where);
        entry->readFields(component, &request);
        ctx_.Pop();
    }
    // Drops the pointers into the JSON document, so nothing is applied twice.
    pending_.clear();
}

// An empty path means the root itself. A null root, as from a handle whose object is gone, finds
// nothing.
GameObject* FindBelow(GameObject* root, std::string_view path) {
    if (root == nullptr) return nullptr;
    if (path.empty()) return root;
    Transform* t = root->transform()->Find(path);
    return t != nullptr ? t->gameObject() : nullptr;
}

}  // namespace

// Returns null only if the description is not a JSON object. Errors further down are left in the
// context and the object is returned with whatever could be built.
GameObject* BuildTemplate(const bj::value& description, AssetLoadContext& context,
                          const std::string& defaultName) {
    if (!description.is_object()) {
        context.Error("a template must be a JSON object, got " + fields_detail::KindOf(description));
        return nullptr;
    }
    Builder builder(context);
    GameObject* root = builder.Node(description, nullptr, std::string(), defaultName);
    if (root == nullptr) return nullptr;
    Ptr<GameObject> handle(root);
    // The lookup holds a handle rather than the raw pointer, so it answers null if the root goes
    // away. It is needed only while fields are read and is removed right after.
    context.SetHierarchy([handle](std::string_view path) { return FindBelow(handle.get(), path); });
    builder.ReadFields();
    context.SetHierarchy(nullptr);
    return root;
}

// Sets ok by the outer shape alone: false if the description is not an object or "objects" is not
// a list. A scene without "objects" is valid and empty, and errors inside single objects leave ok
// true.
std::vector<GameObject*> BuildSceneObjects(const bj::value& description, AssetLoadContext& context,
                                           bool& ok) {
    std::vector<GameObject*> roots;
    ok = false;
    const bj::object* o = description.if_object();
    if (o == nullptr) {
        context.Error("a scene must be a JSON object, got " + fields_detail::KindOf(description));
        return roots;
    }
    for (const auto& member : *o) {
        std::string_view key(member.key().data(), member.key().size());
        if (key != "name" && key != "objects") context.Error("unknown member \"" + std::string(key) + "\"");
    }
    const bj::value* objects = o->if_contains("objects");
    const bj::array* list = objects != nullptr ? objects->if_array() : nullptr;
    if (objects != nullptr && list == nullptr) {
        context.Error("\"objects\" must be a list of objects");
        return roots;
    }
    ok = true;
    if (list == nullptr) return roots;
    Builder builder(context);
    for (size_t i = 0; i < list->size(); ++i) {
        // The place uses the position in the list, so it still points at the right entry when an
        // earlier one was skipped.
        GameObject* root =
            builder.Node((*list)[i], nullptr, "objects[" + std::to_string(i) + "]", std::string());
        if (root != nullptr) roots.push_back(root);
    }
    std::vector<Ptr<GameObject>> handles(roots.begin(), roots.end());
    // A path in a scene starts with the name of one of its root objects.
    context.SetHierarchy([handles](std::string_view path) -> GameObject* {
        // "Canvas/Panel/Text" splits into the root "Canvas" and the rest "Panel/Text". For plain
        // "Canvas" the rest is empty, which names the root itself.
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        for (const auto& h : handles) {
            GameObject* go = h.get();
            // The first root with a matching name decides. If two share a name, the second is not
            // searched even when the rest of the path is missing below the first.
            if (go != nullptr && go->name() == first) return FindBelow(go, rest);
        }
        return nullptr;
    });
    // Runs once all roots exist, so a field in one root can refer to an object under another.
    builder.ReadFields();
    context.SetHierarchy(nullptr);
    return roots;
}

}  // namespace engine
