// The texts of the equipment, stage, gem, chest, store and purchase tables as they arrive, read by their
// holders. The first byte picks the holder; form feeds separate its texts. Holders throw on bad tables
// (that stops the load); anything else, a crash or a hang, is a fault.
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/EquipConfig.h"
#include "config/GemConfig.h"
#include "config/OpenChestChanceConfig.h"
#include "config/OpenChestConfig.h"
#include "config/PurchaseConfig.h"
#include "config/StageConfig.h"
#include "config/StoreConfig.h"
#include "engine/core/Debug.h"

namespace {

constexpr size_t kMaxParts = 6;

void Load(uint8_t holder, const std::vector<std::string>& p) {
    using namespace Veltrane::Data;
    switch (holder % 12) {
        case 0:
            EquipConfig().FromJson(p[0], p[1], p[2], p[3], p[4], p[5]);
            break;
        case 1:
            QVConfig::GemConfig().FromJson(p[0], p[1]);
            break;
        case 2:
            OpenChestConfig().FromJson(p[0]);
            break;
        case 3:
            OpenChestChanceConfig().FromJson(p[0]);
            break;
        case 4:
            StoreConfig().FromJson(p[0]);
            break;
        case 5:
            PurchaseConfig().FromJson(p[0]);
            break;
        case 6:
            StageConfig().StageFromJson(p[0], p[1], p[2]);
            break;
        case 7: {
            StageConfig::TextList waves;
            for (size_t i = 0; i < 3; ++i)
                waves.emplace_back(p[i].empty() ? std::nullopt : std::optional(p[i]));
            StageConfig().StageWaveFromJson(waves);
            break;
        }
        case 8:
            StageConfig().BatchFromJson(p[0], p[1], p[2], p[3], p[4], p[5]);
            break;
        case 9:
            StageConfig().VirusBatchFromJson(p[0], p[1]);
            break;
        case 10:
            StageConfig().BattleAIFromJson(p[0], p[1]);
            break;
        default: {
            StageConfig stages;
            stages.BattleEventFromJson(p[0]);
            stages.LvAndRewardFromJson(p[1], p[2], p[3]);
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::vector<std::string> parts(kMaxParts);
    size_t i = 0;
    for (size_t at = 1; at < size; ++at) {
        const char c = static_cast<char>(data[at]);
        if (c == '\f' && i + 1 < kMaxParts)
            ++i;
        else
            parts[i] += c;
    }
    try {
        Load(data[0], parts);
    } catch (const std::exception&) {
    }
    return 0;
}
