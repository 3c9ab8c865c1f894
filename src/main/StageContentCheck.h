#pragma once

// The check the program runs over the stage tables once they are loaded: every unit template a stage of
// any table may pool (its waves' flying batches, its ground and parkour places, and for an endless stage
// every equipment unit, which any pick-up may hand over) must be listed in the battle unit set and have its
// template in the content. A name that fails is reported at start-up rather than mid-battle, when the
// stage that needs it loads.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class StageConfig;
namespace Veltrane::Data {
class EquipConfig;
}

namespace arclane {

// How the check asks about a name, as a battle's loading will: whether the battle unit set lists it, and
// whether the content has an asset at an address.
struct StageContentLookup {
    std::function<bool(const std::string& unitName)> unitSetLists;
    std::function<bool(const std::string& address)> contentHas;
};

struct StageContentReport {
    int32_t stagesChecked = 0;  // each main, daily and tower stage, and each segment of an endless one
    std::vector<std::string> errors;
};

StageContentReport CheckStageContent(const StageConfig& stages, const Veltrane::Data::EquipConfig* equip,
                                     const StageContentLookup& lookup);

// The check over the loaded tables, unit set and content catalog: each problem is logged as an error and
// one line sums the check up. Nothing is checked while the stage tables are not loaded.
void RunStageContentCheck(const std::function<void(const std::string&)>& print);

}  // namespace arclane
