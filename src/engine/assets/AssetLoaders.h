#pragma once

#include <boost/json/value.hpp>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/CatalogIndex.h"
#include "engine/assets/FieldReader.h"

namespace engine {

class AssetStore;

// What loading one asset (or building one scene) works with: the entry, its file, the dependencies it
// takes and the problems it finds. Loaders of registered types get one.
//
// Dependencies: every asset named through LoadAsset is held (one reference) until the asset being loaded
// is released, so a material's textures or a template's clips stay as long as the material or template.
class AssetLoadContext : public FieldReader {
public:
    AssetLoadContext(AssetStore& store, const CatalogEntry& entry, bool builtin);

    const CatalogEntry& entry() const { return entry_; }
    // The file to read (after the catalog's internal-id transform); empty for an inline description.
    const std::filesystem::path& path() const { return path_; }
    // How error lines name the asset: its file as the content folder spells it, else its catalog entry.
    const std::string& label() const { return label_; }
    bool builtin() const { return builtin_; }

    // The file's bytes; false after an error.
    bool ReadFile(std::string& out);
    // The description of a metadata asset: the JSON file (when the file is .json), with the members of the
    // entry's inline "data" object on top; or the inline "data" alone. False after an error.
    bool ReadDescription(boost::json::value& out);

    Object* LoadAsset(std::string_view address, std::shared_ptr<Object>* shared) override;
    GameObject* FindObject(std::string_view path) override { return finder_ ? finder_(path) : nullptr; }
    bool HasHierarchy() const override { return static_cast<bool>(finder_); }
    void SetHierarchy(std::function<GameObject*(std::string_view)> finder) { finder_ = std::move(finder); }

    // Keys of the dependencies taken so far (the store holds them for the loaded asset).
    std::vector<std::string> TakeDependencies() { return std::move(deps_); }
    const std::vector<std::string>& dependencies() const { return deps_; }

private:
    AssetStore& store_;
    const CatalogEntry& entry_;
    bool builtin_;
    std::filesystem::path path_;
    std::string label_;
    std::vector<std::string> deps_;
    std::function<GameObject*(std::string_view)> finder_;
};

// Asset types beyond the built-in ones (a game's script assets, ...). The loader answers the asset, or
// nullptr after reporting why through the context's Error(). Register before the catalog is initialised:
// entries of a type nobody registered are left out as errors.
class AssetLoaders {
public:
    using Loader = std::function<std::shared_ptr<Object>(AssetLoadContext& context)>;
    static void Register(std::string type, Loader loader);
    static const Loader* Find(std::string_view type);
};

}  // namespace engine
