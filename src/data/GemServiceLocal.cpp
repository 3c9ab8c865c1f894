/*
 * Merges gems directly in the gem model, without a request, and raises the merge-end event with
 * the new gem only when the model made one.
 */
#include "data/GemServiceLocal.h"

#include "data/GemModel.h"
#include "data/IModelProxy.h"
#include "data/LocalServiceModels.h"

std::shared_ptr<GemService> GemService::CreateLocalInstance() { return std::make_shared<GemServiceLocal>(); }

void GemServiceLocal::MergeGems(const std::vector<GemData::GemEntity>& gemEntities) {
    const char* op = "GemServiceLocal.MergeGems";
    auto gem = LocalServiceModel<GemModel>(op);
    auto proxy = LocalServiceModel<IModelProxy>(op);
    // Both are checked before merging, so no gems are spent when the result could not be
    // announced.
    if (!gem || !proxy) return;
    const auto merged = gem->MergeGemsPrstData(gemEntities);
    if (!merged) {
        engine::Debug::LogWarning(std::string(op) + ": the gems cannot be merged further; nothing changed");
        return;
    }
    proxy->onGemMergeEnd().Invoke(*merged);
}
