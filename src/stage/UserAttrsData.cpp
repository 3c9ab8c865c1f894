/*
 * Builds the attribute sets that the player's fighter fights with, one layer per source, both for
 * the whole unit and for each emitting part. Change flags pick the layers to redo; a redone layer
 * is taken off the fighter, emptied, refilled from its model, selector or stage record, and put
 * back under its source number. The fighter is given addresses of sets owned here, so a set's
 * content and its registration have to change in step. Two armour attacks are computed from
 * finished layers and therefore come after them. Without a current fighter the layers are still
 * filled, just not registered.
 */
#include "stage/UserAttrsData.h"

#include <cmath>

#include "battle/actors/PetData.h"
#include "battle/actors/PlayerAircraft.h"
#include "battle/core/BattleExtensions.h"
#include "config/BattleAttrExt.h"
#include "config/IBattleAttr.h"
#include "engine/core/RunScope.h"
#include "engine/math/Mathf.h"
#include "stage/BattleData.h"

namespace Veltrane::Data {

namespace {

constexpr int32_t Src(AttrSource s) { return static_cast<int32_t>(s); }

// Drives the per-part loops and the entries made by the constructor. A part missing here would be
// neither entered, cleared by source nor added to the fighter.
constexpr EmittingPartType kParts[] = {
    EmittingPartType::Main,
    EmittingPartType::Sub,
    EmittingPartType::Assist,
    EmittingPartType::Missile,
    EmittingPartType::Unused,
    EmittingPartType::UAV_L,
    EmittingPartType::UAV_R,
    EmittingPartType::Armor,
    EmittingPartType::UltimateLaser,
    EmittingPartType::UltimateBomb,
    EmittingPartType::ActiveSkill,
    EmittingPartType::FighterPlugin,
    EmittingPartType::TransformedPlugin,
};

// The places whose equipment is summed into the one unit-wide equipment layer; a place left out
// would add nothing there.
constexpr QVConfig::EquipData::PlaceId kPlaces[] = {
    QVConfig::EquipData::PlaceId::Unknown,   QVConfig::EquipData::PlaceId::Main,
    QVConfig::EquipData::PlaceId::Assistant, QVConfig::EquipData::PlaceId::Missile,
    QVConfig::EquipData::PlaceId::Armor,     QVConfig::EquipData::PlaceId::UAV_L,
    QVConfig::EquipData::PlaceId::UAV_R,     QVConfig::EquipData::PlaceId::UltimateSkill,
};

// Indexing default-constructs a missing entry and leaves an existing one as it is. Map nodes don't
// move, so the address of a part's set stays valid for as long as the entry exists.
template <class T>
void EnterEveryPart(std::map<EmittingPartType, T>& map) {
    for (EmittingPartType p : kParts) map[p];
}

// Empties the values but keeps the entries; erasing them would leave a fighter with dangling
// addresses of sets registered by AddPartSets.
template <class T>
void EmptyEveryPart(std::map<EmittingPartType, T>& map) {
    for (auto& [part, set] : map) set.Clear();
}

// The order every layer keeps: the fighter's collectors hold the set itself and subtract its current
// values when the source is cleared, so the source goes first, then the set is refilled, then added.
template <class T, class Fill>
void RebuildUnitLayer(PlayerAircraft* player, T& layer, int32_t source, Fill&& fill) {
    // The type of the layer picks the collector: battle, emit, and special for anything else. With
    // no fighter only the collector steps drop out.
    if (player != nullptr) {
        if constexpr (std::is_same_v<T, BattleAttr>)
            BattleExtensions::ClearBattleAttrsBySource(*player, source);
        else if constexpr (std::is_same_v<T, EmitAttr>)
            BattleExtensions::ClearEmitAttrsBySource(*player, source);
        else
            BattleExtensions::ClearSpecialAttrsBySource(*player, source);
    }
    // Example: the layer gave attack 100 and will now give 120. Clearing the source first takes
    // off 100, and adding gives 120. Refilling first would take off 120, leave -20, and end at
    // 100.
    layer.Clear();
    fill(layer);
    if (player == nullptr) return;
    if constexpr (std::is_same_v<T, BattleAttr>)
        BattleExtensions::AddBattleAttr(*player, &layer, source);
    else if constexpr (std::is_same_v<T, EmitAttr>)
        BattleExtensions::AddEmitAttr(*player, &layer, source);
    else
        BattleExtensions::AddSpecialAttr(*player, &layer, source);
}

// The per-part counterpart of clearing a source, to be called while the sets still hold the values
// they were added with. With emitToo false the emit values under that source are left alone.
void ClearPartSources(PlayerAircraft* player, int32_t source, bool emitToo) {
    if (player == nullptr) return;
    for (EmittingPartType p : kParts) {
        player->ClearESBattleAttrsBySource(p, source);
        if (emitToo) player->ClearESEmitAttrsBySource(p, source);
    }
}

// Registers the map's own sets by address, not temporaries, so call it after the refill and keep
// the entries alive afterwards. A null emit map means the source registers battle values only.
void AddPartSets(PlayerAircraft* player, UserAttrsData::PartBattleAttrs& battle,
                 UserAttrsData::PartEmitAttrs* emit, int32_t source) {
    if (player == nullptr) return;
    for (EmittingPartType p : kParts) {
        player->AddESBattleAttr(p, &battle[p], source);
        if (emit != nullptr) player->AddESEmitAttr(p, &(*emit)[p], source);
    }
}

}  // namespace

// One set shared by all instances. Being a function-local static, it is built on first use, so
// code run during static initialisation can reach it whatever the order of the files.
BattleAttr& UserAttrsData::prstDebugAttr() {
    static BattleAttr attr;
    return attr;
}

namespace {
// The console's debug attributes (god mode, extra attack) last for the run they were set in.
const engine::RunScope::Entry debugAttrEntry(
    "UserAttrsData::prstDebugAttr", [] { UserAttrsData::prstDebugAttr().Clear(); },
    [] { return !(UserAttrsData::prstDebugAttr() == BattleAttr()); });
}  // namespace

// Enters all parts into every map at once, so later loops can clear, fill and hand out entries
// without checking for them. Only the owner is stored here; models and configs arrive through
// ResolveInjectedMembers.
UserAttrsData::UserAttrsData(BattleData* ownerRecord) : owner(ownerRecord) {
    for (EmittingPartType p : kParts) {
        emittingPresetDic[p] = std::nullopt;
        fighterESBuffDic[p];
        equipESBuffDic[p];
    }
    for (PartEmitAttrs* m : {&fighterEmitAttrDic, &equipEmitAttrDic, &skillEmitAttrDic, &gemEmitAttrDic,
                             &actorEmitAttrDic, &activeSkillEmitAttrDic})
        EnterEveryPart(*m);
    for (PartBattleAttrs* m :
         {&fighterBattleAttrDic, &equipBattleAttrDic, &skillBattleAttrDic, &gemBattleAttrDic,
          &actorBattleAttrDic, &activeSkillBattleAttrDic, &hpMAXBattleAttrDic})
        EnterEveryPart(*m);
}

// The listener is bound to this object, so it has to come off before the object goes, or the next
// change of maximum HP would call into freed memory.
UserAttrsData::~UserAttrsData() {
    if (PlayerAircraft* p = hpListenedPlayer_.get())
        p->onHPMaxChanged.RemoveListener<&UserAttrsData::OnPlayerHPMaxChanged>(this);
}

// Sets the maker in the shared default factories. The new object keeps the address of its record
// and reads the fighter, loadout and stage through it at each rebuild, so it must not be used
// after the record is gone.
void UserAttrsData::InstallFactory() {
    BattleData::DefaultFactories().attrsData = [](BattleData& record) -> std::unique_ptr<IUserAttrsData> {
        return std::make_unique<UserAttrsData>(&record);
    };
}

// Copies the owner's models and configs, so a later change in the owner shows only after another
// call. A rebuild that finds a model null produces an empty layer for it instead of failing.
void UserAttrsData::ResolveInjectedMembers() {
    battleConfig = owner->battleConfig;
    equipConfig = owner->equipConfig;
    equipModel = owner->equipModel;
    fighterModel = owner->fighterModel;
    talentModel = owner->talentModel;
    gemModel = owner->gemModel;
    actorModel = owner->actorModel;
    suitModel = owner->suitModel;
}

// Null has two meanings: not an infinite stage, or an infinite stage without a selector. Callers
// therefore test the stage kind themselves before they choose between selector and equipment
// model.
IBattleEquipSelector* UserAttrsData::EquipChoice() const {
    return owner->IsInfiniteStage() ? owner->battleEquipSelector.get() : nullptr;
}

IBattleSkillSelector* UserAttrsData::Skills() const { return owner->skillSelector.get(); }

// The flags are bits and can be combined; a layer whose bit is unset keeps its values and its
// registration.
void UserAttrsData::SetUnitSpecialAttr(int32_t changeFlag) {
    PlayerAircraft* player = owner->currPlayer.get();
    const UserEquippedData& loadout = owner->usedEquipData;
    if (changeFlag & FIGHTER)
        RebuildUnitLayer(player, fighterSpecialAttr, Src(AttrSource::Fighter), [&](SpecialAttr& s) {
            if (fighterModel) fighterModel->AddToUnitSpecialAttr(loadout.fighterId, loadout, s);
        });
    if (changeFlag & BATTLING_SKILL)
        RebuildUnitLayer(player, skillSpecialAttr, Src(AttrSource::BattlingSkill), [&](SpecialAttr& s) {
            if (IBattleSkillSelector* skills = Skills()) skills->AddToUnitSpecialAttr(s);
        });
    if (changeFlag & ACTOR)
        RebuildUnitLayer(player, actorSpecialAttr, Src(AttrSource::Actor), [&](SpecialAttr& s) {
            if (actorModel) actorModel->AddToUnitSpecialAttr(actorModel->GetUsedActorId(), loadout, s);
        });
    // In an infinite stage the flag is ignored and the layer stays untouched. Otherwise a stage
    // without special attributes still goes through the rebuild, which takes off what the previous
    // one gave.
    if ((changeFlag & STAGE) && !owner->IsInfiniteStage())
        RebuildUnitLayer(player, stageSpecialAttr, Src(AttrSource::Stage), [&](SpecialAttr& s) {
            if (const StageData::Conf* stage = owner->currStageConf.get(); stage && stage->specialAttr)
                s.Add(&*stage->specialAttr);
        });
}

// Redoes the flagged unit-wide layers. FIGHTER alone, for example, redoes the fighter layer and
// the suit layer, then the electric field attack.
void UserAttrsData::SetUnitAttrs(int32_t changeFlag) {
    PlayerAircraft* player = owner->currPlayer.get();
    const UserEquippedData& loadout = owner->usedEquipData;
    IBattleEquipSelector* choice = EquipChoice();
    // The stage kind decides, not whether a selector exists: an infinite stage without a selector
    // adds nothing rather than falling back to the equipment model.
    auto addEquip = [&](QVConfig::EquipData::PlaceId place, BattleAttr& set) {
        if (owner->IsInfiniteStage()) {
            if (choice != nullptr) choice->AddToUnitBattleAttr(static_cast<int32_t>(place), loadout, set);
        } else if (equipModel) {
            equipModel->AddToUnitBattleAttr(place, loadout, set);
        }
    };
    // The shared debug set is added into this object's own layer, so a change to it reaches the
    // fighter only with the next rebuild that carries DEBUG.
    if (changeFlag & DEBUG)
        RebuildUnitLayer(player, debugBattleAttr, Src(AttrSource::Debug),
                         [&](BattleAttr& s) { s.Add(&prstDebugAttr()); });
    if ((changeFlag & STAGE) && !owner->IsInfiniteStage())
        RebuildUnitLayer(player, stageBattleAttr, Src(AttrSource::Stage), [&](BattleAttr& s) {
            if (const StageData::Conf* stage = owner->currStageConf.get(); stage && stage->battleAttr)
                s.Add(&*stage->battleAttr);
        });
    if (changeFlag & BATTLING_LEVEL)
        RebuildUnitLayer(player, levelBattleAttr, Src(AttrSource::BattlingLevel), [&](BattleAttr& s) {
            if (const StageData::BattlingLevelConf* level = owner->currBattlingLevelConf.get())
                level->AddToBattleAttr(s);
        });
    if (changeFlag & FIGHTER)
        RebuildUnitLayer(player, fighterBattleAttr, Src(AttrSource::Fighter), [&](BattleAttr& s) {
            if (fighterModel) fighterModel->AddToUnitBattleAttr(loadout.fighterId, loadout, s);
        });
    // Written out because one model call fills a battle set and an emit set together, while
    // RebuildUnitLayer handles a single set. The order is the same: both are taken off before
    // either is emptied.
    if (changeFlag & TALENT) {
        const int32_t talent = Src(AttrSource::Talent);
        if (player != nullptr) {
            BattleExtensions::ClearBattleAttrsBySource(*player, talent);
            BattleExtensions::ClearEmitAttrsBySource(*player, talent);
        }
        talentBattleAttr.Clear();
        talentEmitAttr.Clear();
        if (talentModel) talentModel->AddAllToAttrs(talentBattleAttr, &talentEmitAttr);
        if (player != nullptr) {
            BattleExtensions::AddBattleAttr(*player, &talentBattleAttr, talent);
            BattleExtensions::AddEmitAttr(*player, &talentEmitAttr, talent);
        }
    }
    if (changeFlag & GEM)
        RebuildUnitLayer(player, gemBattleAttr, Src(AttrSource::Gem), [&](BattleAttr& s) {
            if (gemModel) gemModel->AddGemSystemToBattleAttr(s);
        });
    if (changeFlag & EQUIP)
        RebuildUnitLayer(player, equipBattleAttr, Src(AttrSource::Equip), [&](BattleAttr& s) {
            for (QVConfig::EquipData::PlaceId place : kPlaces) addEquip(place, s);
        });
    if (changeFlag & BATTLING_SKILL) {
        IBattleSkillSelector* skills = Skills();
        RebuildUnitLayer(player, skillBattleAttr, Src(AttrSource::BattlingSkill), [&](BattleAttr& s) {
            if (skills != nullptr) skills->AddToUnitBattleAttr(s);
        });
        // Emptied before the selector is asked, so ids of skills no longer chosen don't linger;
        // without a selector the list ends up empty.
        usedAssistSkillConfIds.clear();
        if (skills != nullptr) skills->GetAssistConfIds(usedAssistSkillConfIds);
    }
    if (changeFlag & ACTOR)
        RebuildUnitLayer(player, actorBattleAttr, Src(AttrSource::Actor), [&](BattleAttr& s) {
            if (actorModel) actorModel->AddToUnitBattleAttr(actorModel->GetUsedActorId(), loadout, s);
        });
    // Suit values are worked out from the whole loadout, so either flag calls for them; with both
    // set the layer is still rebuilt just once.
    if (changeFlag & (FIGHTER | EQUIP))
        RebuildUnitLayer(player, suitBattleAttr, Src(AttrSource::Suit), [&](BattleAttr& s) {
            if (suitModel) suitModel->AddToUnitBattleAttr(loadout, s);
        });
    // Runs whatever the flags, because several layers feed its rate and the armour kind is read
    // from the fighter's total. It must stay last, or it would use values from before this
    // rebuild.
    SetElecFieldArmorESAttrs();
}

// Redoes the flagged per-part layers by the same rule: clear the source, refill the sets, add
// them. Flags without a branch here, such as TALENT or STAGE, have no effect.
void UserAttrsData::SetESAttrs(int32_t changeFlag) {
    PlayerAircraft* player = owner->currPlayer.get();
    const UserEquippedData& loadout = owner->usedEquipData;
    if (changeFlag & FIGHTER) {
        const int32_t source = Src(AttrSource::Fighter);
        ClearPartSources(player, source, true);
        for (EmittingPartType p : kParts) {
            fighterBattleAttrDic[p].Clear();
            fighterEmitAttrDic[p].Clear();
            if (fighterModel)
                fighterModel->AddToESAttrs(loadout.fighterId, p, loadout, fighterBattleAttrDic[p],
                                           &fighterEmitAttrDic[p]);
        }
        // Added on top of what the loop gave the ActiveSkill part, so it belongs after the loop,
        // which clears that part, and before the sets are registered. It uses fighterExtAttr as
        // the unit-wide fighter layer holds it at this moment.
        const ExtraSkillPtr inherent =
            fighterModel ? fighterModel->GetInherentExtraSkill(loadout.fighterId) : nullptr;
        if (inherent && !inherent->sAttrMap.empty())
            BattleAttrExt::AddToBattleAndEmitAttr(
                fighterBattleAttr.fighterExtAttr, fighterBattleAttrDic[EmittingPartType::ActiveSkill],
                fighterEmitAttrDic[EmittingPartType::ActiveSkill], inherent->sAttrMap);
        AddPartSets(player, fighterBattleAttrDic, &fighterEmitAttrDic, source);
    }
    if (changeFlag & GEM) {
        // The unit layer rebuild of the same flag puts this set on the fighter.
        gemBattleAttr.Clear();
        if (gemModel) gemModel->AddGemSystemToBattleAttr(gemBattleAttr);
        const int32_t source = Src(AttrSource::Gem);
        // The false here and the null emit map passed to AddPartSets belong together: this source
        // registers battle values only.
        ClearPartSources(player, source, false);
        for (EmittingPartType p : kParts) {
            gemBattleAttrDic[p].Clear();
            gemEmitAttrDic[p].Clear();
            if (gemModel) gemModel->AddGemSystemToESBattleAttr(p, gemBattleAttrDic[p]);
        }
        AddPartSets(player, gemBattleAttrDic, nullptr, source);
    }
    if (changeFlag & EQUIP) {
        IBattleEquipSelector* choice = EquipChoice();
        const int32_t source = Src(AttrSource::Equip);
        ClearPartSources(player, source, true);
        for (EmittingPartType p : kParts) {
            equipBattleAttrDic[p].Clear();
            equipEmitAttrDic[p].Clear();
            if (owner->IsInfiniteStage()) {
                if (choice != nullptr)
                    choice->AddToESAttrs(p, loadout, equipBattleAttrDic[p], &equipEmitAttrDic[p]);
            } else if (equipModel) {
                equipModel->AddToESAttrs(p, loadout, equipBattleAttrDic[p], &equipEmitAttrDic[p]);
            }
        }
        AddPartSets(player, equipBattleAttrDic, &equipEmitAttrDic, source);
    }
    if (changeFlag & BATTLING_SKILL) {
        const int32_t source = Src(AttrSource::BattlingSkill);
        ClearPartSources(player, source, true);
        // The selector fills the maps for all parts in one call, so they are emptied as a whole
        // beforehand instead of part by part.
        EmptyEveryPart(skillBattleAttrDic);
        EmptyEveryPart(skillEmitAttrDic);
        if (IBattleSkillSelector* skills = Skills())
            skills->AddToESAttrs(skillBattleAttrDic, skillEmitAttrDic);
        AddPartSets(player, skillBattleAttrDic, &skillEmitAttrDic, source);
    }
    if (changeFlag & ACTOR) {
        const int32_t source = Src(AttrSource::Actor);
        ClearPartSources(player, source, true);
        // Looked up once for all parts. The 0 is just a filler, since the loop calls nothing when
        // there is no model.
        const int32_t actorId = actorModel ? actorModel->GetUsedActorId() : 0;
        for (EmittingPartType p : kParts) {
            actorBattleAttrDic[p].Clear();
            actorEmitAttrDic[p].Clear();
            if (actorModel)
                actorModel->AddToESAttrs(actorId, p, loadout, actorBattleAttrDic[p], actorEmitAttrDic[p]);
        }
        AddPartSets(player, actorBattleAttrDic, &actorEmitAttrDic, source);
    }
}

// Gives the shock armour its attack, then follows the fighter's maximum HP. A repeated call for
// the same fighter returns early, so the listener isn't added twice; for a new one the old fighter
// is let go first.
void UserAttrsData::OnPlayerInit() {
    SetShockArmorESAttrs();
    PlayerAircraft* player = owner->currPlayer.get();
    if (player == nullptr || player == hpListenedPlayer_.get()) return;
    if (PlayerAircraft* old = hpListenedPlayer_.get())
        old->onHPMaxChanged.RemoveListener<&UserAttrsData::OnPlayerHPMaxChanged>(this);
    player->onHPMaxChanged.AddListener<&UserAttrsData::OnPlayerHPMaxChanged>(this);
    hpListenedPlayer_ = player;
}

// The shock attack is a share of maximum HP, so it is computed again. The arguments aren't needed,
// as the fighter is read from the owner.
void UserAttrsData::OnPlayerHPMaxChanged(BattleUnit*, BattleEntity*) { SetShockArmorESAttrs(); }

// Attack is the rate times maximum HP, rounded down: a rate of 0.25 with 1010 HP gives 252.5, so
// 252.
void UserAttrsData::SetShockArmorESAttrs() {
    PlayerAircraft* player = owner->currPlayer.get();
    if (player == nullptr) return;
    const BattleAttr& total = BattleExtensions::GetBattleAttr(*player);
    // The electric field set uses this source number too, so each of the two is removed by its own
    // address and not by source.
    const int32_t source = Src(AttrSource::Recalculated);
    // An armour that is no longer of the kind loses the attack it was given, instead of keeping it.
    player->RemoveESBattleAttr(EmittingPartType::Armor, &shockArmorESBattleAttr, source);
    // Emptied only after the removal, for the same reason as in the layers. If the armour isn't of
    // the shock kind, the set stays empty and unregistered.
    shockArmorESBattleAttr.Clear();
    if (!total.armor.ContainsType(ArmorType::Shock)) return;
    shockArmorESBattleAttr.atk =
        engine::Mathf::FloorToInt(total.armor.shockAtkRate * static_cast<float>(player->hpMAX()));
    player->AddESBattleAttr(EmittingPartType::Armor, &shockArmorESBattleAttr, source);
}

// Attack is rate * aps / freq / addition, rounded down: 0.5 * 1200 / 2 / 1.5 gives 200.
void UserAttrsData::SetElecFieldArmorESAttrs() {
    PlayerAircraft* player = owner->currPlayer.get();
    if (player == nullptr) return;
    const BattleAttr& total = BattleExtensions::GetBattleAttr(*player);
    const int32_t source = Src(AttrSource::Recalculated);
    player->RemoveESBattleAttr(EmittingPartType::Armor, &elecFieldArmorESBattleAttr, source);
    elecFieldArmorESBattleAttr.Clear();
    if (!total.armor.ContainsType(ArmorType::ElectricField)) return;
    // The zeros matter: without an equipment model freq and addition stay 0, the division is
    // skipped, and the set is added with no attack.
    float aps = 0.0f, freq = 0.0f, addition = 0.0f;
    if (equipModel) {
        aps = equipModel->GetUsedEntityAPS(EmittingPartType::Main) +
              equipModel->GetUsedEntityAPS(EmittingPartType::Assist) +
              equipModel->GetUsedEntityAPS(EmittingPartType::Missile);
        equipModel->GetEntityAttackValue(
            equipModel->GetUsedEquipEntity(static_cast<int32_t>(QVConfig::EquipData::PlaceId::Armor)), 0,
            freq, addition);
    }
    // Summed from these four layers, not from the fighter's total, which only decides the armour
    // kind. Rates of 0.1, 0.2, 0 and 0.05 give 0.35.
    const float rate = fighterBattleAttr.armor.elecApsRate + talentBattleAttr.armor.elecApsRate +
                       equipBattleAttr.armor.elecApsRate + actorBattleAttr.armor.elecApsRate;
    // A frequency or addition of 0 would divide by zero: such an armour gives no attack.
    if (freq != 0.0f && addition != 0.0f)
        elecFieldArmorESBattleAttr.atk = engine::Mathf::FloorToInt(rate * aps / freq / addition);
    player->AddESBattleAttr(EmittingPartType::Armor, &elecFieldArmorESBattleAttr, source);
}

// Brings the layers back to empty while the owner, models and part entries stay, so they can be
// filled again without resolving the members anew.
void UserAttrsData::Clear() {
    if (PlayerAircraft* p = hpListenedPlayer_.get())
        p->onHPMaxChanged.RemoveListener<&UserAttrsData::OnPlayerHPMaxChanged>(this);
    // Without this reset OnPlayerInit would take the same fighter for one already listened to,
    // return early and never attach the listener again.
    hpListenedPlayer_ = nullptr;
    tmpExtraSkills.clear();
    tmpSkillTypes.clear();
    usedAssistSkillConfIds.clear();
    ultimateSkillData_.reset();
    for (SpecialAttr* s : {&fighterSpecialAttr, &skillSpecialAttr, &stageSpecialAttr, &actorSpecialAttr})
        s->Clear();
    for (EmitAttr* s : {&fighterEmitAttr, &talentEmitAttr, &equipEmitAttr, &levelEmitAttr, &skillEmitAttr,
                        &gemEmitAttr, &actorEmitAttr})
        s->Clear();
    for (BattleAttr* s :
         {&fighterBattleAttr, &talentBattleAttr, &equipBattleAttr, &levelBattleAttr, &skillBattleAttr,
          &gemBattleAttr, &actorBattleAttr, &suitBattleAttr, &stageBattleAttr, &debugBattleAttr})
        s->Clear();
    // Only the values are reset; each part keeps its key, as the constructor entered it.
    for (auto& [part, name] : emittingPresetDic) name = std::nullopt;
    for (PartEmitAttrs* m : {&fighterEmitAttrDic, &equipEmitAttrDic, &skillEmitAttrDic, &gemEmitAttrDic,
                             &actorEmitAttrDic, &activeSkillEmitAttrDic})
        EmptyEveryPart(*m);
    for (PartBattleAttrs* m :
         {&fighterBattleAttrDic, &equipBattleAttrDic, &skillBattleAttrDic, &gemBattleAttrDic,
          &actorBattleAttrDic, &activeSkillBattleAttrDic, &hpMAXBattleAttrDic})
        EmptyEveryPart(*m);
    for (auto& [part, list] : fighterESBuffDic) list.clear();
    for (auto& [part, list] : equipESBuffDic) list.clear();
    toUnitBuffs.clear();
    toPetBuffs.clear();
}

}  // namespace Veltrane::Data
