#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/GameConst.h"
#include "engine/core/OrderedMap.h"

// A sound of the sound table ("sound_config").
struct SoundTemplate {
    int32_t id = 0;
    std::string res;  // the sound resource
    int32_t type = 0;
};
BOOST_DESCRIBE_STRUCT(SoundTemplate, (), (id, res, type))

// A player level ("user_level_config"), keyed by `level`.
struct UserLevelDef {
    int32_t level = 0;
    int64_t requiredExp = 0;
    int32_t talentSkillPoint = 0;
    float offlinestars = 0.0f;
    int32_t Rewarddiamond = 0;
};
BOOST_DESCRIBE_STRUCT(UserLevelDef, (), (level, requiredExp, talentSkillPoint, offlinestars, Rewarddiamond))

struct GameBaseConfigArray {
    std::vector<GameBaseConfig> array;
};
BOOST_DESCRIBE_STRUCT(GameBaseConfigArray, (), (array))

struct SoundTmplArray {
    std::vector<SoundTemplate> array;
};
BOOST_DESCRIBE_STRUCT(SoundTmplArray, (), (array))

struct UserLevelDefArray {
    std::vector<UserLevelDef> array;
};
BOOST_DESCRIBE_STRUCT(UserLevelDefArray, (), (array))

// The base row that feeds GameConst, the sound templates and the player levels.
class OtherConfig {
public:
    using SoundPtr = std::shared_ptr<const SoundTemplate>;
    using UserLevelPtr = std::shared_ptr<const UserLevelDef>;

    // The base table must have a row and the level table at least one: the first and the last row are
    // read unconditionally, so an empty one stops the load.
    void FromJson(std::string_view baseJson, std::string_view soundJson, std::string_view userLevelJson);

    SoundPtr GetSoundTemplate(int32_t aID) const;
    UserLevelPtr GetUserLevelTemplate(int32_t level) const;
    UserLevelPtr GetMaxUserLevelTemplate() const;

    engine::OrderedMap<int32_t, SoundPtr> soundDic;
    engine::OrderedMap<int32_t, UserLevelPtr> userLevelDic;
    // The level of the last row in text order (not the largest level).
    int32_t maxUserLevel = 0;
};

// Records the tables declare and no game code reads; their tables are not loaded.
struct PluginDependencyTemplate {
    bool is_file = false;
    std::string path;
};
BOOST_DESCRIBE_STRUCT(PluginDependencyTemplate, (), (is_file, path))

struct PluginConfigTemplate {
    int32_t id = 0;
    std::string plugin_name;
    std::string package_path;
    std::vector<PluginDependencyTemplate> plugin_dependency;
};
BOOST_DESCRIBE_STRUCT(PluginConfigTemplate, (), (id, plugin_name, package_path, plugin_dependency))

struct BuildChannelTemplate {
    int32_t id = 0;
    std::string channel_name;
    std::string company_name;
    std::string product_name;
    std::string bundle_identifier;
    std::string icon;
    std::string splash_image;
    bool is_use_obb = false;
    bool is_use_aab = false;
    std::string scripting_define;
    std::vector<int32_t> plugin;
    std::string ios_dev_team_id;
};
BOOST_DESCRIBE_STRUCT(BuildChannelTemplate, (),
                      (id, channel_name, company_name, product_name, bundle_identifier, icon, splash_image,
                       is_use_obb, is_use_aab, scripting_define, plugin, ios_dev_team_id))

struct OpenConditionDef {
    int32_t type = 0;
    int32_t value = 0;
};
BOOST_DESCRIBE_STRUCT(OpenConditionDef, (), (type, value))
