#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/AssistSkillConfig.h"
#include "config/BattleAttr.h"
#include "config/EmitAttr.h"
#include "config/SkillBase.h"
#include "config/SpecialAttr.h"
#include "data/UserEquippedData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "stage/SimpleBattleUnitParam.h"

namespace engine {
class GameObject;
}
class BattleUnit;
class EmittingSystemPreset;
class PetData;
class PlayerAircraft;
class SimpleBattleController;
struct InternalSkillData;

// Fills a preview battle with one fighter and a few enemies described by unit presets: what the stage's
// player set-up does from the player's data, done from the presets. The fighter gets its template, its
// attributes per source and per emitting part, its extra skills (attributes, buffs, pets, assist and active
// skills), its pattern presets and drones; the enemies their templates, spawn points, paths and AI. The
// concrete component names the preview battle manager and where its fighter templates live.
class SimpleBattleInitializer : public engine::MonoBehaviour {
public:
    using PresetDic = std::map<EmittingPartType, std::string>;
    using EmitAttrDic = std::map<EmittingPartType, EmitAttr>;
    using BattleAttrDic = std::map<EmittingPartType, BattleAttr>;
    using BuffDic = std::map<EmittingPartType, std::vector<int32_t>>;

    // A preview battle shows its pets rather than balancing them: every pet gets the same fixed health and
    // the hornet preset the same swarm size, whatever the skill's own figures.
    static constexpr int64_t kPetHpMax = 999;
    static constexpr int32_t kHornetPetCount = 8;
    static constexpr int32_t kPartCount = 13;

    SimpleBattleInitializer();
    ~SimpleBattleInitializer() override;

    bool isInitialized = false;
    engine::Ptr<PlayerAircraft> player;
    std::vector<engine::Ptr<BattleUnit>> enemyUnits;
    const SimpleBattleUnitParam* currPlayerParam = nullptr;
    bool playerUseTransform = false;
    BattleAttr battleAttr;
    SpecialAttr specialAttr;
    PresetDic emittingPresetDic;
    EmitAttrDic emitAttrDic;
    BattleAttrDic battleAttrDic;
    UserEquippedData usedEquipData;
    std::vector<const BattleExtraSkill*> tmpExtraSkills;
    std::vector<BattleSkillType> tmpSkillTypes;
    std::vector<int32_t> fighterEntityBuffs;
    BuffDic fighterEmitterBuffDic;
    std::vector<int32_t> petBuffs;

    // ---- the slots the concrete component fills ----
    virtual SimpleBattleController* battleController() const { return nullptr; }
    virtual std::string CombineDanmakuPath(const std::string& name) const { return "DanmakuData/" + name; }
    virtual std::string CombineUnitPath(const std::string& name) const { return "BattleUnits/" + name; }
    virtual std::string CombinePlayerUnitPath(const std::string& name) const { return "BattleUnits/" + name; }
    virtual std::string CombineVertexPathPath(const std::string& name) const { return "PathData/" + name; }
    virtual std::string CombineMapPath(const std::string& name) const { return "StageScenes/" + name; }

    // Once: the per-part entries, the audio component and the battle manager's set-up. A second start
    // while one runs, or after it ended, waits for that one instead of running again.
    engine::Routine InitAsync();
    bool isInitializing() const { return initializing_; }
    // The game controller's start: the initialisation routine started on this component, not awaited;
    // nothing once it runs or has run.
    void Initialize();
    // The fighter of the preset; none when its template gives no fighter. The preset must outlive the
    // showing.
    PlayerAircraft* CreatePlayer(const SimpleBattleUnitParam& unitParam);
    void CreateEnemies(const std::vector<SimpleBattleUnitParam>& unitParams);
    // (Re)applies the preset to the fighter; active skills only when asked.
    void SetupPlayer(bool setActiveSkill);
    void SetupActiveSkills();
    // Ends a showing: no fighter, no enemies, and the unit, bullet and effect pools emptied.
    virtual void Clear();

    // None for an empty name; else the preset at CombineDanmakuPath.
    EmittingSystemPreset* LoadEmittingPreset(const std::string& name) const;
    std::shared_ptr<const AssistSkillConfig> GetAssistSkillConfig(int32_t assistSkillId) const {
        return SimpleBattleUnitParam::GetAssistSkillConfig(assistSkillId);
    }

    // The pet groups made for the fighter (tests).
    const std::vector<std::unique_ptr<PetData>>& petDatas() const { return petDatas_; }

private:
    void FetchAttributesAndBuffs();
    void FetchEmittingPresets();
    void SetupPets(PlayerAircraft& fighter);
    void SetupActiveSkill(const BattleExtraSkill& skill);
    InternalSkillData* NewActiveSkill(const BattleExtraSkill& skill);
    // The fighter's Inherent layers go before their sets are emptied: its collectors keep the sets by
    // reference and take off what they hold now.
    void ClearInherentLayers(PlayerAircraft& fighter);
    void SelectExtraSkills(SkillTrigger trigger, std::initializer_list<BattleSkillType> types);
    void OnActiveSkillChanged(InternalSkillData* skill);
    engine::GameObject* LoadUnitTemplate(const std::string& path) const;

    bool initializing_ = false;
    bool listening_ = false;
    std::vector<std::unique_ptr<PetData>> petDatas_;
    std::vector<std::shared_ptr<const AssistSkillConfig>> petConfigs_;
    std::vector<std::unique_ptr<InternalSkillData>> activeSkillDatas_;
};
