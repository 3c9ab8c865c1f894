#pragma once

#include <memory>
#include <utility>

#include "data/IModelProxy.h"
#include "data/ModelRef.h"
#include "stage/BattleDataSeams.h"

// The hub's stage mode and normal-stage entry count as the battle reads and writes them: the player's
// model proxy.
class ModelProxySeam : public IBattleModelProxySide {
public:
    explicit ModelProxySeam(std::shared_ptr<IModelProxy> proxy) : proxy_(std::move(proxy)) {}
    StageMode levelMode() const override { return proxy_->levelMode(); }
    int32_t EnterNormalStageCount() const override { return proxy_->EnterNormalStageCount(); }
    void SetEnterNormalStageCount(int32_t value) override { proxy_->SetEnterNormalStageCount(value); }

private:
    ModelRef<IModelProxy> proxy_;
};
