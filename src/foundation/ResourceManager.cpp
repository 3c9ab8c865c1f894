/*
 * Forwards asset, sprite and scene requests to one installed asset layer and decides what a caller
 * gets when there is none. A process-wide slot holds the layer: SetAssetLayer fills it, and
 * Layer() reads it for each request and logs an error if it is empty. Without a layer, asset and
 * sprite loads give null and key checks give false, while scene calls still return a finished
 * handle. The layer therefore has to be installed before the first load.
 */
#include "foundation/ResourceManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/core/RunScope.h"

namespace Veltrane {

namespace {
// A function-local static is built on first use, so the slot already exists when layerEntry binds
// to it during static initialization.
std::shared_ptr<IAssetLayer>& LayerSlot() {
    static std::shared_ptr<IAssetLayer> layer;
    return layer;
}
// The asset layer is installed for a run (the game's boot, a test's fixture).
const engine::RunScope::Entry layerEntry =
    engine::RunScope::Value("ResourceManager::AssetLayer", LayerSlot());
}  // namespace

namespace {
// The result is a handle rather than null, so a load that could not start is read like one that
// failed later.
std::shared_ptr<engine::SceneLoadOperation> FailedSceneLoad(std::string_view key, std::string error) {
    engine::Debug::LogError("ResourceManager: the scene \"" + std::string(key) +
                            "\" cannot be loaded: " + error);
    auto op = std::make_shared<engine::SceneLoadOperation>();
    // The failure fields are filled before Complete(), so whoever sees the operation done also
    // sees why it failed.
    op->failed = true;
    op->error = std::move(error);
    op->Complete();
    return op;
}

std::shared_ptr<engine::AsyncOperation> DoneOperation() {
    auto op = std::make_shared<engine::AsyncOperation>();
    op->Complete();
    return op;
}
}  // namespace

std::shared_ptr<engine::SceneLoadOperation> IAssetLayer::LoadSceneAsync(std::string_view key,
                                                                        engine::LoadSceneMode, bool,
                                                                        int32_t) {
    return FailedSceneLoad(key, "the asset layer has no scenes");
}

// With no scenes there is nothing to wait for, so the handle comes back already complete.
std::shared_ptr<engine::AsyncOperation> IAssetLayer::UnloadSceneAsync(engine::Scene) {
    return DoneOperation();
}

// Drops the slot's share of the previous layer; passing null leaves none installed.
void ResourceManager::SetAssetLayer(std::shared_ptr<IAssetLayer> layer) { LayerSlot() = std::move(layer); }

// Unlike Layer(), this logs nothing when the slot is empty. Ownership stays with the slot, so
// don't keep the raw pointer across a SetAssetLayer call.
IAssetLayer* ResourceManager::AssetLayer() { return LayerSlot().get(); }

IAssetLayer* ResourceManager::Layer() {
    IAssetLayer* layer = LayerSlot().get();
    if (layer == nullptr) engine::Debug::LogError("ResourceManager: no asset layer is installed");
    return layer;
}

engine::Object* ResourceManager::Load(std::string_view path, const IAssetLayer::Acceptor& accept,
                                      std::string_view typeName) {
    IAssetLayer* layer = Layer();
    return layer != nullptr ? layer->LoadAsset(path, accept, typeName) : nullptr;
}

// The empty acceptor asks for whatever lies at the path, with no type check.
engine::Object* ResourceManager::LoadAsset(std::string_view path) { return Load(path, nullptr, {}); }

void ResourceManager::Unload(const engine::Object* asset) {
    // Null returns before Layer() is asked, so giving back nothing logs no error even without a
    // layer.
    if (asset == nullptr) return;
    if (IAssetLayer* layer = Layer()) layer->UnloadAsset(asset);
}

std::shared_ptr<engine::SceneLoadOperation> ResourceManager::LoadSceneAsync(std::string_view key,
                                                                            engine::LoadSceneMode loadMode,
                                                                            bool activateOnLoad,
                                                                            int32_t priority) {
    IAssetLayer* layer = Layer();
    // This case logs two lines: one from Layer() and one naming the scene.
    if (layer == nullptr) return FailedSceneLoad(key, "no asset layer is installed");
    return layer->LoadSceneAsync(key, loadMode, activateOnLoad, priority);
}

std::shared_ptr<engine::AsyncOperation> ResourceManager::UnloadSceneAsync(engine::Scene scene) {
    IAssetLayer* layer = Layer();
    if (layer == nullptr) return DoneOperation();
    return layer->UnloadSceneAsync(scene);
}

engine::Transform* ResourceManager::GetUIPrefabInstance(std::string_view path) {
    engine::GameObject* prefab = LoadAsset<engine::GameObject>(path);
    if (prefab == nullptr) return nullptr;
    engine::GameObject* instance = engine::Instantiate(prefab);
    return instance != nullptr ? instance->transform() : nullptr;
}

// Splits at the last slash because an atlas path may hold slashes itself: "ui/icons/coin" gives
// "ui/icons" and "coin". fullPath must not view either output string, since atlasPath is
// overwritten before the sprite name is read.
void ResourceManager::SplitAtlasedSpritePath(std::string_view fullPath, std::string& atlasPath,
                                             std::string& spriteName) {
    const size_t slash = fullPath.rfind('/');
    if (slash == std::string_view::npos) {
        // Callers always pass "atlas/sprite"; a bare name has no atlas, which the layer answers with none.
        atlasPath.clear();
        spriteName = std::string(fullPath);
        return;
    }
    atlasPath = std::string(fullPath.substr(0, slash));
    spriteName = std::string(fullPath.substr(slash + 1));
}

engine::Sprite* ResourceManager::LoadAtlasedSprite(std::string_view atlasPath, std::string_view spriteName) {
    IAssetLayer* layer = Layer();
    return layer != nullptr ? layer->LoadSpriteFromAtlas(atlasPath, spriteName) : nullptr;
}

engine::Sprite* ResourceManager::LoadAtlasedSprite(std::string_view fullPath) {
    std::string atlas, sprite;
    SplitAtlasedSpritePath(fullPath, atlas, sprite);
    return LoadAtlasedSprite(atlas, sprite);
}

bool ResourceManager::ContainsAtlasedSprite(std::string_view atlasPath, std::string_view spriteName) {
    IAssetLayer* layer = Layer();
    if (layer == nullptr) return false;
    std::string key;
    // The two extra characters are the brackets: "ui/icons" and "coin" make "ui/icons[coin]", 8 +
    // 4 + 2 = 14 characters.
    key.reserve(atlasPath.size() + spriteName.size() + 2);
    key.append(atlasPath).append("[").append(spriteName).append("]");
    return layer->ContainsKey(key);
}

bool ResourceManager::ContainsAtlasedSprite(std::string_view fullPath) {
    std::string atlas, sprite;
    // A name without a slash leaves the atlas empty, so "coin" is looked up as "[coin]".
    SplitAtlasedSpritePath(fullPath, atlas, sprite);
    return ContainsAtlasedSprite(atlas, sprite);
}

}  // namespace Veltrane
