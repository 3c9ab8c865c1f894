/*
 * Loads three tables in one call and answers lookups of sounds and player levels. The base table's
 * first row goes to GameConst, while the other two become maps keyed by id and by level. FromJson
 * must run before the lookups have anything to find.
 */
#include "config/OtherConfig.h"

#include "config/TableText.h"

void OtherConfig::FromJson(std::string_view baseJson, std::string_view soundJson,
                           std::string_view userLevelJson) {
    const auto base = ReadTable<GameBaseConfigArray>(baseJson, "game_base_config");
    if (base.array.empty()) throw ConfigTextException("game_base_config: the table has no row");
    // This takes effect before the other tables are read, so a later exception leaves the new base
    // values set.
    GameConst::SetBaseConfig(base.array.front());

    auto sounds = ReadTable<SoundTmplArray>(soundJson, "sound_config");
    soundDic.clear();
    for (SoundTemplate& row : sounds.array) {
        const int32_t id = row.id;
        AddRow(soundDic, id, SoundPtr(std::make_shared<SoundTemplate>(std::move(row))));
    }

    auto levels = ReadTable<UserLevelDefArray>(userLevelJson, "user_level_config");
    if (levels.array.empty()) throw ConfigTextException("user_level_config: the table has no row");
    // Taken while the rows are intact; the loop below moves them out of the array.
    maxUserLevel = levels.array.back().level;
    userLevelDic.clear();
    for (UserLevelDef& row : levels.array) {
        const int32_t level = row.level;
        AddRow(userLevelDic, level, UserLevelPtr(std::make_shared<UserLevelDef>(std::move(row))));
    }
}

OtherConfig::SoundPtr OtherConfig::GetSoundTemplate(int32_t aID) const { return FindRow(soundDic, aID); }

OtherConfig::UserLevelPtr OtherConfig::GetUserLevelTemplate(int32_t level) const {
    return FindRow(userLevelDic, level);
}

OtherConfig::UserLevelPtr OtherConfig::GetMaxUserLevelTemplate() const {
    return FindRow(userLevelDic, maxUserLevel);
}
