#pragma once

// Built-in resources: assets packed with the program (the language table "language_QUILLON", bytes
// assets, small records), found by path below the resources folder of the content (the catalog's
// "resources" section; by default every file under <content>/resources, its path without the last
// extension: "lua/main.lua.bytes" is "lua/main.lua").
//
// Unlike catalog assets they are not counted: a loaded resource stays until UnloadAsset or, when nobody
// shares it (LoadShared), until UnloadUnusedAssets. A raw pointer is valid until then; keep a Ptr<T> to
// notice it going. A path that names nothing answers nullptr without a log line, as the engine does;
// a resource with bad content logs its problems.

#include <memory>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/routine/AsyncOperation.h"

namespace engine {

class Resources {
public:
    static Object* Load(std::string_view path);
    template <class T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(Load(path));
    }
    // Keeps the resource alive for as long as the answer is held (templates cannot be shared).
    template <class T>
    static std::shared_ptr<T> LoadShared(std::string_view path) {
        return std::dynamic_pointer_cast<T>(LoadSharedObject(path));
    }
    static bool Exists(std::string_view path);

    // Drops one loaded resource now. False for an object that is not a loaded resource.
    static bool UnloadAsset(const Object* asset);
    // Drops every loaded resource nobody shares; finished when it returns.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

private:
    static std::shared_ptr<Object> LoadSharedObject(std::string_view path);
};

}  // namespace engine
