/*
 * Keeps the player's gems, the slots they sit in and the groups of slots, and answers the queries,
 * red dots and attribute sums built on them. The gem record holds the gems, gemGroupDic holds the
 * slots and gemSlotDic points into it. InitGemGroupAndGemSlot ties these together; it has to run
 * before slots or groups are used, and again after the owned list changes. Setting or removing a
 * gem updates slot and record first and tells listeners afterwards. useGemEntity and MergeGems
 * only pass a request on to GemService.
 */
#include "data/GemModel.h"

#include <algorithm>

#include "config/ConfigSeams.h"
#include "config/GemConfig.h"
#include "data/DataSeams.h"
#include "data/DataStorage.h"
#include "data/DomainServices.h"
#include "data/IModelProxy.h"
#include "data/ModelEvents.h"
#include "data/ModelSeams.h"
#include "engine/core/Debug.h"
#include "foundation/GameContext.h"
#include "foundation/MessageDispatcher.h"
#include "foundation/NotificationEvents.h"
#include "foundation/QVMessage.h"

using GemData::GemEntity;
using GemData::GemSlotEntity;

void GemModel::DeclareInjection(InjectionTable<GemModel>& t) {
    t.Inject<QVConfig::GemConfig>("gemConfig", &GemModel::gemConfig);
    t.Inject<IModelProxy>("modelProxy", &GemModel::modelProxy);
}

// One object stands under two keys, so whoever asks for IGemContribution gets this same model;
// Unregister has to drop both.
void GemModel::Register(const std::shared_ptr<GemModel>& model) {
    GameContext::Register<GemModel>(model);
    GameContext::Register<IGemContribution>(std::static_pointer_cast<IGemContribution>(model));
}

void GemModel::Unregister() {
    GameContext::Unregister<GemModel>();
    GameContext::Unregister<IGemContribution>();
}

// Fetches the record but builds no slots: until InitGemGroupAndGemSlot has run, slot lookups find
// nothing.
void GemModel::Init(std::shared_ptr<ModelData> /*modelData*/) {
    GameContext::Resolve(this);
    prstData = GetRecordPart<PrstData::GemPrstData>(PrstDataKey::GEM);
}

// ---- slots ----

const GemEntity* GemModel::SlotGem(const GemSlotEntity& slot) { return slot.gemEntity(); }

void GemModel::EmbedInSlot(GemSlotEntity& slot, const std::string& uniqueId) {
    slot.EmbedGem(PrstData::GemPrstData::SharedOwnedGems(prstData), uniqueId);
}

void GemModel::DetachSlot(GemSlotEntity& slot) { slot.DetachGem(); }

GemSlotEntity* GemModel::MutableSlot(int32_t slotId) {
    const auto it = gemSlotDic.find(slotId);
    return it == gemSlotDic.end() ? nullptr : it->second;
}

const GemSlotEntity* GemModel::Slot(int32_t slotId) const {
    const auto it = gemSlotDic.find(slotId);
    return it == gemSlotDic.end() ? nullptr : it->second;
}

const GemEntity* GemModel::GetSlotGem(int32_t slotId) const {
    const GemSlotEntity* slot = Slot(slotId);
    return slot ? SlotGem(*slot) : nullptr;
}

std::vector<const GemEntity*> GemModel::UsedGems() const {
    std::vector<GemEntity*> used;
    prstData->GetUsedGemEntities(used);
    return {used.begin(), used.end()};
}

void GemModel::InitGemGroupAndGemSlot() {
    // gemSlotDic holds raw pointers to slots inside gemGroupDic, so the two are emptied and
    // refilled together.
    gemSlotDic.clear();
    gemGroupDic.clear();
    groupOrder.clear();
    try {
        // Sorting moves gems within the vector, so a GemEntity pointer taken earlier may now show
        // another gem. Slots are not affected, as they search by id.
        std::sort(prstData->ownedGems.begin(), prstData->ownedGems.end(),
                  [](const GemEntity& a, const GemEntity& b) {
                      if (a.GetGemType() != b.GetGemType()) return a.GetGemType() < b.GetGemType();
                      return a.GetRating() < b.GetRating();
                  });
        for (const auto& [id, def] : gemConfig->gemGoupDefDic) {
            GemData::GemGroupEntity& group = gemGroupDic[id];
            groupOrder.push_back(id);
            group.def = def;
            for (size_t i = 0; i < group.gemSlotEntities.size(); ++i) {
                GemSlotEntity& slot = group.gemSlotEntities[i];
                slot.groupId = id;
                // Throws when the table gives fewer slot ids than the group has slots. The handler
                // below logs it, and the groups built up to that point stay in place.
                slot.slotId = def->slotIds.at(i);
                // The first record entry for this slot wins. If its gem is not owned, EmbedGem
                // refuses it and the slot stays empty.
                for (const auto& used : prstData->usedGems) {
                    if (used.slotId != slot.slotId) continue;
                    EmbedInSlot(slot, used.uniqueId);
                    break;
                }
                gemSlotDic[slot.slotId] = &slot;
            }
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("The gem groups were not all built: ") + e.what());
    }
}

// ---- queries ----

std::optional<GemEntity> GemModel::GenerateGemEntity(int32_t gemType, int32_t level) const {
    return GenerateGemEntity(gemType, level, GemEntity::NewUniqueId());
}

std::optional<GemEntity> GemModel::GenerateGemEntity(int32_t gemType, int32_t level,
                                                     const std::string& uuid) const {
    // Only the upper end of the level is checked. A type and level missing from the table still
    // give a gem, with a null ownDef. The gem is in no slot, and adding it to the record is up to
    // the caller.
    if (level > QVConfig::GemConfig::maxRating) return std::nullopt;
    GemEntity gem(uuid, 0, gemType, level);
    gem.SetDef(*gemConfig);
    return gem;
}

int32_t GemModel::GetOwnedGemCount() const { return static_cast<int32_t>(prstData->ownedGems.size()); }

const GemEntity* GemModel::GetOwnedGemEntity(const std::string& id) const {
    return prstData->GetOwnedGemEntity(id);
}

// Searches all owned gems, so a hit does not mean that the gem is in a slot; IsUsedGemEntity tells
// that.
const GemEntity* GemModel::GetUsedGemEntity(const std::string& uniqueId) const {
    return prstData->GetOwnedGemEntity(uniqueId);
}

void GemModel::GetUsedGemEntities(std::vector<GemEntity>& gemEntities) const {
    // This list is emptied first, while the other queries that fill a caller's list append to it.
    gemEntities.clear();
    for (const GemEntity* gem : UsedGems())
        if (gem) gemEntities.push_back(*gem);
}

bool GemModel::IsUsedGemEntity(const GemEntity& gemEntity) const {
    for (const GemEntity* gem : UsedGems())
        if (gem && gem->uniqueId == gemEntity.uniqueId) return true;
    return false;
}

void GemModel::GetOwnedGems(std::vector<GemEntity>& gemEntities, bool withUsed) const {
    for (const auto& gem : prstData->ownedGems)
        if (withUsed || !IsUsedGemEntity(gem)) gemEntities.push_back(gem);
}

void GemModel::GetOwnedGemsByGroupType(std::vector<GemEntity>& gemEntities, int32_t groupType,
                                       bool withUsed) const {
    for (const auto& gem : prstData->ownedGems)
        if (gem.GetGroupType() == groupType && (withUsed || !IsUsedGemEntity(gem)))
            gemEntities.push_back(gem);
}

void GemModel::GetUnusedGemsByType(std::vector<GemEntity>& gemEntities, int32_t gemType) const {
    for (const auto& gem : prstData->ownedGems)
        if (gem.GetGemType() == gemType && !IsUsedGemEntity(gem)) gemEntities.push_back(gem);
}

void GemModel::GetMergeAvaliableGems(std::vector<GemEntity>& gemEntities) const {
    // Gems sitting in slots are offered as well.
    for (const auto& gem : prstData->ownedGems)
        if (gem.GetRating() != QVConfig::GemConfig::maxRating) gemEntities.push_back(gem);
}

void GemModel::GetGemGroupEntities(std::vector<const GemData::GemGroupEntity*>& groups) const {
    for (int32_t id : groupOrder) groups.push_back(&gemGroupDic.at(id));
}

void GemModel::SortGemEntities(std::vector<GemEntity>& gemEntities) {
    std::sort(gemEntities.begin(), gemEntities.end(), [](const GemEntity& a, const GemEntity& b) {
        if (a.GetGemType() != b.GetGemType()) return a.GetGemType() < b.GetGemType();
        return a.GetRating() < b.GetRating();
    });
}

namespace {
int32_t DefId(const GemEntity& gem) { return gem.ownDef ? gem.ownDef->id : 0; }
}  // namespace

std::optional<std::vector<GemEntity>> GemModel::GetOneGroupOfCanMergeGems(std::vector<GemEntity>& gems,
                                                                          bool needSort) {
    if (needSort) SortGemEntities(gems);
    // Sorting by type and rating puts equal definitions side by side, so comparing each gem with
    // the two before it is enough: ids 11, 12, 12, 12 match at k = 3. With needSort false the
    // caller must pass a list already in that order. Fewer than three gems never enter the loop.
    for (size_t k = 2; k < gems.size(); ++k) {
        if (DefId(gems[k]) == DefId(gems[k - 1]) && DefId(gems[k]) == DefId(gems[k - 2]))
            return std::vector<GemEntity>{gems[k], gems[k - 1], gems[k - 2]};
    }
    return std::nullopt;
}

bool GemModel::IsMergeAvaliabe(const GemEntity& gemEntity) const {
    const int32_t id = DefId(gemEntity);
    // Gems in slots count too, since the whole owned list is read.
    return std::count_if(prstData->ownedGems.begin(), prstData->ownedGems.end(), [&](const GemEntity& g) {
               return DefId(g) == id;
           }) >= QVConfig::GemConfig::MERGE_NEEDS_COUNT;
}

bool GemModel::HaveCanMergeGems() {
    // Only gems below the top rating can merge: the candidates the merge screen offers.
    std::vector<GemEntity> candidates;
    GetMergeAvaliableGems(candidates);
    const auto group = GetOneGroupOfCanMergeGems(candidates, true);
    // The stored group is emptied when nothing matches, so an old answer does not linger.
    oneGroupCanMergeGemEntities = group ? *group : std::vector<GemEntity>{};
    return group.has_value();
}

// ---- changes ----

void GemModel::UseGemEntity(int32_t slotId, const GemEntity& entity) {
    GemSlotEntity* slot = MutableSlot(slotId);
    // Both checks come before any change, so a refused call leaves slot and record as they were.
    if (!slot) {
        engine::Debug::LogWarning("A gem is set into slot " + std::to_string(slotId) +
                                  ", which no group has; skipped.");
        return;
    }
    if (!prstData->GetOwnedGemEntity(entity.uniqueId)) {
        engine::Debug::LogWarning("Gem " + entity.uniqueId +
                                  " is set into a slot, but the player does not own it; skipped.");
        return;
    }
    // The gem held before is released first, so that its slotId does not go on naming this slot. A
    // swap therefore raises Unused and then Used.
    if (SlotGem(*slot)) UnUseGemEntity(slotId);
    EmbedInSlot(*slot, entity.uniqueId);
    prstData->RecordUseGem(slotId, entity.uniqueId);
    modelProxy->onGemDataChanged().Invoke(GemDataChangedFlag::Used);
}

void GemModel::UnUseGemEntity(int32_t slotId) {
    const GemSlotEntity* slot = Slot(slotId);
    if (const GemEntity* held = slot ? SlotGem(*slot) : nullptr) UnuseGemEntity(*held);
}

void GemModel::UnuseGemEntity(const GemEntity& gemEntity) {
    // Copied because gemEntity may be the very gem in the owned list, and the id is still needed
    // after the slot has been changed.
    const std::string id = gemEntity.uniqueId;
    if (GemSlotEntity* slot = MutableSlot(gemEntity.slotId)) DetachSlot(*slot);
    prstData->RecordUnUseGem(id);
    modelProxy->onGemDataChanged().Invoke(GemDataChangedFlag::Unused);
}

void GemModel::AquireGems(const std::vector<GemEntity>& gemEntities) {
    // Runs before the new gems join and compares them with the slots as they are now, so the
    // groups have to be built already.
    SetRedDotInfo(gemEntities);
    prstData->AquireGems(gemEntities);
    // The owned list has grown and is sorted again: the slots take their gems afresh.
    InitGemGroupAndGemSlot();
    if (auto controller = FindSeam<IGameController>())
        controller->OnViewBadgeStageChanged(Veltrane::BattleCore::ViewBadgeFlag::Gem);
}

void GemModel::DetachSlots(const std::vector<GemEntity>& gemEntities) {
    for (const auto& gem : gemEntities) {
        const GemEntity* owned = prstData->GetOwnedGemEntity(gem.uniqueId);
        // The owned gem's slotId is preferred, as the caller's copy may date from before the gem
        // was moved.
        const int32_t slotId = owned ? owned->slotId : gem.slotId;
        if (GemSlotEntity* slot = MutableSlot(slotId)) DetachSlot(*slot);
    }
}

void GemModel::DestroyOwnedGemEntities(const std::vector<GemEntity>& gemEntities) {
    // Detaching has to precede the removal: a slot reaches its gem through the owned list and
    // could not find it afterwards.
    DetachSlots(gemEntities);
    prstData->RemoveOwnedGems(gemEntities);
    InitGemGroupAndGemSlot();
}

std::optional<GemEntity> GemModel::MergeGemsPrstData(const std::vector<GemEntity>& gemEntities) {
    if (gemEntities.empty()) return std::nullopt;
    const GemEntity& first = gemEntities.front();
    // The first gem alone decides the outcome: a first gem of rating 4 gives the same type at
    // rating 5, if the top rating allows it. The caller has to make sure that the gems match.
    auto made = GenerateGemEntity(first.GetGemType(), first.GetRating() + 1);
    if (!made) {
        engine::Debug::LogWarning("Gems at the top rating cannot merge; nothing changed.");
        return std::nullopt;
    }
    // The red dots are judged here while the merged gems may still sit in slots: a new gem of
    // rating 5 marks a slot of its group type that holds a merged gem of rating 4.
    AquireGems({*made});
    DestroyOwnedGemEntities(gemEntities);
    return made;
}

void GemModel::ReplaceSavedGemData(const std::vector<GemEntity>& entities) {
    prstData->ReplaceSavedData(entities, *gemConfig);
    // The server's gems are the player's now: stored at once, as the other synced parts are, so a restart
    // (or an offline run) does not start from the gems held before.
    prstData->SaveData();
    InitGemGroupAndGemSlot();
}

void GemModel::SetRedDotInfo(const std::vector<GemEntity>& gemEntities) {
    std::vector<int32_t> dots = prstData->redDotSlotIds;
    for (const auto& gem : gemEntities) {
        for (int32_t id : groupOrder) {
            const auto& group = gemGroupDic.at(id);
            if (!group.def || group.def->groupType != gem.GetGroupType()) continue;
            for (const auto& slot : group.gemSlotEntities) {
                const GemEntity* held = SlotGem(slot);
                // A dot goes to a slot that is empty or holds a lower rating: a gem of rating 5
                // marks a slot with 3, but not one with 5.
                if (held && held->GetRating() >= gem.GetRating()) continue;
                if (std::find(dots.begin(), dots.end(), slot.slotId) == dots.end())
                    dots.push_back(slot.slotId);
            }
        }
    }
    prstData->SaveRedDot(dots, false);
}

void GemModel::SetRedDotInfo(int32_t gemId) {
    const auto def = gemConfig->GetGemDefById(gemId);
    if (!def) return;
    // A temporary gem built from the definition carries the group type and rating that the
    // comparison needs; it does not join the owned gems.
    if (auto gem = GenerateGemEntity(def->type, def->level)) SetRedDotInfo(std::vector<GemEntity>{*gem});
}

void GemModel::ClearGroupRedDot(int32_t groupType) {
    std::vector<int32_t> dots = prstData->redDotSlotIds;
    for (int32_t id : groupOrder) {
        const auto& group = gemGroupDic.at(id);
        if (!group.def || group.def->groupType != groupType) continue;
        // Dots of other group types stay, and a slot without a dot changes nothing.
        for (const auto& slot : group.gemSlotEntities) std::erase(dots, slot.slotId);
    }
    prstData->SaveRedDot(dots, true);
}

bool GemModel::CheckRedDot() const {
    // Only dots of slots that a group has count here; a saved id outside them is ignored.
    for (const auto& [slotId, slot] : gemSlotDic)
        if (CheckRedDot(slotId)) return true;
    return false;
}

bool GemModel::CheckRedDot(int32_t slotId) const {
    const auto& dots = prstData->redDotSlotIds;
    return std::find(dots.begin(), dots.end(), slotId) != dots.end();
}

// ---- attributes ----

void GemModel::AddAllGemsToBattleAttr(BattleAttr& attr) const {
    for (const GemEntity* gem : UsedGems())
        if (gem) gem->AddToBattleAttr(attr);
}

void GemModel::AddAllGemsToESBattleAttr(EmittingPartType shooterType, BattleAttr& attr) const {
    for (const GemEntity* gem : UsedGems())
        if (gem) gem->AddToESBattleAttr(shooterType, attr);
}

void GemModel::AddAllGemGroupsToBattleAttr(BattleAttr& attr) const {
    for (int32_t id : groupOrder) gemGroupDic.at(id).AddBattleAttr(attr);
}

void GemModel::AddAllGemGroupsToESBattleAttr(EmittingPartType shooterType, BattleAttr& attr) const {
    for (int32_t id : groupOrder) gemGroupDic.at(id).AddToESBattleAttr(shooterType, attr);
}

void GemModel::AddGemSystemToBattleAttr(BattleAttr& attr) {
    // Two separate contributions: the rows of the gems in use, then the group rows that the
    // ratings in the slots have unlocked.
    AddAllGemsToBattleAttr(attr);
    AddAllGemGroupsToBattleAttr(attr);
}

void GemModel::AddGemSystemToESBattleAttr(EmittingPartType shooterType, BattleAttr& attr) {
    AddAllGemsToESBattleAttr(shooterType, attr);
    AddAllGemGroupsToESBattleAttr(shooterType, attr);
}

void GemModel::GetMergedAllCombineAttrs(std::vector<CombineAttr>& combineAttrs) const {
    // Groups go first with stacking on, so a gem's attribute joins an entry already there instead
    // of adding a second one.
    for (int32_t id : groupOrder) gemGroupDic.at(id).ExtractAttrDefToAttrs(combineAttrs, true);
    for (const GemEntity* gem : UsedGems())
        if (gem) gem->ExtractAttrDefToAttrs(combineAttrs);
}

int32_t GemModel::GetAllGroupExtraCombatPower() {
    int32_t sum = 0;
    for (int32_t id : groupOrder) sum += gemGroupDic.at(id).GetActiveExtraCombatPower();
    return sum;
}

float GemModel::GetAllUsedGemsExtraCombatPower() {
    float sum = 0.0f;
    for (const GemEntity* gem : UsedGems())
        if (gem) sum += static_cast<float>(gem->GetExtraCombatPower());
    return sum;
}

// ---- service ----

void GemModel::useGemEntity(bool use, int32_t soltId, const GemEntity& gemEntity) {
    // Putting a gem in names the target slot, while taking it out uses the gem's own slotId and
    // ignores soltId, so the passed gem must be up to date.
    if (use)
        GemService::GetInstance().UseGemEntity(true, soltId, gemEntity.uniqueId);
    else
        GemService::GetInstance().UseGemEntity(false, gemEntity.slotId, gemEntity.uniqueId);
}

void GemModel::MergeGems(const std::vector<GemEntity>& gemEntities) {
    GemService::GetInstance().MergeGems(gemEntities);
}

void GemModel::S2CUseGemEntity(const std::string& sysType, bool bUse, int32_t slotId) {
    // Only broadcasts the change; slots and record are not touched here.
    MessageDispatcher::Broadcast(QVMessage::UpdatePlayerInfo::UpdatePlayerExtralInfo, TransArg(sysType),
                                 TransArg(bUse), TransArg(slotId));
}
