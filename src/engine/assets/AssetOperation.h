#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/AsyncOperation.h"

namespace engine {

class AssetStore;

enum class AsyncOperationStatus { None = 0, Succeeded = 1, Failed = 2 };

// A load of the catalog: one address, or every asset of an address or label. It finishes over frames
// (routines can wait on it) and always finishes: an unknown address ends it as Failed on the next frame.
// While it holds its assets they stay loaded; AssetCatalog::Release(handle) lets them go (also one still
// in flight, which then holds nothing when it ends).
class AssetOperation : public AsyncOperation {
public:
    AsyncOperationStatus status() const { return status_; }
    // Why it failed ("no asset has the address ..."); empty while running and on success.
    const std::string& error() const { return error_; }
    const std::string& key() const { return key_; }
    // The loaded asset (the first, for a label), or nullptr; valid until the handle is released.
    Object* asset() const { return assets_.empty() ? nullptr : assets_.front(); }
    const std::vector<Object*>& assets() const { return assets_; }
    template <class T>
    T* Result() const {
        return dynamic_cast<T*>(asset());
    }
    bool released() const { return released_; }

private:
    friend class AssetCatalog;
    std::string key_;
    AsyncOperationStatus status_ = AsyncOperationStatus::None;
    std::string error_;
    std::vector<Object*> assets_;
    std::vector<std::string> held_;  // store keys, one reference each
    std::weak_ptr<AssetStore> store_;
    bool released_ = false;
};

using AssetHandle = std::shared_ptr<AssetOperation>;

}  // namespace engine
