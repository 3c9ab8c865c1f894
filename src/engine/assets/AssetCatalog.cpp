/*
 * Keeps the process-wide catalog state, which maps addresses and labels to entries read from JSON
 * catalog files, and turns those entries into loaded objects through the reference-counted store
 * returned by CurrentStore. Initialize or LoadContentCatalog fills the indexes and installs the
 * scene hooks; loads then look a key up, acquire a store record and keep its key until it is
 * released. A handle carries the keys it holds in held_, while LoadAsset leaves its reference to
 * be returned through UnloadAsset. Scene loads go through SceneManager, which calls back into
 * ProvideScene here, and the references a scene needs are tied to its handle until it unloads or
 * merges.
 */
#include "engine/assets/AssetCatalog.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/ContentFiles.h"
#include "engine/assets/JsonAssets.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/RunScope.h"
#include "engine/core/Transform.h"

namespace engine {

namespace bj = boost::json;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "Asset catalog: ";

// `from` skips errors that were logged earlier: LoadContentCatalog appends to the same initErrors
// list, so with 3 old errors and 2 new ones it passes 3 and logs just the new two.
void LogProblems(const std::vector<std::string>& errors, size_t from = 0) {
    for (size_t i = from; i < errors.size(); ++i) Debug::LogError(errors[i]);
}

// Matches ".bundle" anywhere in the text, so "maps.bundle" and "maps.bundle/a" both count. Such
// keys are hidden from ContainsKey and PrimaryKeys, but FindEntry and Locations still show them.
bool IsBundleKey(std::string_view address) { return address.find(".bundle") != std::string_view::npos; }

// A static empty list, so that AtlasSpriteNames can return a reference without putting an entry in
// its cache.
const std::vector<std::string>& NoNames() {
    static const std::vector<std::string> none;
    return none;
}

// Sprite names of an atlas entry, read from its description without loading it (primary keys need them).
const std::vector<std::string>& AtlasSpriteNames(const CatalogEntry& entry) {
    // Names are cached by address. Initialize, LoadContentCatalog, ClearResourceLocators and Reset
    // empty the cache, since the same address may describe another atlas afterwards.
    auto& cache = GlobalCatalog().atlasSprites;
    auto it = cache.find(entry.address);
    if (it != cache.end()) return it->second;
    std::vector<std::string> names;
    // The entry's inline data is the starting point and is replaced only when its file both reads
    // and parses. A local file that fails either step therefore falls back to the inline data, and
    // that result is cached.
    bj::value desc = entry.data;
    if (!entry.file.empty()) {
        std::string text, error;
        bj::value parsed;
        const bool read = content::ReadFile(ResolveInternalId(entry), text, error);
        if (read && content::ParseJson(text, parsed, error)) desc = std::move(parsed);
        // A remote atlas is read again once it has been downloaded.
        if (!read && entry.IsRemote()) return NoNames();
    }
    // Parts that are absent or of the wrong JSON kind are skipped without an error, so a malformed
    // description yields fewer names or none.
    if (const bj::object* o = desc.if_object())
        if (const bj::value* sprites = o->if_contains("sprites"))
            if (const bj::array* list = sprites->if_array())
                for (const auto& s : *list)
                    if (const bj::object* so = s.if_object())
                        if (const bj::value* n = so->if_contains("name"); n != nullptr && n->is_string())
                            names.emplace_back(n->get_string().data(), n->get_string().size());
    return cache.emplace(entry.address, std::move(names)).first->second;
}

void OnSceneUnloaded(Scene scene) {
    // The hook is on a SceneManager event and may run when no engine is current; the store is
    // asked for only when there is one.
    if (Engine::CurrentOrNull() != nullptr) CurrentStore().ReleaseScene(scene.handle());
}

// A merged scene's objects live on in the destination, and need what they were built with.
void OnScenesMerged(Scene source, Scene destination) {
    if (Engine::CurrentOrNull() != nullptr)
        CurrentStore().MoveSceneHolds(source.handle(), destination.handle());
}

// Builds a scene of the catalog into the scene being loaded.
bool ProvideScene(std::string_view name, Scene scene) {
    // Returns true only when the scene was fully built and its references handed over. Each false
    // path leaves neither objects in the scene nor references in the store.
    const CatalogEntry* found = GlobalCatalog().assets.Find(name);
    if (found == nullptr || found->type != "scene") return false;
    // Copied because `found` points into the index, and the entry is still needed after Acquire
    // and while the objects are built.
    CatalogEntry entry = *found;
    AssetStore& store = CurrentStore();
    Acquired got = store.Acquire(entry, false);
    // The cast of a null object is null too, so a failed load and an asset that is no SceneAsset
    // share the branch below. Only the second holds a reference, hence the check of `got` before
    // releasing.
    auto* asset = dynamic_cast<SceneAsset*>(got.object);
    if (asset == nullptr) {
        if (got) store.Release(got.record->key);
        return false;
    }
    std::string assetKey = got.record->key;
    AssetLoadContext context(store, entry, false);
    bool ok = false;
    std::vector<GameObject*> roots = BuildSceneObjects(asset->description(), context, ok);
    for (const auto& error : context.errors()) Debug::LogError(asset->file() + ": " + error);
    // Ownership of what the build acquired passes from the context to this list, so from here on
    // each path must either release it or hand it to the scene.
    std::vector<std::string> holds = context.TakeDependencies();
    if (!ok) {
        // The partly built objects go first, because they may still use the assets released after
        // them.
        for (GameObject* root : roots) Object::DestroyImmediate(root);
        store.ReleaseAll(holds);
        store.Release(assetKey);
        return false;
    }
    for (GameObject* root : roots) SceneManager::MoveGameObjectToScene(root, scene);
    // The scene is known by its own name, as a scene file is, and by the file it came from.
    if (detail::SceneData* data = Engine::Current().FindScene(scene.handle())) {
        data->name = asset->name();
        data->path = asset->file();
    }
    // The description asset is held along with the dependencies, so one ReleaseScene at unload
    // gives everything back.
    holds.push_back(assetKey);
    store.HoldForScene(scene.handle(), std::move(holds));
    return true;
}

// The provider's id at SceneManager; 0 means none is registered.
int g_sceneProvider = 0;

// Can be called repeatedly: the provider is guarded by its id and the listeners by asking the
// events themselves. A second listener would make an unload or a merge run its store call twice.
void InstallSceneHooks() {
    if (g_sceneProvider == 0) g_sceneProvider = SceneManager::AddProvider(&ProvideScene);
    Delegate<void(Scene)> listener(&OnSceneUnloaded);
    if (!SceneManager::sceneUnloaded().HasListener(listener))
        SceneManager::sceneUnloaded().AddListener(listener);
    Delegate<void(Scene, Scene)> merged(&OnScenesMerged);
    if (!SceneManager::scenesMerged().HasListener(merged)) SceneManager::scenesMerged().AddListener(merged);
}

void RemoveSceneHooks() {
    if (g_sceneProvider != 0) SceneManager::RemoveProvider(g_sceneProvider);
    g_sceneProvider = 0;
    SceneManager::sceneUnloaded().RemoveListener(Delegate<void(Scene)>(&OnSceneUnloaded));
    SceneManager::scenesMerged().RemoveListener(Delegate<void(Scene, Scene)>(&OnScenesMerged));
}

const RunScope::Entry catalogEntry(
    "AssetCatalog", [] { AssetCatalog::Reset(); },
    [] {
        // Tells whether anything differs from what Reset leaves behind. A new field in
        // CatalogState that Reset clears usually needs a test here as well.
        const CatalogState& state = GlobalCatalog();
        // The 2 has to stay equal to the loadFrames value that Reset stores; otherwise this would
        // report leftover state right after a reset.
        return state.initialized || !state.root.empty() || !state.catalogFiles.empty() ||
               !state.initErrors.empty() || state.loadFrames != 2 || state.internalIdTransform ||
               state.remote || g_sceneProvider != 0;
    });

}  // namespace

// Starts over: earlier entries, errors and file names are dropped before reading, so catalogs
// added through LoadContentCatalog must be added again. Assets already in the store are not
// touched.
bool AssetCatalog::Initialize(const std::string& contentFolder) {
    CatalogState& state = GlobalCatalog();
    state.assets.Clear();
    state.resources.Clear();
    state.atlasSprites.clear();
    state.initErrors.clear();
    state.rootLabel = contentFolder;
    // An empty folder reads from the working directory, while rootLabel stays empty, which is what
    // RuntimePath then returns.
    state.root = contentFolder.empty() ? fs::path(".") : fs::path(contentFolder);
    state.catalogFiles.clear();
    bool ok = ReadCatalogFile(state.root / "catalog.json", state.root, state.rootLabel, state.assets,
                              state.resources, state.initErrors);
    LogProblems(state.initErrors);
    // A failed read also clears an earlier success, unlike LoadContentCatalog, which leaves the
    // flag as it was.
    state.initialized = ok;
    if (ok) state.catalogFiles.push_back((state.root / "catalog.json").generic_string());
    InstallSceneHooks();
    return ok;
}

bool AssetCatalog::IsInitialized() { return GlobalCatalog().initialized; }
const std::string& AssetCatalog::RuntimePath() { return GlobalCatalog().rootLabel; }
const std::vector<std::string>& AssetCatalog::CatalogFiles() { return GlobalCatalog().catalogFiles; }
const std::vector<std::string>& AssetCatalog::InitErrors() { return GlobalCatalog().initErrors; }

// Adds a further catalog to the indexes without clearing them. The file path is used as given, not
// joined to the root, though the root is still passed on to the reader. After a failure the flag
// and the list of files stay unchanged, but the errors are kept.
bool AssetCatalog::LoadContentCatalog(const std::string& catalogFile) {
    CatalogState& state = GlobalCatalog();
    size_t before = state.initErrors.size();
    state.atlasSprites.clear();
    bool ok = ReadCatalogFile(fs::path(catalogFile), state.root, state.rootLabel, state.assets,
                              state.resources, state.initErrors);
    LogProblems(state.initErrors, before);
    if (ok) {
        state.initialized = true;
        state.catalogFiles.push_back(fs::path(catalogFile).generic_string());
    }
    InstallSceneHooks();
    return ok;
}

std::shared_ptr<ContentOperation> AssetCatalog::LoadContentCatalogAsync(const std::string& catalogFile) {
    auto op = std::make_shared<ContentOperation>();
    // The catalog is read here, within the call, so its entries can be looked up before the
    // operation reports completion; only the completion goes through FinishNextFrame.
    bool ok = LoadContentCatalog(catalogFile);
    FinishNextFrame(op, ok, ok ? std::string() : "the catalog " + catalogFile + " could not be read");
    return op;
}

// Returns an empty string when the offered catalog may replace the shipped one, else a reason
// worded to follow a subject ("it does not parse: ..."). Both catalogs are read into local
// indexes, so the live one does not change.
std::string AssetCatalog::CheckReplacement(const std::string& catalogText, const std::string& label) {
    const CatalogState& state = GlobalCatalog();
    bj::value document;
    std::string error;
    if (!content::ParseJson(catalogText, document, error)) return "it does not parse: " + error;
    if (!document.is_object()) return "it is not a JSON object";
    if (std::string path = FirstUncontainedPath(document); !path.empty())
        return "a path leaves the content folder: " + path;
    // The readers' own complaints about single entries are logged when the catalog is applied.
    std::vector<std::string> ignored;
    CatalogIndex assets, resources, shippedAssets, shippedResources;
    ReadCatalogDocument(document, label, state.root, state.rootLabel, assets, resources, ignored);
    // When the shipped catalog cannot be read there is nothing to compare with, and the offered
    // one is accepted on the checks made so far.
    if (!ReadCatalogFile(state.root / "catalog.json", state.root, state.rootLabel, shippedAssets,
                         shippedResources, ignored))
        return {};
    std::vector<std::string> missing;
    // Compares in one direction: each shipped address must be offered with the same type.
    // Additional entries in the offered catalog are accepted, and differing files or labels are
    // not looked at.
    auto compare = [&missing](const CatalogIndex& shipped, const CatalogIndex& offered) {
        for (const CatalogEntry& entry : shipped.entries()) {
            const CatalogEntry* found = offered.Find(entry.address);
            if (found == nullptr)
                missing.push_back("\"" + entry.address + "\"");
            else if (found->type != entry.type)
                missing.push_back("\"" + entry.address + "\" (" + entry.type + ", listed as " + found->type +
                                  ")");
        }
    };
    compare(shippedAssets, assets);
    compare(shippedResources, resources);
    if (missing.empty()) return {};
    // Limits the names in the message, not the count: with 7 entries missing it says 7, names the
    // first five and ends with ", ...".
    constexpr size_t kNamed = 5;
    std::string named;
    for (size_t i = 0; i < std::min(missing.size(), kNamed); ++i) named += (i == 0 ? "" : ", ") + missing[i];
    if (missing.size() > kNamed) named += ", ...";
    return "it is incomplete: " + std::to_string(missing.size()) + " of the " +
           std::to_string(shippedAssets.size() + shippedResources.size()) +
           " entries of the shipped catalog are missing or of another type (" + named + ")";
}

// Forgets what can be looked up, but keeps the root, the initialized flag, the errors, the scene
// hooks and whatever the store has loaded.
void AssetCatalog::ClearResourceLocators() {
    GlobalCatalog().catalogFiles.clear();
    GlobalCatalog().assets.Clear();
    GlobalCatalog().resources.Clear();
    GlobalCatalog().atlasSprites.clear();
}

// Returns the global state to its starting values and unhooks from SceneManager. It does not
// release anything in the store, so loaded assets remain there with their counts.
void AssetCatalog::Reset() {
    CatalogState& state = GlobalCatalog();
    state.assets.Clear();
    state.resources.Clear();
    state.atlasSprites.clear();
    state.initErrors.clear();
    state.catalogFiles.clear();
    state.initialized = false;
    state.root.clear();
    state.rootLabel.clear();
    state.loadFrames = 2;
    state.internalIdTransform = nullptr;
    state.remote.reset();
    RemoveSceneHooks();
}

// Knows addresses and atlas sprites but not labels. For "ui[ok]" the entry "ui" must be an atlas
// whose description lists a sprite "ok", which may read the atlas file on first use.
bool AssetCatalog::ContainsKey(std::string_view key) {
    if (IsBundleKey(key)) return false;
    std::string_view base, part;
    if (SplitSubAsset(key, base, part)) {
        const CatalogEntry* atlas = GlobalCatalog().assets.Find(base);
        if (atlas == nullptr || atlas->type != "atlas") return false;
        const auto& names = AtlasSpriteNames(*atlas);
        return std::find(names.begin(), names.end(), part) != names.end();
    }
    return GlobalCatalog().assets.Find(key) != nullptr;
}

// An atlas "ui" with the sprites "ok" and "no" gives "ui", "ui[ok]" and "ui[no]", in catalog
// order.
std::vector<std::string> AssetCatalog::PrimaryKeys() {
    std::vector<std::string> keys;
    for (const auto& e : GlobalCatalog().assets.entries()) {
        if (IsBundleKey(e.address)) continue;
        keys.push_back(e.address);
        if (e.type == "atlas")
            for (const auto& sprite : AtlasSpriteNames(e)) keys.push_back(e.address + "[" + sprite + "]");
    }
    return keys;
}

// One location per catalog entry, bundle keys included; unlike PrimaryKeys it does not list the
// sprites of an atlas.
std::vector<ResourceLocation> AssetCatalog::Locations() {
    std::vector<ResourceLocation> out;
    for (const auto& e : GlobalCatalog().assets.entries())
        out.push_back(ResourceLocation{e.address, ResolveInternalId(e), e.type, e.labels});
    return out;
}

// Labels come in the order they are first met, without duplicates.
std::vector<std::string> AssetCatalog::Labels() {
    std::vector<std::string> labels;
    for (const auto& e : GlobalCatalog().assets.entries())
        for (const auto& l : e.labels)
            if (std::find(labels.begin(), labels.end(), l) == labels.end()) labels.push_back(l);
    return labels;
}

// Null when the address is unknown. The pointer comes from the index, so do not keep it over a
// call that reads or clears catalogs.
const CatalogEntry* AssetCatalog::FindEntry(std::string_view address) {
    return GlobalCatalog().assets.Find(address);
}

std::vector<const CatalogEntry*> AssetCatalog::EntriesOf(std::string_view key) {
    const CatalogIndex& assets = GlobalCatalog().assets;
    std::vector<const CatalogEntry*> out = assets.Matching(key);
    std::string_view base, part;
    // A sprite key such as "ui[ok]" matches no entry itself, so the entry it belongs to is
    // returned. Whether the sprite exists is not checked here; ContainsKey does that.
    if (out.empty() && SplitSubAsset(key, base, part))
        if (const CatalogEntry* atlas = assets.Find(base)) out.push_back(atlas);
    return out;
}

std::string AssetCatalog::Describe() {
    const CatalogState& state = GlobalCatalog();
    // The map sorts types by name, so the text does not depend on catalog order. One atlas and two
    // scenes read "3 assets (atlas 1, scene 2)".
    std::map<std::string, int32_t> types;
    for (const auto& e : state.assets.entries()) ++types[e.type];
    std::string out = "asset catalog " + (state.rootLabel.empty() ? std::string(".") : state.rootLabel) +
                      ": " + std::to_string(state.assets.size()) + " assets";
    if (!types.empty()) {
        out += " (";
        bool first = true;
        for (const auto& [type, count] : types) {
            out += (first ? "" : ", ") + type + " " + std::to_string(count);
            first = false;
        }
        out += ")";
    }
    std::vector<std::string> labels = Labels();
    out += "; labels:";
    if (labels.empty()) out += " none";
    for (size_t i = 0; i < labels.size(); ++i)
        out +=
            (i == 0 ? " " : ", ") + labels[i] + " " + std::to_string(state.assets.Matching(labels[i]).size());
    out += "; built-in resources: " + std::to_string(state.resources.size());
    if (!state.initErrors.empty()) out += "; problems: " + std::to_string(state.initErrors.size());
    return out;
}

// Loads each entry of both indexes, builds the scenes as a trial, and releases what it took.
// Returns the failing addresses; one that fails in both indexes is listed twice.
std::vector<std::string> AssetCatalog::CheckContent() {
    const CatalogState& state = GlobalCatalog();
    AssetStore& store = CurrentStore();
    std::vector<std::string> failures;
    auto check = [&](const CatalogEntry& entry, bool builtin) {
        CatalogEntry copy = entry;
        Acquired got = store.Acquire(copy, builtin);
        if (!got) {
            failures.push_back(entry.address);
            return;
        }
        if (auto* scene = dynamic_cast<SceneAsset*>(got.object)) {
            AssetLoadContext context(store, copy, builtin);
            bool ok = false;
            // Declared outside the try block: if building throws, the assignment never happens,
            // the list stays empty and `ok` stays false, so the entry counts as failed and the
            // cleanup below still runs.
            std::vector<GameObject*> roots;
            try {
                roots = BuildSceneObjects(scene->description(), context, ok);
            } catch (const std::exception& ex) {
                context.Error(std::string("building failed: ") + ex.what());
            }
            for (const auto& error : context.errors()) Debug::LogError(scene->file() + ": " + error);
            if (!ok || !context.ok()) failures.push_back(entry.address);
            // Same order as in ProvideScene: objects first, then the dependencies they use, and
            // the scene asset itself last.
            for (GameObject* root : roots) Object::DestroyImmediate(root);
            store.ReleaseAll(context.TakeDependencies());
        }
        store.Release(got.record->key);
    };
    for (const auto& e : state.assets.entries()) check(e, false);
    for (const auto& e : state.resources.entries()) check(e, true);
    return failures;
}

Object* AssetCatalog::LoadAsset(std::string_view address) { return LoadChecked(address, nullptr, {}); }

// On success the reference taken here stays with the caller, who gives it back through
// UnloadAsset. An empty acceptor takes any type, and typeName serves only the error text.
Object* AssetCatalog::LoadChecked(std::string_view address, const Acceptor& accept,
                                  const std::string& typeName) {
    AssetStore& store = CurrentStore();
    std::string missing;
    Acquired got = store.AcquireAddress(address, false, &missing);
    if (!got) {
        Debug::LogError(std::string(kPrefix) + missing);
        return nullptr;
    }
    // The acceptor returns the object to hand out, or null to refuse it.
    Object* answer = accept ? accept(got.object) : got.object;
    if (answer == nullptr) {
        Debug::LogError(std::string(kPrefix) + "the asset at \"" + std::string(address) + "\" is a " +
                        std::string(got.object->GetTypeName()) + ", not a " + typeName);
        // Released only after the message is built, because that still asks the object for its
        // type name.
        store.Release(got.record->key);
    }
    return answer;
}

// Loads within the call, so the returned operation is already complete. The loaded objects are
// also appended to `found`, and their references belong to the handle.
AssetHandle AssetCatalog::LoadMany(std::string_view key, const Acceptor& accept,
                                   std::vector<Object*>& found) {
    AssetStore& store = CurrentStore();
    auto op = std::make_shared<AssetOperation>();
    op->key_ = std::string(key);
    op->store_ = store.weak_from_this();
    std::vector<const CatalogEntry*> entries = GlobalCatalog().assets.Matching(key);
    std::string_view base, part;
    // A sprite key matches no entry, so it is acquired directly. A sprite the acceptor refuses
    // gives a success with no assets, while one that cannot be acquired falls through to the "no
    // asset" error below.
    if (entries.empty() && SplitSubAsset(key, base, part)) {
        std::string missing;
        if (Acquired got = store.AcquireAddress(key, false, &missing)) {
            if (Object* a = accept ? accept(got.object) : got.object) {
                op->assets_.push_back(a);
                op->held_.push_back(got.record->key);
                found.push_back(a);
            } else {
                store.Release(got.record->key);
            }
            op->status_ = AsyncOperationStatus::Succeeded;
            op->Complete();
            return op;
        }
    }
    if (entries.empty()) {
        op->error_ = "no asset has the address or label \"" + std::string(key) + "\"";
        Debug::LogError(std::string(kPrefix) + op->error_);
        op->status_ = AsyncOperationStatus::Failed;
        op->Complete();
        return op;
    }
    std::vector<std::string> failed;
    for (const CatalogEntry* e : entries) {
        CatalogEntry copy = *e;
        Acquired got = store.Acquire(copy, false);
        if (!got) {
            // One failure does not stop the rest. The operation ends as Failed but keeps the
            // assets that did load, so its handle still has to be released.
            failed.push_back(copy.address);
            continue;
        }
        Object* a = accept ? accept(got.object) : got.object;
        // Another type is no error here: a label may cover several kinds of asset, and those the
        // acceptor refuses are left out.
        if (a == nullptr) {
            store.Release(got.record->key);
            continue;
        }
        op->assets_.push_back(a);
        op->held_.push_back(got.record->key);
        found.push_back(a);
    }
    if (failed.empty()) {
        op->status_ = AsyncOperationStatus::Succeeded;
    } else {
        op->status_ = AsyncOperationStatus::Failed;
        op->error_ = "assets under \"" + std::string(key) + "\" could not be loaded:";
        for (const auto& a : failed) op->error_ += " \"" + a + "\"";
        Debug::LogError(std::string(kPrefix) + op->error_);
    }
    op->Complete();
    return op;
}

// Turns an operation that may have succeeded into a failed one. An earlier error is kept in front,
// as "first; second", and the references stay held until the handle is released.
void AssetCatalog::Duplicate(const AssetHandle& handle, const std::string& name) {
    std::string error = "two assets under \"" + handle->key_ + "\" are named \"" + name + "\"";
    Debug::LogError(std::string(kPrefix) + error);
    handle->status_ = AsyncOperationStatus::Failed;
    handle->error_ = handle->error_.empty() ? error : handle->error_ + "; " + error;
}

// Drops the keys without releasing them, so the references live on in the store and must be
// returned another way, such as UnloadAsset. A later Release of the handle merely warns.
void AssetCatalog::Detach(const AssetHandle& handle) {
    handle->held_.clear();
    handle->released_ = true;
}

AssetHandle AssetCatalog::LoadAssetAsync(std::string_view address) {
    return StartAsync(address, false, nullptr, {});
}

// Returns a handle at once and leaves the load to a callback that the engine runs while the load
// is pending. `many` selects the address-or-label load of LoadMany instead of a single address.
AssetHandle AssetCatalog::StartAsync(std::string_view key, bool many, Acceptor accept, std::string typeName) {
    AssetStore& store = CurrentStore();
    auto op = std::make_shared<AssetOperation>();
    op->key_ = std::string(key);
    op->store_ = store.weak_from_this();

    // The actual load, on the frame the operation finishes.
    auto finish = [op, many, accept, typeName]() {
        // Release was called while the load was pending. Nothing is acquired in that case, since
        // the handle would never give it back.
        if (op->released_) {
            op->status_ = AsyncOperationStatus::Failed;
            op->error_ = "released before it finished";
            op->Complete();
            return;
        }
        if (many) {
            std::vector<Object*> found;
            // LoadMany completes an operation of its own, so its results are moved into the one
            // the caller already has. Moving held_ also moves the duty to release.
            AssetHandle result = LoadMany(op->key_, accept, found);
            op->assets_ = std::move(result->assets_);
            op->held_ = std::move(result->held_);
            op->status_ = result->status_;
            op->error_ = std::move(result->error_);
        } else {
            AssetStore& current = CurrentStore();
            std::string missing;
            Acquired got = current.AcquireAddress(op->key_, false, &missing);
            // Null for two different reasons, a failed load or a refused type; the branches below
            // tell them apart, and only the refused object has a reference to return.
            Object* answer = got ? (accept ? accept(got.object) : got.object) : nullptr;
            if (!got) {
                op->error_ = missing;
            } else if (answer == nullptr) {
                op->error_ = "the asset at \"" + op->key_ + "\" is a " +
                             std::string(got.object->GetTypeName()) + ", not a " + typeName;
                current.Release(got.record->key);
            }
            if (answer != nullptr) {
                op->assets_.push_back(answer);
                op->held_.push_back(got.record->key);
                op->status_ = AsyncOperationStatus::Succeeded;
            } else {
                Debug::LogError(std::string(kPrefix) + op->error_);
                op->status_ = AsyncOperationStatus::Failed;
            }
        }
        op->Complete();
    };

    Engine* engine = Engine::CurrentOrNull();
    // Without an engine there are no frames to wait for, so the load runs now and the handle is
    // complete on return.
    if (engine == nullptr) {
        finish();
        return op;
    }
    // Fixed when the load starts; a later SetLoadFrames affects new loads only.
    int32_t frames = std::max<int32_t>(1, GlobalCatalog().loadFrames);
    // Shared through a pointer because the values a lambda captures by copy are const inside it,
    // and the count must survive from one call to the next.
    auto counter = std::make_shared<int32_t>(0);
    engine->AddPendingLoad([op, counter, frames, many, finish]() {
        ++*counter;
        // An unknown key ends at once: waiting would only delay the same answer.
        bool known = many ? !GlobalCatalog().assets.Matching(op->key_).empty() || ContainsKey(op->key_)
                          : ContainsKey(op->key_) || GlobalCatalog().assets.Find(op->key_) != nullptr;
        // With frames = 2 the first call counts to 1, reports progress 0.5 and returns false to
        // stay pending; the second counts to 2, loads and returns true. A released handle also
        // ends at the next call.
        if (*counter < frames && known && !op->released_) {
            op->SetProgress(static_cast<float>(*counter) / static_cast<float>(frames));
            return false;
        }
        finish();
        return true;
    });
    return op;
}

// Gives back the references of a handle once; a null handle is ignored and a second release just
// warns. Releasing a pending load marks it, and its callback then ends it as Failed.
void AssetCatalog::Release(const AssetHandle& handle) {
    if (!handle) return;
    if (handle->released_) {
        Debug::LogWarning(std::string(kPrefix) + "the load of \"" + handle->key_ + "\" was already released");
        return;
    }
    handle->released_ = true;
    // The handle refers to its store weakly: if the store is already gone, there is nothing left
    // to give back.
    if (auto store = handle->store_.lock()) store->ReleaseAll(handle->held_);
    handle->held_.clear();
    handle->assets_.clear();
}

// Gives back one reference, the counterpart of LoadAsset. Built-in resources are refused because
// they are not loaded through the catalog's assets.
bool AssetCatalog::UnloadAsset(const Object* asset) {
    AssetStore& store = CurrentStore();
    AssetRecord* record = store.FindByObject(asset);
    if (record == nullptr || record->builtin) {
        Debug::LogWarning(std::string(kPrefix) +
                          (asset != nullptr ? "\"" + asset->name() + "\"" : std::string("null")) +
                          " is not an asset the catalog holds");
        return false;
    }
    // A record can still be found with a count of zero, so releasing again would push it below.
    if (record->refs <= 0) {
        Debug::LogWarning(std::string(kPrefix) + "\"" + record->entry.address +
                          "\" is released more often than loaded");
        return false;
    }
    store.Release(record->key);
    return true;
}

int32_t AssetCatalog::ReferenceCount(std::string_view address) {
    // Catalog assets are recorded under "a:" plus the address, so "ui/logo" is looked up as
    // "a:ui/logo". Labels find nothing here, and an asset with no current record counts as 0.
    AssetRecord* record = CurrentStore().FindCurrent("a:" + std::string(address));
    return record != nullptr ? record->refs : 0;
}

bool AssetCatalog::IsLoaded(std::string_view address) {
    AssetRecord* record = CurrentStore().FindCurrent("a:" + std::string(address));
    // A record alone is not enough, as its object may be gone.
    return record != nullptr && record->Get() != nullptr;
}

std::shared_ptr<SceneLoadOperation> AssetCatalog::LoadSceneAsync(std::string_view address, LoadSceneMode mode,
                                                                 bool activateOnLoad, int32_t priority) {
    // A wrong address or type is logged but does not stop the call: the request still goes to
    // SceneManager, and the caller gets an operation to watch.
    const CatalogEntry* entry = GlobalCatalog().assets.Find(address);
    if (entry == nullptr)
        Debug::LogError(std::string(kPrefix) + "no scene has the address \"" + std::string(address) + "\"");
    else if (entry->type != "scene")
        Debug::LogError(std::string(kPrefix) + "the asset at \"" + std::string(address) + "\" is a " +
                        entry->type + ", not a scene");
    // Must come before the load, since SceneManager reaches catalog scenes through ProvideScene;
    // Reset may have removed it.
    InstallSceneHooks();
    auto op = SceneManager::LoadSceneAsync(std::string(address), mode);
    op->SetAllowSceneActivation(activateOnLoad);
    op->SetPriority(priority);
    return op;
}

std::shared_ptr<AsyncOperation> AssetCatalog::UnloadSceneAsync(Scene scene) {
    return SceneManager::UnloadSceneAsync(scene);
}

std::shared_ptr<AsyncOperation> AssetCatalog::UnloadUnusedAssets() { return Resources::UnloadUnusedAssets(); }

// Values below 1 become 1, so SetLoadFrames(0) still finishes on the first callback rather than
// within the call.
void AssetCatalog::SetLoadFrames(int32_t frames) { GlobalCatalog().loadFrames = frames < 1 ? 1 : frames; }

void AssetCatalog::SetRemoteContent(std::shared_ptr<IRemoteContent> remote) {
    GlobalCatalog().remote = std::move(remote);
}

// Creates a LocalContent on first use, and again after Reset or after null was set. The reference
// lasts until the content is replaced or reset.
IRemoteContent& AssetCatalog::RemoteContent() {
    CatalogState& state = GlobalCatalog();
    if (!state.remote) state.remote = std::make_shared<LocalContent>();
    return *state.remote;
}

void AssetCatalog::SetInternalIdTransform(std::function<std::string(const ResourceLocation&)> transform) {
    GlobalCatalog().internalIdTransform = std::move(transform);
}

}  // namespace engine
