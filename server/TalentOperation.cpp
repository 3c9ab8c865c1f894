#include "server/TalentOperation.h"

#include <algorithm>
#include <boost/json.hpp>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "server/GameServer.h"

namespace testsupport {
namespace bj = boost::json;

namespace {

constexpr std::string_view kStarKey = "item_star";

std::string& ContentFolderOverride() {
    static std::string folder;
    return folder;
}

}  // namespace

void SetSampleContentFolder(const std::string& contentFolder) { ContentFolderOverride() = contentFolder; }

std::string SampleConfigDir() {
    if (!ContentFolderOverride().empty()) return ContentFolderOverride() + "/Config_QUILLON";
    const char* root = std::getenv("ARCLANE_SOURCE_DIR");
    return std::string(root && *root ? root : ".") + "/content/Config_QUILLON";
}

TalentTables LoadTalentTables(const std::string& configDir) {
    TalentTables tables;
    const bj::value defs = ReadTable(configDir + "/talent_def_config.json");
    if (const bj::array* rows = TableRows(defs)) {
        for (const bj::value& row : *rows) {
            if (!row.is_object()) continue;
            const bj::object& o = row.as_object();
            TalentTables::Step step;
            step.levelNeed = IntOf(o, "levelNeed");
            step.costStars = IntOf(o, "costStars");
            if (const bj::value* limits = o.if_contains("pointLvAttr"); limits && limits->is_array())
                for (const bj::value& limit : limits->as_array())
                    if (limit.is_object())
                        step.limits.emplace_back(IntOf(limit.as_object(), "talentId"),
                                                 IntOf(limit.as_object(), "lvLimit"));
            tables.steps[IntOf(o, "id")] = std::move(step);
        }
    }
    const bj::value skills = ReadTable(configDir + "/talent_skill_config.json");
    if (const bj::array* rows = TableRows(skills)) {
        for (const bj::value& row : *rows) {
            if (!row.is_object()) continue;
            const bj::object& o = row.as_object();
            int32_t top = 0;
            if (const bj::value* levels = o.if_contains("levels"); levels && levels->is_array())
                for (const bj::value& level : levels->as_array())
                    if (level.is_object()) top = std::max(top, IntOf(level.as_object(), "levelValue"));
            tables.levelMax[IntOf(o, "id")] = top;
        }
    }
    const bj::value base = ReadTable(configDir + "/game_base_config.json");
    if (const bj::array* rows = TableRows(base); rows && !rows->empty() && rows->front().is_object())
        tables.startStars = IntOf(rows->front().as_object(), "playerStarInit");
    return tables;
}

void AddTalentOperation(GameServer& server, TalentTables tables, PlayerSeed seed) {
    server.Handle("UPGRADE_SKILL", [tables = std::move(tables), seed = std::move(seed)](OpContext& ctx) {
        const int32_t now =
            ctx.state.info.timestamp ? *ctx.state.info.timestamp : static_cast<int32_t>(std::time(nullptr));
        EnsureParts(*ctx.player, seed, now);
        RmtUserData::VerifiedData parts = ReadParts(*ctx.player);
        const int32_t stars = parts.airItemData.Item(kStarKey);
        const int32_t level = std::max(1, parts.airCoreData.curr_level);
        RmtUserData::TalentData& talent = parts.airTalentData;
        const int32_t upgrades = talent.talent_upgrade_count;
        const int32_t skillId = IntOf(ctx.body, "upgrade_skill_id");

        const auto step = tables.steps.find(upgrades + 1);
        if (step == tables.steps.end() || level < step->second.levelNeed) throw OpFailure{1004, {}};
        if (stars < step->second.costStars) throw OpFailure{2001, {}};
        RmtUserData::AttrLevelRecord* record = nullptr;
        for (auto& r : talent.talent_skill_attr_levels)
            if (r.attr_id == skillId) record = &r;
        const int32_t current = record ? record->level : 0;
        bool offered = false;
        for (const auto& [id, cap] : step->second.limits) {
            if (id != skillId) continue;
            const auto top = tables.levelMax.find(id);
            offered = current < cap && top != tables.levelMax.end() && current < top->second;
        }
        if (!offered) throw OpFailure{1004, {}};

        if (record)
            record->level = current + 1;
        else
            talent.talent_skill_attr_levels.push_back({skillId, 1});
        talent.talent_upgrade_count = upgrades + 1;
        parts.airItemData.SetItem(kStarKey, stars - step->second.costStars);
        WriteParts(*ctx.player, parts);
        bj::object r;
        r["upgraded_result"] = 1;
        r["remaining_stars"] = stars - step->second.costStars;
        r["next_upgradeable_count"] = tables.steps.count(upgrades + 2) ? 1 : 0;
        return bj::value(std::move(r));
    });
}

}  // namespace testsupport
