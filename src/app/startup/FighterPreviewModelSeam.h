#pragma once

#include <memory>
#include <string>

// The preview widget's header needs the complete transform type.
#include "data/ModelRef.h"
#include "engine/core/Transform.h"
#include "ui/framework/widgets/PreviewGenerator.h"

class FighterModel;

// The fighter model as the UI's fighter preview reads it: the preview name of a fighter, from its
// definition (empty for a fighter the table does not have).
class FighterPreviewModelSeam : public IFighterPreviewModel {
public:
    explicit FighterPreviewModelSeam(std::shared_ptr<FighterModel> model) : model_(std::move(model)) {}

    std::string GetPreviewName(int32_t fighterId) const override;

private:
    ModelRef<FighterModel> model_;
};
