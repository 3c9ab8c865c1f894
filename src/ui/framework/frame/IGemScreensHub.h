#pragma once

#include <memory>

namespace GemData {
class GemEntity;
class GemGroupEntity;
}  // namespace GemData

// What the gem screens ask of the hub's game controller: the openers of the gem group, gem detail and gem
// merge windows, which fill the windows' records. The hub's controller registers itself in the game
// context under this interface while it lives.
class IGemScreensHub {
public:
    virtual ~IGemScreensHub() = default;

    virtual void ShowGemGroupView(std::shared_ptr<GemData::GemGroupEntity> gemGroupEntity) = 0;
    virtual void ShowGemDetailView(std::shared_ptr<GemData::GemEntity> gemEntity,
                                   std::shared_ptr<GemData::GemGroupEntity> groupEntity) = 0;
    virtual void ShowGemMergeView() = 0;
};
