/*
 * Loads the gem definitions and gem groups from two JSON texts into dictionaries keyed by id, and
 * answers lookups from the definitions. FromJson stores each row behind a shared pointer to const,
 * so a caller can keep a row it was given even after a reload replaces the dictionary entries. The
 * same pass raises the static maxRating.
 */
#include "config/GemConfig.h"

#include <algorithm>

#include "config/TableText.h"
#include "engine/core/Debug.h"
#include "engine/core/RunScope.h"
#include "engine/text/Format.h"

namespace QVConfig {

namespace {

struct GemDefArray {
    std::vector<GemData::GemDef> array;
};
BOOST_DESCRIBE_STRUCT(GemDefArray, (), (array))
struct GemGroupDefArray {
    std::vector<GemData::GemGroupDef> array;
};
BOOST_DESCRIBE_STRUCT(GemGroupDefArray, (), (array))

}  // namespace

int32_t GemConfig::maxRating = 0;

namespace {
// The highest rating only grows while the tables are read again; a new run reads its own.
const engine::RunScope::Entry maxRatingEntry =
    engine::RunScope::Value("GemConfig::maxRating", GemConfig::maxRating);
}  // namespace

void GemConfig::FromJson(std::string_view gemDefJson, std::string_view gemGroupDefJson) {
    // Read before the old dictionary is cleared, so if this call throws, the previous definitions
    // stay in place.
    auto defs = ReadTable<GemDefArray>(gemDefJson, "gem_def");
    gemDefDic.clear();
    for (GemData::GemDef& row : defs.array) {
        maxRating = std::max(maxRating, row.level);
        // Copied before std::move(row), so the key does not depend on a moved-from row.
        const int32_t id = row.id;
        AddRow(gemDefDic, id, GemDefPtr(std::make_shared<const GemData::GemDef>(std::move(row))));
    }
    auto groups = ReadTable<GemGroupDefArray>(gemGroupDefJson, "gem_group_def");
    gemGoupDefDic.clear();
    for (GemData::GemGroupDef& row : groups.array) {
        const int32_t id = row.id;
        AddRow(gemGoupDefDic, id,
               GemGroupDefPtr(std::make_shared<const GemData::GemGroupDef>(std::move(row))));
    }
}

GemConfig::GemDefPtr GemConfig::GetGemDefById(int32_t id) const {
    GemDefPtr def = FindRow(gemDefDic, id);
    if (!def) engine::Debug::LogError("No gemdef Id:" + std::to_string(id));
    return def;
}

GemConfig::GemDefPtr GemConfig::GetGemDef(int32_t gemType, int32_t level) const {
    // Walks the definitions in the map's order and stops at the first match, so a second row with
    // the same type and level is never returned.
    for (const auto& [id, def] : gemDefDic)
        if (def->type == gemType && def->level == level) return def;
    engine::Debug::LogError(engine::Format("Not find gemdef gemType:{0} level:{1}", gemType, level));
    return nullptr;
}

}  // namespace QVConfig
