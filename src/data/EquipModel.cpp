/*
 * Manages the player's equipment on one persisted record, which holds the owned pieces and the
 * links from places to entity ids. Requests only go out to EquipService; the Apply methods and
 * S2CUseEquip write approved results into the record and save it. Grade, compose and change
 * results remove the consumed pieces, add the new ones and ask the service to equip again where a
 * place was freed. Init must run first, because it supplies the record, the config and the models
 * used throughout. The merge lists and preview entities are derived from that data and have to be
 * rebuilt when it changes.
 */
#include "data/EquipModel.h"

#include <algorithm>
#include <set>
#include <string>

#include "config/ConfigSeams.h"
#include "config/EquipConfig.h"
#include "config/EquipExtensions.h"
#include "config/GameConst.h"
#include "config/ItemUtil.h"
#include "data/CombatPowerModel.h"
#include "data/CommonModel.h"
#include "data/DataSeams.h"
#include "data/DataStorage.h"
#include "data/DomainServices.h"
#include "data/IEquipSuitModel.h"
#include "data/IModelProxy.h"
#include "data/ModelEvents.h"
#include "data/TalentModel.h"
#include "engine/core/Debug.h"
#include "foundation/GameContext.h"

using Veltrane::Data::EquipExtensions;
using Veltrane::Data::ItemUtil;

void EquipModel::DeclareInjection(InjectionTable<EquipModel>& t) {
    t.Inject<IModelProxy>("modelProxy", &EquipModel::modelProxy);
    t.Inject<CommonModel>("commonModel", &EquipModel::commonModel);
    t.Inject<Veltrane::Data::EquipConfig>("equipConfig", &EquipModel::equipConfig);
    t.Inject<TalentModel>("talentModel", &EquipModel::talentModel);
}

void EquipModel::Init() {
    // Injection comes first because the preview loop below reads equipConfig.
    GameContext::Resolve(this);
    // The script-side tables and the fighter answer through seams a set-up may leave out.
    suitConfig = FindSeam<IEquipSuitConfig>();
    suitModel = FindSeam<IEquipSuitModel>();
    fighterModel = FindSeam<IFighterContribution>();
    // Both records must already be registered in DataStorage; a missing key throws
    // KeyNotFoundException and Init stops here.
    equipPrstData = GetRecordPart<PrstData::EquipPrstData>(PrstDataKey::EQUIP);
    corePrstData = GetRecordPart<PrstData::CorePrstData>(PrstDataKey::CORE);
    if (equipPrstData->ver <= 1) {
        // Records stored before version 2 could hold entities at level or grade 0; the next save writes
        // version 2.
        for (auto& entity : equipPrstData->ownedComps) {
            // Raises 0 to 1 and leaves a level such as 7 alone. It happens before
            // RefreshCanMergeComp, so the merge lists are grouped by the corrected grades.
            entity.lv = std::max(entity.lv, 1);
            entity.gr = std::max(entity.gr, 1);
        }
    }
    // emplace keeps an entry that already exists, so without this clear a second Init would hold
    // on to the previews of the first.
    defaultEntityDic.clear();
    for (const auto& [id, def] : equipConfig->compDefDic) {
        const auto levels = equipConfig->attributeLevelDic.find(def->group);
        const auto grades = equipConfig->equipStageDic.find(def->group);
        if (levels == equipConfig->attributeLevelDic.end() || levels->second.empty() ||
            grades == equipConfig->equipStageDic.end() || grades->second.empty()) {
            engine::Debug::LogError("Equipment component " + std::to_string(id) +
                                    " has no preview: its group " + std::to_string(def->group) +
                                    " lacks level or grade rows.");
            continue;
        }
        // The preview takes the level and grade of the group's last rows. Calling back() is valid
        // because the check above has skipped groups with an empty list.
        defaultEntityDic.emplace(id, GenerateEquipEntityWithoutId(id, levels->second.back()->levelValue,
                                                                  grades->second.back()->grade));
    }
    RefreshCanMergeComp();
}

void EquipModel::Save() { equipPrstData->Save(); }

void EquipModel::ResolveDefs(CompEntity& entity) const {
    // suitConfig may be null here, since Init accepts a set-up without that seam. The call can
    // throw; ReplaceAllOwnedEquipEntities catches that for each entity.
    EquipExtensions::SetCompDef(entity, *equipConfig, suitConfig.get());
}

float EquipModel::EquipEnhancedValue() const {
    return talentModel ? talentModel->GetEquipEnhancedValue() : 1.0f;
}

// ---- queries ----

EquipModel::CompEntity* EquipModel::GetOwnedEquipEntity(int32_t id) {
    // The result points into ownedComps, so it must not be kept across a call that adds or removes
    // pieces. An unknown id gives null, which callers have to check.
    for (auto& entity : equipPrstData->ownedComps)
        if (entity.id == id) return &entity;
    return nullptr;
}

const EquipModel::CompEntity* EquipModel::GetOwnedEquipEntity(int32_t id) const {
    for (const auto& entity : equipPrstData->ownedComps)
        if (entity.id == id) return &entity;
    return nullptr;
}

void EquipModel::GetOwnedEquipEntities(std::vector<CompEntity>& coll) const {
    // Appends copies after whatever coll already holds. Changing them does not change the record.
    coll.insert(coll.end(), equipPrstData->ownedComps.begin(), equipPrstData->ownedComps.end());
}

void EquipModel::GetOwnedEquipEntities(std::vector<CompEntity>& coll, int32_t compType) const {
    // A piece whose definition could not be resolved has no ownerDef and is left out instead of
    // being dereferenced.
    for (const auto& entity : equipPrstData->ownedComps)
        if (entity.ownerDef && entity.ownerDef->compType == compType) coll.push_back(entity);
}

void EquipModel::GetOwnedSuitEquipEntities(std::vector<CompEntity>& coll) const {
    for (const auto& entity : equipPrstData->ownedComps)
        if (entity.suitDef) coll.push_back(entity);
}

int32_t EquipModel::GetOwnedEquipEntityCount(int32_t compId) const {
    return static_cast<int32_t>(std::count_if(equipPrstData->ownedComps.begin(),
                                              equipPrstData->ownedComps.end(),
                                              [&](const CompEntity& e) { return e.compId == compId; }));
}

int32_t EquipModel::GetOwnedCount() const { return static_cast<int32_t>(equipPrstData->ownedComps.size()); }

void EquipModel::GetUnusedEquipEntities(std::vector<CompEntity>& coll) const {
    for (const auto& entity : equipPrstData->ownedComps)
        if (!IsUsedEquipEntity(entity)) coll.push_back(entity);
}

void EquipModel::GetUnderTopRatingEquipEntities(std::vector<CompEntity>& coll, int32_t compType) const {
    for (const auto& entity : equipPrstData->ownedComps) {
        if (!entity.ownerDef) continue;
        // A compType of 0 accepts every type; another value keeps only the pieces of that type.
        if (compType != 0 && entity.ownerDef->compType != compType) continue;
        if (entity.gr < EquipExtensions::GetMaxGrade(entity)) coll.push_back(entity);
    }
}

bool EquipModel::IsUsedEquipEntity(const CompEntity& entity) const {
    return GetPlaceIdByEntityId(entity) != -1;
}

int32_t EquipModel::GetPlaceIdByEntityId(const CompEntity& entity) const {
    // Only the id is compared, so a copy of an owned piece works as well as the piece itself. The
    // answer -1 means that no place holds it, and IsUsedEquipEntity relies on that value.
    for (const auto& used : equipPrstData->usedComps)
        if (used.compEntityID == entity.id) return used.placeID;
    return -1;
}

const EquipModel::CompEntity* EquipModel::GetUsedEquipEntity(int32_t placeId) const {
    // Goes from place to link to owned piece. Null therefore means either an empty place or a link
    // whose entity is no longer owned; GetUsedEquipEntityId turns both into -1.
    for (const auto& used : equipPrstData->usedComps)
        if (used.placeID == placeId) return GetOwnedEquipEntity(used.compEntityID);
    return nullptr;
}

int32_t EquipModel::GetUsedEquipEntityId(int32_t placeId) const {
    const CompEntity* entity = GetUsedEquipEntity(placeId);
    return entity ? entity->id : -1;
}

void EquipModel::GetUsedEquipEntities(std::vector<CompEntity>& coll) const {
    // Links to pieces that are no longer owned are passed over, so fewer entities than links can
    // come back.
    for (const auto& used : equipPrstData->usedComps)
        if (const CompEntity* entity = GetOwnedEquipEntity(used.compEntityID)) coll.push_back(*entity);
}

const std::vector<PrstData::EquipUsedRecord>& EquipModel::GetUsedEquipRecord() const {
    return equipPrstData->usedComps;
}

const EquipModel::CompEntity* EquipModel::GetDefaultEntity(int32_t compId) const {
    // The pointer refers to the preview table and is good only until the next Init clears it.
    const auto it = defaultEntityDic.find(compId);
    return it == defaultEntityDic.end() ? nullptr : &it->second;
}

bool EquipModel::NeedChosePlaceForChangeEquip(const CompEntity& entity) const {
    const auto place = equipConfig->GetCanEquippedPlace(entity);
    if (!place) return false;
    // The config names a single place for the piece. If that is either of the two UAV places, the
    // player has to pick a side; a piece without a place needs no choice.
    return place->id == static_cast<int32_t>(PlaceId::UAV_L) ||
           place->id == static_cast<int32_t>(PlaceId::UAV_R);
}

void EquipModel::RefreshCanMergeComp() {
    // Groups entity ids by component and then by grade: ids 4, 7 and 9 of component 101 at grade 2
    // become mergeListDic[101][2] = {4, 7, 9}. This is a snapshot. Adding, consuming or applying
    // pieces does not rebuild it, so call this after such changes before relying on
    // HaveCanMergeEquipComp.
    mergeListDic.clear();
    for (const auto& entity : equipPrstData->ownedComps)
        mergeListDic[entity.compId][entity.gr].push_back(entity.id);
}

bool EquipModel::HaveCanMergeEquipComp() const {
    for (const auto& [compId, grades] : mergeListDic)
        for (const auto& [grade, ids] : grades)
            if (ids.size() >= 3) return true;
    return false;
}

bool EquipModel::HaveUpgradeableEquipComp() const {
    for (const auto& entity : equipPrstData->ownedComps) {
        if (!entity.ownerDef) continue;
        EquipExtensions::AttributeLevelPtr row;
        try {
            // The lookup can throw for a piece. Such a piece is skipped, so that one bad entry
            // does not hide the hint for the others.
            row = EquipExtensions::GetAttrLevel(entity);
        } catch (const std::exception&) {
            continue;
        }
        // The piece must have a level row, an affordable price in that row and a place it is
        // equipped in. Pieces in the bag never raise the hint.
        if (!row || !commonModel->CheckItems(row->updConsumeItems) || !IsUsedEquipEntity(entity)) continue;
        int32_t lvInGrade = 0;
        int32_t lvMaxInGrade = 0;
        EquipExtensions::GetLvInGrade(entity, lvInGrade, lvMaxInGrade);
        // A piece at the top level of its grade cannot be levelled further there: level 9 of 10
        // raises the hint, 10 of 10 does not.
        if (lvInGrade != lvMaxInGrade) return true;
    }
    return false;
}

// ---- refunds and previews ----

std::vector<QVConfig::ItemBundle> EquipModel::GetDecomposeItemBundle(
    bool isComposeReturn, const std::vector<int32_t>& compEntityIds) const {
    std::vector<QVConfig::ItemBundle> bundles;
    // For a compose return the first piece gives no refund: ids {5, 8, 9} refund only 8 and 9. For
    // a decompose all three are counted.
    for (size_t i = isComposeReturn ? 1 : 0; i < compEntityIds.size(); ++i) {
        const CompEntity* entity = GetOwnedEquipEntity(compEntityIds[i]);
        // A piece at level 1 has had nothing spent on levels, and a piece without ownerDef has no
        // group to look up.
        if (!entity || !entity->ownerDef || entity->lv <= 1) continue;
        // The item types the group's level rows spend, ascending; the others were never spent.
        std::set<int32_t> types;
        for (const auto& row : equipConfig->GetEquipAttrLevelList(entity->ownerDef->group))
            for (const auto& item : row->updConsumeItems) types.insert(item.itemType);
        for (int32_t type : types) {
            const QVConfig::ItemBundle spent = EquipExtensions::GetLevelCostItemCount(*entity, type);
            if (spent.itemCount <= 0) continue;
            // Refunds are merged by item type across the pieces: 300 and 200 of the same type
            // become one bundle of 500. Bundles keep the order in which their types first appear.
            auto it = std::find_if(bundles.begin(), bundles.end(),
                                   [&](const QVConfig::ItemBundle& b) { return b.itemType == type; });
            if (it == bundles.end())
                bundles.push_back(spent);
            else
                it->itemCount += spent.itemCount;
        }
    }
    return bundles;
}

std::vector<QVConfig::ItemViewInfo> EquipModel::GetDecomposePreview(
    bool isComposeReturn, const std::vector<int32_t>& compEntityIds) const {
    std::vector<QVConfig::ItemViewInfo> views;
    for (const auto& bundle : GetDecomposeItemBundle(isComposeReturn, compEntityIds))
        views.push_back(ItemUtil::ToItemViewInfo(bundle));
    return views;
}

std::vector<QVConfig::ItemViewInfo> EquipModel::GetRollbackPreview(const CompEntity& entity) const {
    std::vector<QVConfig::ItemViewInfo> views;
    const auto grade = EquipExtensions::GetGradeDef(entity);
    // Without a grade definition only the level refund below is shown.
    if (grade) {
        for (const auto& material : grade->rollbackMaterial)
            views.push_back(ItemUtil::ToItemViewInfo(material));
        for (const auto& self : grade->rollbackSelf) {
            // Each returned piece gets a view of its own: an equipCount of 3 gives three views
            // with a count of 1, not one view with a count of 3.
            for (int32_t k = 0; k < self.equipCount; ++k) {
                QVConfig::ItemDropBundle bundle;
                bundle.equipId = entity.compId;
                bundle.equipLv = self.equipLv;
                bundle.equipGr = self.equipGr;
                bundle.equipCount = 1;
                views.push_back(ItemUtil::ToItemViewInfo(bundle));
            }
        }
    }
    if (entity.lv > 1) {
        // Passes false because the piece is the first and only id and would otherwise be skipped.
        // The refund is looked up by id, so an entity that is not owned adds nothing here.
        for (const auto& view : GetDecomposePreview(false, {entity.id})) views.push_back(view);
    }
    return views;
}

// ---- proposals ----

QVConfig::EquipData::ComposeData EquipModel::CalcEquipCompCompose(const std::vector<int32_t>& compEntityIds) {
    QVConfig::EquipData::ComposeData data;
    for (int32_t id : compEntityIds) {
        const CompEntity* entity = GetOwnedEquipEntity(id);
        // An unknown id still adds a default entity, which keeps oldCompEntities aligned index by
        // index with compEntityIds.
        data.oldCompEntities.push_back(entity ? *entity : CompEntity{});
    }
    // An empty list is handled like a first id that is not owned: newComp stays unset, while the
    // refunds and ids are still filled in. ApplyComposeEquipComp checks for that.
    const CompEntity* first = compEntityIds.empty() ? nullptr : GetOwnedEquipEntity(compEntityIds.front());
    if (first) {
        // The proposal copies the component of the first piece and draws a fresh entity id, which
        // is used up even if the proposal is never applied. The piece is not added to the owned
        // set here.
        const CompEntity made = GenerateEquipEntity(first->compId, 999, 999);
        data.newComp =
            std::make_shared<const RmtUserData::EquipComp>(RmtUserData::EquipComp::FromCompEntity(made));
    } else {
        engine::Debug::LogWarning("A compose proposal names an entity the player does not own.");
    }
    data.returnItems = GetDecomposeItemBundle(true, compEntityIds);
    data.compEntityIds = compEntityIds;
    return data;
}

QVConfig::EquipData::DecomposeData EquipModel::CalcEquipCompDecompose(
    const std::vector<int32_t>& compEntityIds) const {
    QVConfig::EquipData::DecomposeData data;
    data.compEntityIds = compEntityIds;
    // A decompose keeps every piece and sets it back to level 1, so newLevels runs parallel to the
    // ids. The refund is worked out from the current levels, which stay as they are until
    // ApplyDecomposeEquipComp.
    data.newLevels.assign(compEntityIds.size(), 1);
    data.returnItems = GetDecomposeItemBundle(false, compEntityIds);
    return data;
}

// ---- generation ----

int32_t EquipModel::NextEntityId() {
    int32_t highest = 0;
    for (const auto& entity : equipPrstData->ownedComps) highest = std::max(highest, entity.id);
    // Takes both the owned ids and the last generated one into account. With 3 and 8 owned and
    // nothing generated above 8, the answer is 9. If 9 is then consumed, or was only proposed, the
    // next answer is still 10, so the id is not handed out twice.
    lastGenEquipEntityId = std::max(highest, lastGenEquipEntityId) + 1;
    return lastGenEquipEntityId;
}

EquipModel::CompEntity EquipModel::GenerateEquipEntity(int32_t equipCompId, int32_t lv, int32_t gr) {
    return GenerateEquipEntitySpecifiedId(NextEntityId(), equipCompId, lv, gr);
}

EquipModel::CompEntity EquipModel::GenerateEquipEntitySpecifiedId(int32_t id, int32_t equipCompId, int32_t lv,
                                                                  int32_t gr) const {
    CompEntity entity;
    entity.id = id;
    entity.compId = equipCompId;
    entity.lv = lv;
    entity.gr = gr;
    // Runs after the fields are filled, because the definitions are looked up from them. The new
    // entity is only returned; the caller decides whether it joins the owned set.
    ResolveDefs(entity);
    return entity;
}

EquipModel::CompEntity EquipModel::GenerateEquipEntity(const RmtUserData::EquipComp& comp) const {
    // Keeps the id the result carries instead of drawing one. Once the piece is owned,
    // NextEntityId sees that id and counts past it.
    return GenerateEquipEntitySpecifiedId(comp.id, comp.comp_id, comp.lv, comp.gr);
}

EquipModel::CompEntity EquipModel::GenerateEquipEntityWithoutId(int32_t equipCompId, int32_t lv,
                                                                int32_t gr) const {
    // The id -1 marks a piece that exists only for display and uses up no real id.
    return GenerateEquipEntitySpecifiedId(-1, equipCompId, lv, gr);
}

EquipModel::CompEntity EquipModel::GenerateNextGradeEquipEntity(const CompEntity& entity) const {
    // The copy carries the resolved definitions along, so only the id and grade need changing. The
    // grade is not checked against GetMaxGrade; callers have to do that first.
    CompEntity next = entity;
    next.id = -1;
    next.gr = entity.gr + 1;
    return next;
}

// ---- owned set ----

void EquipModel::AddEquipEntity(const CompEntity& entity, bool isSave) {
    // The entity is stored as it is, so its definitions must be resolved beforehand. Growing the
    // list can invalidate pointers from GetOwnedEquipEntity. The Apply methods pass false for
    // isSave and save once at their end.
    equipPrstData->ownedComps.emplace_back(entity);
    if (isSave) Save();
}

void EquipModel::AcquireEquipEntity(CompEntity entity) {
    ResolveDefs(entity);
    AddEquipEntity(entity, true);
}

void EquipModel::ReplaceAllOwnedEquipEntities(const std::vector<CompEntity>& entities) {
    // The list is emptied before the copy starts, so entities must not be a reference to
    // ownedComps itself. The place links are left alone; CheckUsedEquipEntities drops those whose
    // piece has gone.
    equipPrstData->ownedComps.clear();
    for (CompEntity entity : entities) {
        try {
            // A failed lookup costs the piece its definition but not its place in the record. The
            // queries that need ownerDef then pass over it.
            ResolveDefs(entity);
        } catch (const std::exception& e) {
            engine::Debug::LogError("Equipment entity " + std::to_string(entity.id) +
                                    " kept without its definition: " + e.what());
        }
        equipPrstData->ownedComps.emplace_back(entity);
    }
    Save();
    RefreshCanMergeComp();
}

void EquipModel::ReplaceAllUsedEquipEntities(const std::map<int32_t, int32_t>& placeToEntity) {
    equipPrstData->usedComps.clear();
    // The map has one entry per place, so no place gets two links. The entity ids are stored
    // without checking that they are owned.
    for (const auto& [place, entity] : placeToEntity) equipPrstData->usedComps.emplace_back(place, entity);
    Save();
}

void EquipModel::CheckUsedEquipEntities() {
    auto& used = equipPrstData->usedComps;
    // Walks backwards so that an erase moves only entries already visited. For three links the
    // index runs 2, 1, 0, and the test before the decrement ends the loop without wrapping the
    // unsigned index.
    for (size_t i = used.size(); i-- > 0;)
        if (!GetOwnedEquipEntity(used[i].compEntityID))
            used.erase(used.begin() + static_cast<std::ptrdiff_t>(i));
    Save();
}

void EquipModel::UpgradeEquipEntityLevel(int32_t compEntityId) {
    CompEntity* entity = GetOwnedEquipEntity(compEntityId);
    if (!entity) {
        engine::Debug::LogWarning("A level-up names equipment entity " + std::to_string(compEntityId) +
                                  ", which the player does not own; skipped.");
        return;
    }
    // Turns the single step into an absolute level: a piece at level 4 is set to 5. Applying it
    // twice raises the piece twice, whereas repeating the overload with a level changes nothing
    // more.
    UpgradeEquipEntityLevel(compEntityId, entity->lv + 1);
}

void EquipModel::UpgradeEquipEntityLevel(int32_t compEntityId, int32_t lv) {
    CompEntity* entity = GetOwnedEquipEntity(compEntityId);
    if (!entity) {
        engine::Debug::LogWarning("A level update names equipment entity " + std::to_string(compEntityId) +
                                  ", which the player does not own; skipped.");
        return;
    }
    entity->lv = lv;
    Save();
}

// ---- approved results ----

bool EquipModel::PlaceTakes(int32_t placeId, const CompEntity& entity) const {
    // The place must exist before the config is asked whether it takes the piece; && keeps that
    // order for an unknown place id.
    return equipConfig->GetPlaceDef(placeId) && equipConfig->GetPlaceCanEquipped(placeId, entity);
}

int32_t EquipModel::ConsumeEntity(int32_t id, bool& wasEquipped, bool& known) {
    // Removes one owned piece and reports whether it was known and equipped. The return value is 0
    // both for an unknown piece and for one that was not equipped, so callers must look at
    // wasEquipped before using the place. Nothing is saved here; that is left to the caller.
    auto& owned = equipPrstData->ownedComps;
    const auto it = std::find_if(owned.begin(), owned.end(), [&](const CompEntity& e) { return e.id == id; });
    known = it != owned.end();
    wasEquipped = false;
    if (!known) {
        engine::Debug::LogWarning("An equipment result names entity " + std::to_string(id) +
                                  ", which the player does not own; skipped.");
        return 0;
    }
    const int32_t place = GetPlaceIdByEntityId(*it);
    if (place != -1) {
        wasEquipped = true;
        // The unequip goes out while the piece is still owned, because S2CUseEquip ignores an
        // entity it cannot find. The call must not add or remove owned pieces, since the iterator
        // is used again for the erase below.
        EquipService::GetInstance().UseEquip(false, place, id);
    }
    owned.erase(it);
    return place == -1 ? 0 : place;
}

bool EquipModel::ApplyComposeEquipComp(const QVConfig::EquipData::ComposeData& data) {
    bool anyEquipped = false;
    int32_t place = 0;
    for (int32_t id : data.compEntityIds) {
        bool equipped = false;
        bool known = false;
        const int32_t at = ConsumeEntity(id, equipped, known);
        // The first equipped piece decides the place, wherever it stands in the list: with ids {5,
        // 8, 9}, 8 in place 2 and 9 in place 3, the new piece goes to place 2.
        if (equipped && !anyEquipped) place = at;
        anyEquipped = anyEquipped || equipped;
    }
    // The cast is unchecked, so newComp must hold an EquipComp, as CalcEquipCompCompose makes it.
    const auto newComp = std::static_pointer_cast<const RmtUserData::EquipComp>(data.newComp);
    if (newComp) {
        const CompEntity made = GenerateEquipEntity(*newComp);
        // The piece has to be owned before UseEquip names it, or S2CUseEquip would skip it.
        AddEquipEntity(made, false);
        if (anyEquipped && PlaceTakes(place, made))
            EquipService::GetInstance().UseEquip(true, place, made.id);
    }
    Save();
    // Tells whether a consumed piece was equipped, not whether the new one found a place.
    return anyEquipped;
}

void EquipModel::ApplyDecomposeEquipComp(const QVConfig::EquipData::DecomposeData& data) {
    // Stops at the shorter of the two lists. Only levels change here: the pieces stay owned and
    // equipped, and returnItems is not credited.
    for (size_t i = 0; i < data.compEntityIds.size() && i < data.newLevels.size(); ++i) {
        CompEntity* entity = GetOwnedEquipEntity(data.compEntityIds[i]);
        if (!entity) {
            engine::Debug::LogWarning("A decompose result names entity " +
                                      std::to_string(data.compEntityIds[i]) +
                                      ", which the player does not own; skipped.");
            continue;
        }
        entity->lv = data.newLevels[i];
    }
    Save();
}

bool EquipModel::ApplyEquipGradeUpgradeComp(const std::vector<int32_t>& equipIds,
                                            const RmtUserData::EquipComp& newComp) {
    // An upgrade is the same exchange as a rollback with a single resulting piece.
    return ApplyEquipGradeRollbackComp(equipIds, {newComp});
}

bool EquipModel::ApplyEquipGradeRollbackComp(const std::vector<int32_t>& equipIds,
                                             const std::vector<RmtUserData::EquipComp>& comps) {
    bool anyEquipped = false;
    bool firstEquipped = false;
    int32_t place = 0;
    for (size_t i = 0; i < equipIds.size(); ++i) {
        bool equipped = false;
        bool known = false;
        const int32_t at = ConsumeEntity(equipIds[i], equipped, known);
        // Only the first entity, the one being upgraded, hands its place on.
        if (i == 0 && equipped) {
            firstEquipped = true;
            place = at;
        }
        anyEquipped = anyEquipped || equipped;
    }
    for (size_t k = 0; k < comps.size(); ++k) {
        const CompEntity made = GenerateEquipEntity(comps[k]);
        AddEquipEntity(made, false);
        // Only the first new piece can take the place; the others stay unequipped. If ids {5, 8}
        // are consumed and only 8 was equipped, its place stays empty, although the result is
        // still true.
        if (k == 0 && firstEquipped && PlaceTakes(place, made))
            EquipService::GetInstance().UseEquip(true, place, made.id);
    }
    Save();
    return anyEquipped;
}

bool EquipModel::ApplyEquipGradeQuickUpgradeComp(const RmtUserData::QuickEquipGradeUpgradeResult& result,
                                                 std::vector<QVConfig::ItemViewInfo>& ivList,
                                                 std::vector<QVConfig::ItemDropBundle>& itemDropBundleList) {
    // reEquip and places hold one element per upgrade entry, and the new piece at index k belongs
    // to entry k. If entry 0 is {5, 8} with 5 in place 2 and entry 1 has no ids, they become
    // {true, false} and {2, 0}, so new piece 0 goes to place 2.
    std::vector<bool> reEquip;
    std::vector<int32_t> places;
    bool anyEquipped = false;
    for (const auto& entry : result.upgrade_list) {
        for (size_t i = 0; i < entry.equip_ids.size(); ++i) {
            bool equipped = false;
            bool known = false;
            const int32_t at = ConsumeEntity(entry.equip_ids[i], equipped, known);
            anyEquipped = anyEquipped || equipped;
            if (i == 0) {
                reEquip.push_back(equipped);
                places.push_back(equipped ? at : 0);
            }
        }
        // An entry without ids still owns its place in the list of new pieces.
        if (entry.equip_ids.empty()) {
            reEquip.push_back(false);
            places.push_back(0);
        }
    }
    for (size_t k = 0; k < result.new_equip_comp_list.size(); ++k) {
        const CompEntity made = GenerateEquipEntity(result.new_equip_comp_list[k]);
        AddEquipEntity(made, false);
        // Both output lists are appended to, one element per new piece, and keep what the caller
        // already had in them.
        ivList.push_back(ItemUtil::EquipToItemViewInfo(made, 1));
        itemDropBundleList.push_back(ItemUtil::ToItemDropBundle(made));
        // The bound matters when there are more new pieces than entries: the extra ones are added
        // but not equipped.
        if (k < reEquip.size() && reEquip[k] && PlaceTakes(places[k], made))
            EquipService::GetInstance().UseEquip(true, places[k], made.id);
    }
    Save();
    return anyEquipped;
}

std::optional<EquipModel::CompEntity> EquipModel::ApplyEquipChangeComp(
    const CompEntity& oldEntity, const RmtUserData::EquipComp& newComp) {
    bool equipped = false;
    bool known = false;
    // oldEntity may refer to the very element that is erased here, so it must not be read after
    // this call.
    const int32_t place = ConsumeEntity(oldEntity.id, equipped, known);
    // With an unknown piece nothing has changed, so the new piece is not added and nothing is
    // saved.
    if (!known) return std::nullopt;
    const CompEntity made = GenerateEquipEntity(newComp);
    AddEquipEntity(made, false);
    if (equipped) EquipService::GetInstance().UseEquip(true, place, made.id);
    Save();
    return made;
}

void EquipModel::S2CUseEquip(bool use, int32_t placeId, int32_t compEntityId) {
    // Writes a single place link in either direction and tells the rest of the game about it. The
    // entity pointer is read again for analytics after the event, so listeners must not add or
    // remove owned pieces.
    const CompEntity* entity = GetOwnedEquipEntity(compEntityId);
    if (!entity) {
        engine::Debug::LogWarning("An equip confirmation names entity " + std::to_string(compEntityId) +
                                  ", which the player does not own; skipped.");
        return;
    }
    auto& used = equipPrstData->usedComps;
    auto analytics = FindSeam<IPlayerDataAnalytics>();
    if (use) {
        const auto it = std::find_if(used.begin(), used.end(), [&](const PrstData::EquipUsedRecord& r) {
            return r.placeID == placeId;
        });
        // A place has at most one link, so equipping over another piece overwrites its link, and
        // that piece becomes unused without a separate unequip.
        if (it != used.end())
            *it = PrstData::EquipUsedRecord(placeId, compEntityId);
        else
            used.emplace_back(placeId, compEntityId);
        // Saved before the event goes out, so listeners find the stored record up to date.
        Save();
        modelProxy->onEquipDataChanged().Invoke(EquipDataChangedFlag::Used);
        commonModel->MarkMinorDataChange(RmtUserData::TypeFlag::EQUIP);
        if (auto power = FindSeam<CombatPowerModel>()) power->equipCompose = false;
        if (analytics) analytics->TrackUsedEquip(placeId, entity->compId, entity->gr, entity->lv);
        return;
    }
    // The link is searched by entity, and placeId is not used for an unequip. A piece that is not
    // equipped ends here without a save or an event.
    const auto it = std::find_if(used.begin(), used.end(), [&](const PrstData::EquipUsedRecord& r) {
        return r.compEntityID == compEntityId;
    });
    if (it == used.end()) return;
    // Copied before the erase, which invalidates the iterator; analytics still needs the place.
    const int32_t place = it->placeID;
    used.erase(it);
    Save();
    modelProxy->onEquipDataChanged().Invoke(EquipDataChangedFlag::Unused);
    commonModel->MarkMinorDataChange(RmtUserData::TypeFlag::EQUIP);
    if (auto power = FindSeam<CombatPowerModel>()) power->equipCompose = false;
    // Zeros for component, grade and level report the place as emptied.
    if (analytics) analytics->TrackUsedEquip(place, 0, 0, 0);
}

// ---- equip requests ----

void EquipModel::UseEquipEntity(int32_t placeId, int32_t compEntityId) {
    if (!GetOwnedEquipEntity(compEntityId)) {
        engine::Debug::LogWarning("An equip request names entity " + std::to_string(compEntityId) +
                                  ", which the player does not own; skipped.");
        return;
    }
    // Only a request: the link changes when S2CUseEquip is called. Of the three overloads, this
    // one checks ownership first.
    EquipService::GetInstance().UseEquip(true, placeId, compEntityId);
}

void EquipModel::UseEquipEntity(const CompEntity& entity) {
    const auto place = equipConfig->GetCanEquippedPlace(entity);
    // Uses the one place the config names for the piece, and does nothing if there is none.
    if (place) EquipService::GetInstance().UseEquip(true, place->id, entity.id);
}

void EquipModel::UseEquipEntity(int32_t placeId, const CompEntity& entity) {
    EquipService::GetInstance().UseEquip(true, placeId, entity.id);
}

void EquipModel::UnuseEquipEntity(const CompEntity& entity) {
    const int32_t place = GetPlaceIdByEntityId(entity);
    if (place != -1) EquipService::GetInstance().UseEquip(false, place, entity.id);
}

// ---- hints ----

void EquipModel::UpdateEquipEntityEquippable(int32_t placeId) {
    const auto place = equipConfig->GetPlaceDef(placeId);
    if (!place) return;
    const CompEntity* equipped = GetUsedEquipEntity(placeId);
    // Compares the equipped grade, 0 for an empty place, with the best grade owned for the place's
    // type. With grade 3 equipped and 3, 4, 5 and 5 owned, both grade 5 pieces are flagged. With
    // grade 5 equipped none is.
    const int32_t a = equipped ? equipped->gr : 0;
    int32_t b = 0;
    bool any = false;
    for (const auto& entity : equipPrstData->ownedComps) {
        if (!entity.ownerDef || entity.ownerDef->compType != place->canEquipped) continue;
        b = any ? std::max(b, entity.gr) : entity.gr;
        any = true;
    }
    if (!any) return;
    for (auto& entity : equipPrstData->ownedComps)
        if (entity.ownerDef && entity.ownerDef->compType == place->canEquipped)
            entity.equippable = a < b && entity.gr == b;
}

void EquipModel::UpdateEquipEntityEquippableByType(int32_t compType) {
    if (const auto place = equipConfig->GetCanEquippedPlace(compType)) UpdateEquipEntityEquippable(place->id);
}

void EquipModel::UpdateAllEquipEntityEquippable() {
    // Counts through the enum values, so the places from Main to UltimateSkill must stay in one
    // ascending range. A value without a place definition is skipped by the callee.
    for (int32_t place = static_cast<int32_t>(PlaceId::Main);
         place <= static_cast<int32_t>(PlaceId::UltimateSkill); ++place)
        UpdateEquipEntityEquippable(place);
}

// ---- service ----

void EquipModel::UpgradeEquipComp(int32_t entityId, bool isInGuide, bool isUpMaxLv) {
    // This and the forwarders below leave the record alone; results come in through the Apply
    // methods.
    EquipService::GetInstance().UpgradeEquipComp(entityId, isInGuide, isUpMaxLv);
}
void EquipModel::ComposeEquipComp(const std::vector<int32_t>& ids) {
    EquipService::GetInstance().ComposeEquipComp(ids);
}
void EquipModel::DecomposeEquipComp(const std::vector<int32_t>& ids) {
    EquipService::GetInstance().DecomposeEquipComp(ids);
}
void EquipModel::UpgradeGradeEquipComp(const std::vector<int32_t>& ids,
                                       const std::vector<PrstData::PieceRecord>& mats) {
    EquipService::GetInstance().UpgradeGradeEquipComp(ids, mats);
}
void EquipModel::RollbackGradeEquipComp(const std::vector<int32_t>& ids) {
    EquipService::GetInstance().RollbackGradeEquipComp(ids);
}
void EquipModel::QuickUpgradeGrade(const std::vector<RmtUserData::QuickEquipGradeUpgrade>& upgrades) {
    EquipService::GetInstance().QuickUpgradeGrade(upgrades);
}
void EquipModel::GetChangeEquipNum() { EquipService::GetInstance().GetChangeEquipNum(); }
void EquipModel::ChangeEquip(int32_t mainEquipId, int32_t assistantEquipId, bool isFree) {
    EquipService::GetInstance().ChangeEquip(mainEquipId, assistantEquipId, isFree);
}

bool EquipModel::isChangeEquipFree() const { return changeEquipNum < GameConst::EQUIP_TRANSFER_FREE_COUNT; }
int32_t EquipModel::getChangeEquipFreeNum() const {
    // Clamped at zero: with a free count of 3 and 5 changes made, the answer is 0 and not -2.
    return std::max(0, GameConst::EQUIP_TRANSFER_FREE_COUNT - changeEquipNum);
}
int32_t EquipModel::getLastChangeEquipDiamondsCost() const {
    return isChangeEquipFree() ? 0 : GameConst::EQUIP_TRANSFER_COST;
}

// ---- sorting ----

void EquipModel::SortEquipComp(int32_t sortType, std::vector<CompEntity>& list) {
    // A piece without a definition counts as type 0 and so sorts ahead of positive types.
    const auto type = [](const CompEntity& e) { return e.ownerDef ? e.ownerDef->compType : 0; };
    if (sortType == static_cast<int32_t>(EquipSortType::Place)) {
        // Type and component ascend while grade and level descend, so the best copy leads its
        // component. Pieces equal in all four keys may end up in either order, as std::sort is not
        // stable.
        std::sort(list.begin(), list.end(), [&](const CompEntity& a, const CompEntity& b) {
            if (type(a) != type(b)) return type(a) < type(b);
            if (a.compId != b.compId) return a.compId < b.compId;
            if (a.gr != b.gr) return a.gr > b.gr;
            return a.lv > b.lv;
        });
    } else if (sortType == static_cast<int32_t>(EquipSortType::Quality)) {
        // Grade outranks level: grade 4 at level 1 comes before grade 3 at level 20. A sortType
        // that matches neither branch leaves the list as it was.
        std::sort(list.begin(), list.end(), [&](const CompEntity& a, const CompEntity& b) {
            if (a.gr != b.gr) return a.gr > b.gr;
            if (a.lv != b.lv) return a.lv > b.lv;
            if (type(a) != type(b)) return type(a) < type(b);
            return a.compId < b.compId;
        });
    }
}
