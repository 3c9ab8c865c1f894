#include "server/TalentOperation.h"

#include <algorithm>
#include <boost/json.hpp>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "server/GameServer.h"

namespace testsupport {
namespace bj = boost::json;

namespace {

bj::value ReadJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    boost::system::error_code ec;
    bj::value parsed = bj::parse(text.str(), ec);
    return ec ? bj::value(nullptr) : parsed;
}

const bj::array* Rows(const bj::value& table) {
    if (!table.is_object()) return nullptr;
    const bj::value* rows = table.as_object().if_contains("array");
    return rows && rows->is_array() ? &rows->as_array() : nullptr;
}

int32_t Int(const bj::object& o, std::string_view key, int32_t fallback = 0) {
    const bj::value* v = o.if_contains(key);
    if (!v) return fallback;
    if (v->is_int64()) return static_cast<int32_t>(v->as_int64());
    if (v->is_uint64()) return static_cast<int32_t>(v->as_uint64());
    if (v->is_double()) return static_cast<int32_t>(v->as_double());
    return fallback;
}

}  // namespace

std::string SampleConfigDir() {
    const char* root = std::getenv("ARCLANE_SOURCE_DIR");
    return std::string(root && *root ? root : ".") + "/content/Config_QUILLON";
}

TalentTables LoadTalentTables(const std::string& configDir) {
    TalentTables tables;
    const bj::value defs = ReadJson(configDir + "/talent_def_config.json");
    if (const bj::array* rows = Rows(defs)) {
        for (const bj::value& row : *rows) {
            if (!row.is_object()) continue;
            const bj::object& o = row.as_object();
            TalentTables::Step step;
            step.levelNeed = Int(o, "levelNeed");
            step.costStars = Int(o, "costStars");
            if (const bj::value* limits = o.if_contains("pointLvAttr"); limits && limits->is_array())
                for (const bj::value& limit : limits->as_array())
                    if (limit.is_object())
                        step.limits.emplace_back(Int(limit.as_object(), "talentId"),
                                                 Int(limit.as_object(), "lvLimit"));
            tables.steps[Int(o, "id")] = std::move(step);
        }
    }
    const bj::value skills = ReadJson(configDir + "/talent_skill_config.json");
    if (const bj::array* rows = Rows(skills)) {
        for (const bj::value& row : *rows) {
            if (!row.is_object()) continue;
            const bj::object& o = row.as_object();
            int32_t top = 0;
            if (const bj::value* levels = o.if_contains("levels"); levels && levels->is_array())
                for (const bj::value& level : levels->as_array())
                    if (level.is_object()) top = std::max(top, Int(level.as_object(), "levelValue"));
            tables.levelMax[Int(o, "id")] = top;
        }
    }
    const bj::value base = ReadJson(configDir + "/game_base_config.json");
    if (const bj::array* rows = Rows(base); rows && !rows->empty() && rows->front().is_object())
        tables.startStars = Int(rows->front().as_object(), "playerStarInit");
    return tables;
}

void AddTalentOperation(GameServer& server, TalentTables tables) {
    server.Handle("UPGRADE_SKILL", [tables = std::move(tables)](OpContext& ctx) {
        bj::object& data = ctx.player->data;
        if (!data.contains("stars")) {
            data["stars"] = tables.startStars;
            data["level"] = 1;
            data["talent_upgrades"] = 0;
            data["talent_levels"] = bj::object{};
        }
        const int32_t stars = Int(data, "stars");
        const int32_t level = Int(data, "level", 1);
        const int32_t upgrades = Int(data, "talent_upgrades");
        bj::object& levels = data["talent_levels"].as_object();
        const int32_t skillId = Int(ctx.body, "upgrade_skill_id");

        const auto step = tables.steps.find(upgrades + 1);
        if (step == tables.steps.end() || level < step->second.levelNeed) throw OpFailure{1004, {}};
        if (stars < step->second.costStars) throw OpFailure{2001, {}};
        const std::string key = std::to_string(skillId);
        const int32_t current = Int(levels, key);
        bool offered = false;
        for (const auto& [id, cap] : step->second.limits) {
            if (id != skillId) continue;
            const auto top = tables.levelMax.find(id);
            offered = current < cap && top != tables.levelMax.end() && current < top->second;
        }
        if (!offered) throw OpFailure{1004, {}};

        levels[key] = current + 1;
        data["talent_upgrades"] = upgrades + 1;
        data["stars"] = stars - step->second.costStars;
        bj::object r;
        r["upgraded_result"] = 1;
        r["remaining_stars"] = stars - step->second.costStars;
        r["next_upgradeable_count"] = tables.steps.count(upgrades + 2) ? 1 : 0;
        return bj::value(std::move(r));
    });
}

}  // namespace testsupport
