/*
 * Answers each content request with an immediate success and an empty result, for a setup where
 * everything is on disk. Each method creates its operation and hands it to FinishNextFrame, so a
 * caller can still wait on it or attach to it before it completes.
 */
#include "engine/assets/RemoteContent.h"

#include "engine/core/Engine.h"

namespace engine {

void FinishNextFrame(std::shared_ptr<ContentOperation> op, bool succeeded, std::string why) {
    Engine* engine = Engine::CurrentOrNull();
    if (engine == nullptr) {
        op->Finish(succeeded, std::move(why));
        return;
    }
    // The callback shares ownership of op, so the operation lives until the frame runs it even if
    // the caller has dropped its pointer.
    engine->AddPendingLoad([op, succeeded, why]() {
        op->Finish(succeeded, why);
        return true;
    });
}

std::shared_ptr<CatalogCheckOperation> LocalContent::CheckForCatalogUpdates() {
    auto op = std::make_shared<CatalogCheckOperation>();
    FinishNextFrame(op, true);
    return op;
}

std::shared_ptr<CatalogUpdateOperation> LocalContent::UpdateCatalogs(
    const std::vector<std::string>& catalogs) {
    auto op = std::make_shared<CatalogUpdateOperation>();
    // Local catalogs are always the newest there is.
    (void)catalogs;
    FinishNextFrame(op, true);
    return op;
}

std::shared_ptr<DownloadSizeOperation> LocalContent::GetDownloadSize(const std::vector<std::string>& keys) {
    (void)keys;
    auto op = std::make_shared<DownloadSizeOperation>();
    FinishNextFrame(op, true);
    return op;
}

std::shared_ptr<DownloadOperation> LocalContent::DownloadDependencies(const std::vector<std::string>& keys) {
    (void)keys;
    auto op = std::make_shared<DownloadOperation>();
    FinishNextFrame(op, true);
    return op;
}

}  // namespace engine
