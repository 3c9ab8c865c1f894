/*
 * Turns JSON texts kept in the program into typed assist skill records. GetAssistSkillConfig picks
 * a text and its record type by id, and Parse reads the one into the other on each call, so no
 * record is cached or shared between callers. A null result means either an id without a preset or
 * a text that did not read, and only the second is logged.
 */
#include "stage/SimpleBattleUnitParam.h"

#include "engine/core/Debug.h"
#include "engine/json/JsonRecord.h"

// The records carry defaults of their own, so each text names every field it sets, the icons it has none
// of as empty.
const char* const SimpleBattleUnitParam::hornetConfig =
    R"({"uniqueId": 2, "petRes": "HornetPet", "lockDist": 1.5, "lockDistMin": 1, "trackingSmoothTime": 45,
        "trackingMaxSpeed": 3, "trackingTurnSpeed": 500, "backSmoothTime": 30, "backMaxSpeed": 5,
        "turnSpeed": 500})";
const char* const SimpleBattleUnitParam::bansheeConfig =
    R"({"hpSuckRatio": 0.01, "hpLosePerSec": 0.01, "minimumHpPct": 0.1, "attBuffPerPct": 0.005,
        "transformCd": 1, "bloodFormActiveIcon": "", "bloodFormDeactiveIcon": "",
        "berserkerFormActiveIcon": "", "berserkerFormDeactiveIcon": ""})";
const char* const SimpleBattleUnitParam::phantomConfig =
    R"({"phantomUnitRes": "player07_1", "phantomAtkRatio": 0.5, "phantomDuration": 15, "phantomCd": 60,
        "phantomActiveIcon": "", "phantomDeactiveIcon": ""})";

namespace {

template <class Config>
std::shared_ptr<const AssistSkillConfig> Parse(const char* text) {
    auto config = std::make_shared<Config>();
    std::string error;
    if (!engine::json::TryFromJson(text, *config, &error)) {
        engine::Debug::LogError("<color=red>A built-in assist preset does not read: " + error + "</color>");
        return nullptr;
    }
    return config;
}

}  // namespace

// The cast takes any integer, so an id that matches no case, 0 for None among them, falls to the
// default and gives null without a log.
std::shared_ptr<const AssistSkillConfig> SimpleBattleUnitParam::GetAssistSkillConfig(int32_t assistSkillId) {
    switch (static_cast<SimpleAssistSkillId>(assistSkillId)) {
        case SimpleAssistSkillId::Hornet:
            return Parse<PetConfig>(hornetConfig);
        case SimpleAssistSkillId::Banshee:
            return Parse<BansheeSkillConfig>(bansheeConfig);
        case SimpleAssistSkillId::Phantom:
            return Parse<PhantomSkillConfig>(phantomConfig);
        default:
            return nullptr;
    }
}
