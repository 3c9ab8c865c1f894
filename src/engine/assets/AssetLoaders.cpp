/*
 * Turns a catalog entry into a live asset. AssetStore::LoadRecord at the end is the entry point:
 * it picks a reader by the entry's type, hands it an AssetLoadContext, and stores the outcome in
 * the record. The built-in readers share one pattern: get the bytes or the merged JSON description
 * through the context, check the members, then build the object. Problems are collected in the
 * context along with the member path where they occurred, so a reader can carry on after a mistake
 * and report several at once. For built-in types other than templates, LoadRecord then drops an
 * object whose context has errors, which is why many readers return one without checking. Types
 * outside the built-in list come from a process-wide table of registered loaders.
 */
#include "engine/assets/AssetLoaders.h"

#include <algorithm>
#include <map>

#include "engine/assets/AssetStore.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/ContentFiles.h"
#include "engine/assets/DataAssetTypes.h"
#include "engine/assets/JsonAssets.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

namespace bj = boost::json;

namespace {
// The table is created on first use, so a registration that runs during static initialization
// finds it ready. The transparent std::less<> lets Find look up a string_view without building a
// string. Nothing here locks the table.
std::map<std::string, AssetLoaders::Loader, std::less<>>& loaders() {
    static std::map<std::string, AssetLoaders::Loader, std::less<>> r;
    return r;
}

bool EndsWithJson(std::string_view file) {
    return file.size() >= 5 && file.compare(file.size() - 5, 5, ".json") == 0;
}
}  // namespace

void AssetLoaders::Register(std::string type, Loader loader) {
    // Registering a type a second time replaces its earlier loader. A built-in name gains nothing
    // by being registered, because LoadRecord tests the built-in names first and never reaches the
    // table for them.
    loaders()[std::move(type)] = std::move(loader);
}

// The pointer refers to the loader inside a map node, so it stays valid when further types are
// registered; registering the same type again changes the function behind it.
const AssetLoaders::Loader* AssetLoaders::Find(std::string_view type) {
    auto it = loaders().find(type);
    return it == loaders().end() ? nullptr : &it->second;
}

bool IsKnownAssetType(std::string_view type) {
    // Keep this list in step with the branches of AssetStore::LoadRecord: a name added here alone
    // would count as known and still end there as "unknown asset type".
    static constexpr std::string_view kTypes[] = {"text",     "bytes", "texture",        "sprite",
                                                  "atlas",    "audio", "material",       "data",
                                                  "template", "scene", "shadervariants", "animationclip"};
    for (std::string_view t : kTypes)
        if (t == type) return true;
    return AssetLoaders::Find(type) != nullptr;
}

// Fixes the two names of the source. path_ is where bytes are read from and stays empty when the
// location resolves to nothing, which ReadFile reports. label_ is what messages show: the file
// under the content root's label, else the entry's source, else its address.
AssetLoadContext::AssetLoadContext(AssetStore& store, const CatalogEntry& entry, bool builtin)
    : store_(store), entry_(entry), builtin_(builtin) {
    std::string id = ResolveInternalId(entry);
    if (!id.empty()) path_ = id;
    label_ = entry.file.empty() ? entry.source
             : entry.IsRemote() ? "remote content " + entry.file
                                : content::Join(GlobalCatalog().rootLabel, entry.file);
    if (label_.empty()) label_ = entry.address;
}

bool AssetLoadContext::ReadFile(std::string& out) {
    if (path_.empty()) {
        Error(entry_.IsRemote() ? "remote content is not available here" : "the entry names no file");
        return false;
    }
    // A remote file that is absent gets its own message, since the entry may be right and the
    // download merely outstanding. The error_code overload keeps the file system test from
    // throwing.
    std::error_code ec;
    if (entry_.IsRemote() && !std::filesystem::is_regular_file(path_, ec)) {
        Error("not downloaded yet");
        return false;
    }
    std::string error;
    if (!content::ReadFile(path_, out, error)) {
        Error(error);
        return false;
    }
    return true;
}

// Combines the entry's .json file with its inline "data", the inline members winning. A file
// {"width": 64, "height": 64} with inline {"width": 128} gives width 128 and height 64. The merge
// is one level deep: a nested object given inline replaces the file's whole object.
bool AssetLoadContext::ReadDescription(bj::value& out) {
    bj::value fromFile;
    // A file without the .json ending, such as an image, is not parsed here; the description must
    // then come from the inline data alone.
    if (!entry_.file.empty() && EndsWithJson(entry_.file)) {
        std::string text, error;
        if (!ReadFile(text)) return false;
        if (!content::ParseJson(text, fromFile, error)) {
            Error(error);
            return false;
        }
    }
    if (entry_.data.is_null()) {
        // A file holding just the JSON value null lands here too and counts as having no
        // description.
        if (fromFile.is_null()) {
            Error("no description: the entry needs a .json file or an inline \"data\" object");
            return false;
        }
        out = std::move(fromFile);
        return true;
    }
    // Merging needs an object on both sides. Otherwise the inline data is taken as it is and what
    // the file said is ignored.
    if (fromFile.is_null() || !entry_.data.is_object() || !fromFile.is_object()) {
        out = entry_.data;
        return true;
    }
    bj::object merged = fromFile.get_object();
    for (const auto& member : entry_.data.get_object()) merged[member.key()] = member.value();
    out = std::move(merged);
    return true;
}

// Loads another asset on behalf of the one being read. The store's explanation of a failure is
// logged under this context, so the message names the asset that asked. `shared` is written on
// success only.
Object* AssetLoadContext::LoadAsset(std::string_view address, std::shared_ptr<Object>* shared) {
    std::string missing;
    Acquired got = store_.AcquireAddress(address, builtin_, &missing);
    if (!got) {
        Error(missing);
        return nullptr;
    }
    // Recorded only after a successful acquire, one key per call, so an address loaded twice is
    // listed twice.
    deps_.push_back(got.record->key);
    if (shared != nullptr) *shared = got.shared;
    return got.object;
}

namespace {

// Reads one member of a description at its path.
template <class T>
bool Member(AssetLoadContext& ctx, const bj::object& o, std::string_view key, T& out) {
    // The result is false both for a missing member and for one with problems. Callers that must
    // tell these apart test contains() first, as ReadSprite does for "rect"; the others rely on
    // `out` keeping its default when the member is missing.
    const bj::value* v = o.if_contains(key);
    if (v == nullptr) return false;
    ctx.PushMember(key);
    // The error count is compared instead of asking ok(), so that an earlier problem elsewhere in
    // the description does not make this member look bad.
    size_t before = ctx.errors().size();
    ReadFieldValue(ctx, *v, out);
    ctx.Pop();
    return ctx.errors().size() == before;
}

// The returned pointer refers into `v`, so the caller has to keep that value alive and unmoved
// while using it.
const bj::object* AsObject(AssetLoadContext& ctx, const bj::value& v, std::string_view what) {
    const bj::object* o = v.if_object();
    if (o == nullptr)
        ctx.Error(std::string(what) + " must be a JSON object, got " + fields_detail::KindOf(v));
    return o;
}

// Logs one error per unexpected member and lets the reader go on. That error still costs a
// built-in asset its load: a texture with "heigth" is built with its height unset, then dropped by
// LoadRecord.
void UnknownMembers(AssetLoadContext& ctx, const bj::object& o,
                    std::initializer_list<std::string_view> known) {
    for (const auto& member : o) {
        std::string_view key(member.key().data(), member.key().size());
        bool ok = false;
        for (std::string_view k : known) ok = ok || k == key;
        if (!ok) ctx.Error("unknown member \"" + std::string(key) + "\"");
    }
}

std::shared_ptr<TextAsset> LoadText(AssetLoadContext& ctx) {
    std::string data;
    // Inline text counts only when the entry names no file. With a file, the file is read and
    // inline data is ignored.
    if (ctx.entry().file.empty() && ctx.entry().data.is_string()) {
        // Assigned with its explicit size, so zero bytes inside the string survive.
        data.assign(ctx.entry().data.get_string().data(), ctx.entry().data.get_string().size());
    } else if (!ctx.ReadFile(data)) {
        return nullptr;
    }
    return std::make_shared<TextAsset>(ctx.entry().name, std::move(data));
}

// Takes two kinds of source: an image file whose bytes are kept and whose size is detected, or a
// description giving only a size. Inline data beside an image can correct the size, or supply it
// when the format is not recognized.
std::shared_ptr<Texture2D> LoadTexture(AssetLoadContext& ctx) {
    const CatalogEntry& e = ctx.entry();
    auto texture = std::make_shared<Texture2D>(e.name, 0, 0);
    if (!e.file.empty() && !EndsWithJson(e.file)) {
        std::string bytes;
        if (!ctx.ReadFile(bytes)) return nullptr;
        int32_t w = 0, h = 0;
        // This is a view into `bytes`, valid only while that string is unchanged; the texture gets
        // its own copy further down.
        const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        if (Texture2D::ImageSize(data, w, h)) {
            texture->SetSize(w, h);
        } else if (e.data.is_null()) {
            ctx.Error(
                "not a PNG or JPEG image; give the size in an inline \"data\": {\"width\", \"height\"}");
            return nullptr;
        }
        texture->bytes.assign(bytes.begin(), bytes.end());
        if (e.data.is_null()) return texture;
    }
    bj::value desc;
    if (!ctx.ReadDescription(desc)) return nullptr;
    const bj::object* o = AsObject(ctx, desc, "a texture description");
    if (o == nullptr) return nullptr;
    UnknownMembers(ctx, *o, {"width", "height"});
    // The detected size is the starting point, so a description may override one side: an image of
    // 256 by 128 with {"width": 512} becomes 512 by 128. Without a detected size, a side left out
    // stays 0, which is accepted.
    int32_t w = texture->width(), h = texture->height();
    Member(ctx, *o, "width", w);
    Member(ctx, *o, "height", h);
    if (w < 0 || h < 0) {
        ctx.Error("a texture cannot have a negative size");
        return nullptr;
    }
    texture->SetSize(w, h);
    return texture;
}

// One sprite of a description: "rect" [x, y, w, h] or "size" [w, h] (at 0, 0), optional "pivot".
std::shared_ptr<Sprite> ReadSprite(AssetLoadContext& ctx, const bj::object& o, std::string name,
                                   std::shared_ptr<Texture> texture, bool named) {
    // A sprite of an atlas has a "name" and shares the atlas's texture, while a sprite of its own
    // takes its name from the entry and may name a "texture". Each form reports the other's member
    // as unknown.
    if (named)
        UnknownMembers(ctx, o, {"name", "rect", "size", "pivot"});
    else
        UnknownMembers(ctx, o, {"texture", "rect", "size", "pivot"});
    Rect rect;
    Vector2 size;
    Vector2 pivot(0.5f, 0.5f);
    // "rect" wins over "size" when both are given. With neither, the sprite covers the whole
    // texture: one of 64 by 32 gives the rect 0, 0, 64, 32.
    if (o.contains("rect")) {
        if (!Member(ctx, o, "rect", rect)) return nullptr;
    } else if (o.contains("size")) {
        if (!Member(ctx, o, "size", size)) return nullptr;
        rect = Rect(0.0f, 0.0f, size.x, size.y);
    } else if (texture != nullptr) {
        rect = Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    } else {
        ctx.Error("a sprite needs a \"rect\" or a \"size\"");
        return nullptr;
    }
    if (rect.width < 0.0f || rect.height < 0.0f) {
        ctx.Error("a sprite cannot have a negative size");
        return nullptr;
    }
    // A bad pivot does not stop the sprite here; its logged error makes LoadRecord drop the whole
    // asset.
    Member(ctx, o, "pivot", pivot);
    return std::make_shared<Sprite>(std::move(name), rect, pivot, std::move(texture));
}

std::shared_ptr<Sprite> LoadSprite(AssetLoadContext& ctx) {
    bj::value desc;
    if (!ctx.ReadDescription(desc)) return nullptr;
    const bj::object* o = AsObject(ctx, desc, "a sprite description");
    if (o == nullptr) return nullptr;
    // Stays null when no texture is named. The sprite is then still possible, but ReadSprite needs
    // a "rect" or a "size".
    std::shared_ptr<Texture> texture;
    Member(ctx, *o, "texture", texture);
    return ReadSprite(ctx, *o, ctx.entry().name, texture, false);
}

std::shared_ptr<SpriteAtlas> LoadAtlas(AssetLoadContext& ctx, AssetRecord& record) {
    bj::value desc;
    if (!ctx.ReadDescription(desc)) return nullptr;
    const bj::object* o = AsObject(ctx, desc, "an atlas description");
    if (o == nullptr) return nullptr;
    UnknownMembers(ctx, *o, {"texture", "sprites"});
    std::shared_ptr<Texture> texture;
    Member(ctx, *o, "texture", texture);
    const bj::value* sprites = o->if_contains("sprites");
    const bj::array* list = sprites != nullptr ? sprites->if_array() : nullptr;
    // Covers both a missing "sprites" member and one that is not a list. An empty list passes and
    // gives an atlas without sprites.
    if (list == nullptr) {
        ctx.Error("an atlas needs a list of \"sprites\"");
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>(ctx.entry().name);
    // A faulty sprite is reported and the loop goes on, so one load names every bad sprite by its
    // index. Both pushes must be matched by the two pops at the end of the body; a `continue` in
    // between would leave later messages with a wrong path.
    for (size_t i = 0; i < list->size(); ++i) {
        ctx.PushMember("sprites");
        ctx.PushIndex(i);
        const bj::object* s = (*list)[i].if_object();
        const bj::value* name = s != nullptr ? s->if_contains("name") : nullptr;
        if (name == nullptr || !name->is_string() || name->get_string().empty()) {
            ctx.Error("a sprite of an atlas needs a \"name\"");
        } else {
            std::string text(name->get_string().data(), name->get_string().size());
            // Sprites are addressed by name within their atlas, so a repeated name would leave the
            // later sprite out of reach.
            if (atlas->GetSprite(text) != nullptr) {
                ctx.Error("a second sprite is named \"" + text + "\"");
            } else if (auto sprite = ReadSprite(ctx, *s, text, texture, true)) {
                // The plain pointer must be taken before the next line moves the sprite away.
                record.parts.push_back(sprite.get());
                atlas->Add(std::move(sprite));
            }
        }
        ctx.Pop();
        ctx.Pop();
    }
    return atlas;
}

// The description of a clip (`what`: "an audio clip", ...) with its required, non-negative length in seconds.
const bj::object* ReadClipDescription(AssetLoadContext& ctx, bj::value& desc, const std::string& what,
                                      std::initializer_list<std::string_view> members, float& length) {
    // The description is read into the caller's `desc` because the returned object points into it;
    // the caller must keep `desc` until it has finished with the members.
    if (!ctx.ReadDescription(desc)) return nullptr;
    const bj::object* o = AsObject(ctx, desc, what + " description");
    if (o == nullptr) return nullptr;
    UnknownMembers(ctx, *o, members);
    // Tested separately so that a missing length gets its own message, while a malformed one is
    // reported by Member.
    if (!o->contains("length")) {
        ctx.Error(what + " needs a \"length\" in seconds");
        return nullptr;
    }
    if (!Member(ctx, *o, "length", length)) return nullptr;
    // Written as a negated comparison so that NaN is refused as well; `length < 0` would let it
    // through. A length of 0 is allowed.
    if (!(length >= 0.0f)) {
        ctx.Error("the length of " + what + " cannot be negative");
        return nullptr;
    }
    return o;
}

// Only the name and the length go into the clip. A sound file named by the entry is not opened,
// since ReadDescription skips files that are not .json, so such an entry has to give its length in
// inline data.
std::shared_ptr<AudioClip> LoadAudio(AssetLoadContext& ctx) {
    bj::value desc;
    // This starting value never reaches a clip, as a description without a readable length is
    // refused.
    float length = -1.0f;
    if (ReadClipDescription(ctx, desc, "an audio clip", {"length"}, length) == nullptr) return nullptr;
    return std::make_shared<AudioClip>(ctx.entry().name, length);
}

// A non-empty string member; `required` says whether it may be left out (then empty).
bool TextMember(AssetLoadContext& ctx, const bj::object& o, std::string_view key, bool required,
                std::string& out) {
    // A left-out optional member succeeds and leaves `out` untouched. An optional member may also
    // be given as "", which a required one may not.
    const bj::value* v = o.if_contains(key);
    if (v == nullptr) {
        if (required) ctx.Error("a curve needs a \"" + std::string(key) + "\"");
        return !required;
    }
    if (!v->is_string() || (required && v->get_string().empty())) {
        ctx.Error("the \"" + std::string(key) + "\" of a curve must be a " + (required ? "non-empty " : "") +
                  "string, got " + fields_detail::KindOf(*v));
        return false;
    }
    out.assign(v->get_string().data(), v->get_string().size());
    return true;
}

// The clip's "curves": each drives one animated field, {"path" (below the animated object, "" or left out
// for the object itself), "type" (component type), "property", "keys" (a curve's keys)}.
void ReadClipCurves(AssetLoadContext& ctx, const bj::object& o, AnimationClip& clip) {
    const bj::value* v = o.if_contains("curves");
    if (v == nullptr) return;
    ctx.PushMember("curves");
    const bj::array* list = v->if_array();
    // There is no early return here: the loop condition skips the body for a null list, and the
    // final Pop still runs.
    if (list == nullptr) ctx.Error("expected a list of curves, got " + fields_detail::KindOf(*v));
    for (size_t i = 0; list != nullptr && i < list->size(); ++i) {
        ctx.PushIndex(i);
        const bj::object* c = (*list)[i].if_object();
        std::string path, type, property;
        AnimationCurve curve;
        if (c == nullptr) {
            ctx.Error("a curve must be a JSON object, got " + fields_detail::KindOf((*list)[i]));
        } else {
            UnknownMembers(ctx, *c, {"path", "type", "property", "keys"});
            // Every member is checked, so one read names all that is wrong with the curve.
            bool named = TextMember(ctx, *c, "path", false, path);
            // The call stands to the left of `&& named` on purpose. The other way round,
            // short-circuiting would skip this check after an earlier failure.
            named = TextMember(ctx, *c, "type", true, type) && named;
            named = TextMember(ctx, *c, "property", true, property) && named;
            // Counted from here so that `keyed` reflects the keys alone, whatever was wrong with
            // the names. It also keeps missing or malformed keys from drawing the "at least one
            // key" message as well.
            const size_t before = ctx.errors().size();
            if (!c->contains("keys"))
                ctx.Error("a curve needs its \"keys\"");
            else
                Member(ctx, *c, "keys", curve);
            const bool keyed = ctx.errors().size() == before;
            if (keyed && curve.length() == 0) ctx.Error("a curve needs at least one key");
            // Compares path, type and property together, so the same property on two different
            // paths is no clash. Only curves already stored in the clip are seen: one left out for
            // bad keys does not block a later curve for its field.
            const bool bound = std::any_of(clip.curves().begin(), clip.curves().end(), [&](const auto& b) {
                return b.path == path && b.type == type && b.property == property;
            });
            // A second curve for one field would silently replace the first.
            if (named && bound)
                ctx.Error("a second curve drives " + type + "." + property + " at \"" + path + "\"");
            // The strings are moved away here, so the check for a second curve and its message
            // have to come before this.
            if (named && keyed && !bound && curve.length() > 0)
                clip.SetCurve(std::move(path), std::move(type), std::move(property), std::move(curve));
        }
        ctx.Pop();
    }
    ctx.Pop();
}

// A legacy animation clip: its length, how it wraps, the fields it drives over time and its events.
std::shared_ptr<AnimationClip> LoadAnimationClip(AssetLoadContext& ctx) {
    bj::value desc;
    float length = 0.0f;
    const bj::object* o =
        ReadClipDescription(ctx, desc, "an animation clip", {"length", "wrapMode", "curves", "events"}, length);
    if (o == nullptr) return nullptr;
    WrapMode wrap = WrapMode::Default;
    // Leaving the member out means WrapMode::Default, but a value that cannot be read ends the
    // load.
    if (o->contains("wrapMode") && !Member(ctx, *o, "wrapMode", wrap)) return nullptr;
    auto clip = std::make_shared<AnimationClip>(ctx.entry().name, length, wrap);
    // Returns nothing: problems with curves show only as errors in the context, which LoadRecord
    // checks afterwards.
    ReadClipCurves(ctx, *o, *clip);
    // The calls a clip makes on the animated object's components at their times.
    std::vector<AnimationEvent> events;
    // Events are set all together or not at all; one bad event keeps the list from the clip and
    // leaves its error in the context.
    if (o->contains("events") && Member(ctx, *o, "events", events)) clip->SetEvents(std::move(events));
    return clip;
}

template <class T, class Set>
void NamedValues(AssetLoadContext& ctx, const bj::object& o, std::string_view key, Set set) {
    // Reads an object of name and value pairs, such as a material's "floats", and passes each
    // value that reads without error to `set`. A missing member is simply no values.
    const bj::value* v = o.if_contains(key);
    if (v == nullptr) return;
    const bj::object* values = v->if_object();
    ctx.PushMember(key);
    if (values == nullptr) {
        ctx.Error("expected an object of named values");
    } else {
        for (const auto& member : *values) {
            std::string_view name(member.key().data(), member.key().size());
            T value{};
            // The name joins the path, so a message points at the exact value and not just at the
            // group.
            ctx.PushKey(name);
            size_t before = ctx.errors().size();
            ReadFieldValue(ctx, member.value(), value);
            if (ctx.errors().size() == before) set(name, std::move(value));
            ctx.Pop();
        }
    }
    ctx.Pop();
}

std::shared_ptr<Material> LoadMaterial(AssetLoadContext& ctx) {
    bj::value desc;
    if (!ctx.ReadDescription(desc)) return nullptr;
    const bj::object* o = AsObject(ctx, desc, "a material description");
    if (o == nullptr) return nullptr;
    UnknownMembers(ctx, *o,
                   {"shader", "renderQueue", "properties", "floats", "colors", "vectors", "textures",
                    "textureOffsets", "textureScales", "keywords", "tags"});
    std::string shader = "Standard";
    Member(ctx, *o, "shader", shader);
    auto material = std::make_shared<Material>(Shader::Find(shader));
    material->SetName(ctx.entry().name);
    // Starts from the queue the material has with its shader, and is written back only when the
    // description gives one. A description without "renderQueue" thus never sets the queue
    // explicitly.
    int32_t queue = material->renderQueue();
    if (Member(ctx, *o, "renderQueue", queue)) material->SetRenderQueue(queue);
    std::vector<std::string> declared;
    Member(ctx, *o, "properties", declared);
    for (auto& name : declared) material->DeclareProperty(std::move(name));
    NamedValues<float>(ctx, *o, "floats", [&](std::string_view n, float v) { material->SetFloat(n, v); });
    NamedValues<Color>(ctx, *o, "colors", [&](std::string_view n, Color v) { material->SetColor(n, v); });
    NamedValues<Vector4>(ctx, *o, "vectors",
                         [&](std::string_view n, Vector4 v) { material->SetVector(n, v); });
    NamedValues<std::shared_ptr<Texture>>(
        ctx, *o, "textures",
        [&](std::string_view n, std::shared_ptr<Texture> t) { material->SetTexture(n, std::move(t)); });
    NamedValues<Vector2>(ctx, *o, "textureOffsets",
                         [&](std::string_view n, Vector2 v) { material->SetTextureOffset(n, v); });
    NamedValues<Vector2>(ctx, *o, "textureScales",
                         [&](std::string_view n, Vector2 v) { material->SetTextureScale(n, v); });
    std::vector<std::string> keywords;
    Member(ctx, *o, "keywords", keywords);
    for (const auto& k : keywords) material->EnableKeyword(k);
    // Being a std::map, the tags are applied in order of their names, not in the order of the
    // file. Keywords, read into a vector, keep their listed order.
    std::map<std::string, std::string> tags;
    Member(ctx, *o, "tags", tags);
    for (const auto& [tag, value] : tags) material->SetOverrideTag(tag, value);
    return material;
}

// A shader-variant collection: {"variants": ["Shader/Name|KEYWORD", ...]}.
std::shared_ptr<ShaderVariantCollection> LoadShaderVariants(AssetLoadContext& ctx) {
    bj::value desc;
    if (!ctx.ReadDescription(desc)) return nullptr;
    const bj::object* o = AsObject(ctx, desc, "a shader-variant description");
    if (o == nullptr) return nullptr;
    UnknownMembers(ctx, *o, {"variants"});
    auto collection = std::make_shared<ShaderVariantCollection>(ctx.entry().name);
    // The member is optional here: without "variants" the load still succeeds, with the
    // collection's list as it was constructed.
    Member(ctx, *o, "variants", collection->variants);
    return collection;
}

std::shared_ptr<engine::Object> LoadData(AssetLoadContext& ctx) {
    bj::value desc;
    if (!ctx.ReadDescription(desc)) return nullptr;
    std::shared_ptr<ScriptableObject> asset;
    // Without a record type the JSON is kept as it is, whatever its kind, and no member is
    // checked. With one, the registered factory reads the description and reports problems through
    // the context.
    if (ctx.entry().record.empty()) {
        auto json = std::make_shared<JsonAsset>();
        json->value = std::move(desc);
        asset = json;
    } else {
        const DataAssetTypes::Factory* factory = DataAssetTypes::Find(ctx.entry().record);
        if (factory == nullptr) {
            ctx.Error("no data type \"" + ctx.entry().record + "\" is registered");
            return nullptr;
        }
        asset = (*factory)(desc, ctx);
        // Game data is whole or missing: a half-read record would be wrong in ways nobody sees.
        if (!ctx.ok()) return nullptr;
    }
    // The factory may answer null without logging an error, hence the test; LoadRecord then
    // reports the load as failed.
    if (asset) asset->SetName(ctx.entry().name);
    return asset;
}

// Checks just the outer shape and keeps the description whole; no scene object is built at this
// point. A scene without "objects" is accepted, while "objects" that is not a list is refused.
std::shared_ptr<SceneAsset> LoadScene(AssetLoadContext& ctx) {
    bj::value desc;
    if (!ctx.ReadDescription(desc)) return nullptr;
    const bj::object* o = AsObject(ctx, desc, "a scene");
    if (o == nullptr) return nullptr;
    if (const bj::value* objects = o->if_contains("objects"); objects != nullptr && !objects->is_array()) {
        ctx.Error("\"objects\" must be a list of objects");
        return nullptr;
    }
    // The name has to be settled before `desc` is moved into the asset, since `o` and `n` point
    // into it. A "name" that is not a string is passed over without an error, and the entry's name
    // stands.
    std::string name = ctx.entry().name;
    if (const bj::value* n = o->if_contains("name"); n != nullptr && n->is_string())
        name.assign(n->get_string().data(), n->get_string().size());
    return std::make_shared<SceneAsset>(std::move(name), std::move(desc), ctx.label());
}

}  // namespace

// True means the record now holds something: `root` for a template, `object` for everything else.
// On false, the reasons that were reported are in the context.
bool AssetStore::LoadRecord(AssetRecord& record, AssetLoadContext& ctx) {
    const std::string& type = record.entry.type;
    if (type == "template") {
        bj::value desc;
        if (!ctx.ReadDescription(desc)) return false;
        GameObject* root = BuildTemplate(desc, ctx, record.entry.name);
        record.root = Ptr<GameObject>(root);
        // Errors in the context are deliberately not consulted for a template; it fails only when
        // its description cannot be read or no root was built.
        return root != nullptr;
    }
    std::shared_ptr<engine::Object> object;
    if (type == "text" || type == "bytes")
        object = LoadText(ctx);
    else if (type == "texture")
        object = LoadTexture(ctx);
    else if (type == "sprite")
        object = LoadSprite(ctx);
    else if (type == "atlas")
        object = LoadAtlas(ctx, record);
    else if (type == "audio")
        object = LoadAudio(ctx);
    else if (type == "animationclip")
        object = LoadAnimationClip(ctx);
    else if (type == "material")
        object = LoadMaterial(ctx);
    else if (type == "data")
        object = LoadData(ctx);
    else if (type == "scene")
        object = LoadScene(ctx);
    else if (type == "shadervariants")
        object = LoadShaderVariants(ctx);
    else if (const AssetLoaders::Loader* loader = AssetLoaders::Find(type)) {
        // A registered loader decides for itself whether a problem is fatal: an object it returns
        // is kept even when it logged errors. To refuse the asset it must return null.
        object = (*loader)(ctx);
        // Only an empty name is filled in, so a loader may choose its own.
        if (object && object->name().empty()) object->SetName(record.entry.name);
    } else {
        ctx.Error("unknown asset type \"" + type + "\"");
    }
    // Metadata is whole or missing: an atlas short of a sprite or a material short of a texture would be
    // wrong in ways nobody sees. (Templates are built around their problems instead; see TemplateBuilder.h.)
    if (object && !ctx.ok() && AssetLoaders::Find(type) == nullptr) object.reset();
    record.object = std::move(object);
    return record.object != nullptr;
}

}  // namespace engine
