/*
 * Gives an empty preview name when the model reference is unset.
 */
#include "app/startup/FighterPreviewModelSeam.h"

#include "data/FighterModel.h"

std::string FighterPreviewModelSeam::GetPreviewName(int32_t fighterId) const {
    return model_ ? model_->GetPreviewName(fighterId) : std::string();
}
