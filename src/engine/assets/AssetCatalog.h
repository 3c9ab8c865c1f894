#pragma once

// The asset catalog: addresses and labels over the content folder.
//
// Initialize(folder) reads <folder>/catalog.json (format in CatalogIndex.h). Loads are by address, or by
// address or label for the many-asset forms. Every successful load holds one reference to its asset:
// UnloadAsset(asset) gives one back, Release(handle) gives back what a handle holds, and an asset goes
// (with what it holds: a material's textures, a template's assets) when nobody holds it any more. Raw
// pointers are valid while held; keep a Ptr<T> to notice the asset going.
//
// Asset types: text and bytes (TextAsset), texture (Texture2D), sprite, atlas (SpriteAtlas; its sprites
// are addressed "Atlases/Icons[coin]"), audio (AudioClip), material, data (a registered ScriptableObject,
// a RecordAsset<R>, or a JsonAsset), template (a GameObject kept out of every scene, see TemplateBuilder.h;
// copy it with engine::Instantiate), scene (a SceneAsset; load scenes through LoadSceneAsync or
// SceneManager::LoadSceneAsync(address, mode)), shadervariants (a ShaderVariantCollection from
// {"variants": [names]}), and types registered with AssetLoaders.
//
// Templates and scene objects live in the current engine, so loaded assets belong to it: a new engine
// starts with nothing loaded. The catalog's entries are process-wide.
//
// Errors: an unknown address or an asset of the wrong type answers none and logs one error line. Content
// problems are logged naming the file and what is wrong ("content/templates/turret.json:
// components[0].fields.m_Damage: expected an integer, got a string"). Metadata and data assets with a
// problem answer none; templates and scenes are built around their problems (a bad field keeps its
// default, an unknown component type is left out) so that one mistake does not take a whole screen away.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetOperation.h"
#include "engine/assets/RemoteContent.h"
#include "engine/assets/ResourceLocation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

struct CatalogEntry;

class AssetCatalog {
public:
    // Reads the catalog of a content folder, replacing what was known; also registers the catalog's scene
    // provider. False (after error lines) when the catalog file cannot be read: the catalog is then empty.
    // Entry problems are logged and leave out only the entries concerned.
    static bool Initialize(const std::string& contentFolder = "content");
    static bool IsInitialized();
    // The content folder as given to Initialize.
    static const std::string& RuntimePath();
    // The catalog files whose entries the catalog holds, in the order they were read (cleared with the
    // entries).
    static const std::vector<std::string>& CatalogFiles();
    // Problems found by the last Initialize / LoadContentCatalog (also logged).
    static const std::vector<std::string>& InitErrors();
    // Adds the entries of another catalog file (paths in it are relative to the content folder). False
    // when it cannot be read.
    static bool LoadContentCatalog(const std::string& catalogFile);
    // The same, finished on the next frame (Succeeded or Failed), for start-up routines.
    static std::shared_ptr<ContentOperation> LoadContentCatalogAsync(const std::string& catalogFile);
    // Why a catalog text from a content server cannot stand in for the catalog, empty when it can; asked
    // before anything of it is kept or applied. It must parse as a catalog, every file and folder it names
    // must be a relative path that stays inside its folder (FirstUncontainedPath), and it must be
    // complete: every address of the shipped catalog (<content folder>/catalog.json), built-in resources
    // included, is listed again as the same type, since the game loads them by address. `label` names the
    // text in the reader's lines.
    static std::string CheckReplacement(const std::string& catalogText, const std::string& label);
    // Forgets every entry (loaded assets stay loaded until released).
    static void ClearResourceLocators();
    // Forgets everything, for tests: entries, the remote seam, the internal-id transform.
    static void Reset();

    // Primary keys: every address, and every sprite of an atlas as "atlas[sprite]"; addresses containing
    // ".bundle" are not keys.
    static bool ContainsKey(std::string_view key);
    static std::vector<std::string> PrimaryKeys();
    static std::vector<ResourceLocation> Locations();
    static std::vector<std::string> Labels();
    static const CatalogEntry* FindEntry(std::string_view address);
    // The entries a key stands for: the entry of an address (of the atlas, for "atlas[sprite]"), or every
    // entry of a label, in catalog order. Valid until the entries change.
    static std::vector<const CatalogEntry*> EntriesOf(std::string_view key);
    // "asset catalog content/: 7 assets (atlas 1, audio 1, ...); labels: Sample 3; built-in resources: 1"
    static std::string Describe();
    // Loads every asset (and builds every scene as free objects) once and lets it go again, so that
    // content problems show up at start. Answers the addresses of the assets that failed, in catalog order
    // (each failure has its error lines).
    static std::vector<std::string> CheckContent();

    // Blocking loads. The asset is held until UnloadAsset. nullptr (and an error line) when the address is
    // unknown or the asset is not a T. For a component type T, a template answers its root's component.
    static Object* LoadAsset(std::string_view address);
    template <class T>
    static T* LoadAsset(std::string_view address) {
        return static_cast<T*>(LoadChecked(address, Accept<T>(), TypeName<T>()));
    }
    // Every asset of an address or label that is a T, appended in catalog order; each is held. Answers how
    // many were added.
    template <class T>
    static int32_t LoadAssets(std::string_view key, std::vector<T*>& list) {
        std::vector<Object*> found;
        AssetHandle handle = LoadMany(key, Accept<T>(), found);
        for (Object* o : found) list.push_back(static_cast<T*>(o));
        // The list form keeps its references (UnloadAsset gives them back one by one).
        Detach(handle);
        return static_cast<int32_t>(found.size());
    }
    // The same into a name -> asset map (std::map, std::unordered_map, OrderedMap). A second asset of a
    // name already in the map is an error: the handle ends Failed with a message naming it (also logged),
    // the map keeps the first. Release(handle) gives back every asset of the load.
    template <class T, class Map>
    requires requires(Map& m, T* t) { m.try_emplace(std::string(), t); }
    static AssetHandle LoadAssets(std::string_view key, Map& map) {
        std::vector<Object*> found;
        AssetHandle handle = LoadMany(key, Accept<T>(), found);
        for (Object* o : found) {
            auto [it, added] = map.try_emplace(o->name(), static_cast<T*>(o));
            (void)it;
            if (!added) Duplicate(handle, o->name());
        }
        return handle;
    }

    // Asynchronous loads: the handle finishes over frames (SetLoadFrames) with a rising progress.
    static AssetHandle LoadAssetAsync(std::string_view address);
    template <class T>
    static AssetHandle LoadAssetAsync(std::string_view address) {
        return StartAsync(address, false, Accept<T>(), TypeName<T>());
    }
    template <class T>
    static AssetHandle LoadAssetsAsync(std::string_view key) {
        return StartAsync(key, true, Accept<T>(), TypeName<T>());
    }

    // Gives back what a handle holds (once; a second release is only a warning).
    static void Release(const AssetHandle& handle);
    // Gives back one reference to an asset from a load of the catalog. False (with a warning) for an object
    // the catalog does not hold.
    static bool UnloadAsset(const Object* asset);
    // How many references the asset at an address has (0 when not loaded).
    static int32_t ReferenceCount(std::string_view address);
    static bool IsLoaded(std::string_view address);

    // Scene loads by address (the scene provider builds the description's objects). Frames as the scene
    // manager's; a key that is not a scene ends the operation as failed.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view address,
                                                              LoadSceneMode mode = LoadSceneMode::Single,
                                                              bool activateOnLoad = true,
                                                              int32_t priority = 100);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);

    // Built-in resources nobody else holds go (see Resources::UnloadUnusedAssets).
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

    // Frames an asynchronous load takes (default 2).
    static void SetLoadFrames(int32_t frames);

    // The remote half: LocalContent unless start-up installs a content server client (HttpRemoteContent).
    static void SetRemoteContent(std::shared_ptr<IRemoteContent> remote);
    static IRemoteContent& RemoteContent();
    // Called for every location the catalog resolves; answers the internal id (file) to load from.
    static void SetInternalIdTransform(std::function<std::string(const ResourceLocation&)> transform);

private:
    using Acceptor = std::function<Object*(Object*)>;

    template <class T>
    static Acceptor Accept() {
        static_assert(std::is_base_of_v<Object, T>, "assets are engine objects");
        return [](Object* o) -> Object* {
            if (auto* t = dynamic_cast<T*>(o)) return t;
            if constexpr (std::is_base_of_v<Component, T>) {
                if (auto* go = dynamic_cast<GameObject*>(o)) return go->GetComponent<T>();
            }
            return nullptr;
        };
    }
    template <class T>
    static std::string TypeName() {
        if constexpr (requires { T::StaticTypeName(); })
            return std::string(T::StaticTypeName());
        else
            return "asset of the requested type";
    }

    static Object* LoadChecked(std::string_view address, const Acceptor& accept, const std::string& typeName);
    static AssetHandle LoadMany(std::string_view key, const Acceptor& accept, std::vector<Object*>& found);
    static AssetHandle StartAsync(std::string_view key, bool many, Acceptor accept, std::string typeName);
    static void Duplicate(const AssetHandle& handle, const std::string& name);
    static void Detach(const AssetHandle& handle);
};

}  // namespace engine
