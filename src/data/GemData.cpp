#include "data/GemData.h"

#include "engine/core/Guid.h"

namespace GemData {

std::string GemEntity::NewUniqueId() { return engine::Guid::NewGuid().ToString('N'); }

}  // namespace GemData
