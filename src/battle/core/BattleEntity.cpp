/*
 * Runs one destructible part of a battle unit: it takes hits, keeps hit points, adds up attributes
 * and drives the emitting systems in its slots. InitProperties ties the part to its owner unit and
 * fills the per-slot stores, UpdateState then ticks it, and Clear strips it for reuse. Collider
 * contacts lead to damage, and damage may lead to ToDestroy. Attribute changes in the owner's or
 * the part's collectors come back as events that rebuild the combined totals. Managers and proxies
 * are reached through the owner, so a part without an owner has none of them.
 */
#include "battle/core/BattleEntity.h"

#include "battle/core/BattleBullet.h"
#include "battle/core/BattleEffect.h"
#include "battle/core/BattleUnit.h"
#include "battle/core/BlastBullet.h"
#include "battle/core/ContactParty.h"
#include "battle/core/DamageCalculator.h"
#include "battle/core/Emitter.h"
#include "battle/core/EmittingSystem.h"
#include "battle/core/FireWarningEffect.h"
#include "battle/core/ItemPool.h"
#include "battle/core/ObjBuffManager.h"
#include "battle/core/RefractBullet.h"
#include "config/GameConst.h"
#include "config/UnitData.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"

std::string BattleEntityId::ToString() const { return engine::Format("s.{0}, e.{1}", s, e); }

// Packs both numbers into one hash: s = 3, e = 7 gives 307. Different ids may share a hash (s = 0,
// e = 100 and s = 1, e = 0 both give 100), so equality must still be compared. The sum is done
// unsigned so that large ids wrap round instead of overflowing a signed integer.
int32_t BattleEntityIdComparer::GetHashCode(const BattleEntityId& id) {
    return static_cast<int32_t>(static_cast<uint32_t>(id.s) * 100u + static_cast<uint32_t>(id.e));
}

BattleEntity::BattleEntity() : buffManager_(std::make_unique<ObjBuffManager>()) {}

// Defined here, where ObjBuffManager is a complete type, because a unique_ptr needs the full type
// to delete what it holds.
BattleEntity::~BattleEntity() = default;

// Only the described fields reach the copy. Run-time state such as the owner, the collectors and
// the cached positions starts from its defaults, and the constructor gives the copy a buff manager
// of its own.
std::unique_ptr<engine::Component> BattleEntity::CloneComponent() const {
    auto copy = std::make_unique<BattleEntity>();
    engine::detail::CopyDescribedFields<BattleEntity>(*this, *copy);
    return copy;
}

void BattleEntity::RemapReferences(const engine::ObjectRemap& map) {
    engine::detail::RemapDescribedFields<BattleEntity>(*this, map);
    for (auto& slot : m_EmittingSysList) map.Remap(slot);
}

// Records the colliders' authored shapes before anything moves them. The lists col, colShape,
// colCenter and colSize run in parallel, so each branch must push one entry to each of them;
// UpdateCollidersPos reads them by the same index.
void BattleEntity::Awake() {
    for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>(true)) {
        col.emplace_back(c);
        if (auto* box = dynamic_cast<engine::BoxCollider*>(c)) {
            colShape.push_back(ColliderShape::Box);
            colCenter.push_back(box->center());
            colSize.push_back(box->size());
        } else if (auto* sphere = dynamic_cast<engine::SphereCollider*>(c)) {
            colShape.push_back(ColliderShape::Sphere);
            colCenter.push_back(sphere->center());
            // The size vector is packed by shape: a sphere keeps its radius in x, a capsule its
            // radius in x and height in y, a box its three edges. UpdateCollidersPos unpacks it in
            // the same way.
            colSize.emplace_back(sphere->radius(), 0.0f, 0.0f);
        } else if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(c)) {
            colShape.push_back(ColliderShape::Capsule);
            colCenter.push_back(capsule->center());
            colSize.emplace_back(capsule->radius(), capsule->height(), 0.0f);
        } else {
            colShape.push_back(ColliderShape::Other);
            colCenter.push_back(engine::Vector3::zero());
            colSize.push_back(engine::Vector3::zero());
        }
    }
    ContactParty::TellEntity(*this);
    lookRotateTarget = m_LookAtRotateTarget ? m_LookAtRotateTarget.get() : transform();
    // The rest rotation is taken once, at creation, so that ResetLookAt can return to it however
    // far the part has turned since.
    lookOrigRotation = lookRotateTarget->localRotation();
    BuildFireEffectLists();
}

// Called from both Awake and InitProperties. The flag lets the second call keep the lists that the
// first one built, until Clear lowers it again. The timers are checked apart from the lists,
// because Clear only zeroes them and leaves their number as it was.
void BattleEntity::BuildFireEffectLists() {
    const size_t slots = m_EmittingSysList.size();
    if (!fireEffectsBuilt_) {
        fireEffects.assign(slots, {});
        // Lists kept from an earlier set-up (or made ahead) serve again with their room.
        for (auto& list : fireEffects) {
            // Swapping takes over the spare's buffer, so a part that comes back from the pool need
            // not allocate again. Once the spares run out, the remaining lists get fresh room from
            // the reserve below.
            if (!spareFireEffects_.empty()) {
                list.swap(spareFireEffects_.back());
                spareFireEffects_.pop_back();
            }
            list.reserve(8);
        }
        fireEffectsBuilt_ = true;
    }
    if (fireEffectTimers.size() != slots) fireEffectTimers.assign(slots, 0.0f);
}

BattleUnit* BattleEntity::ownerUnit() const { return mOwnerUnit.get(); }
// This accessor and the ones after it go through the owner unit and return null or zero without
// one. They therefore stop working as soon as Clear drops the owner.
IBattleManager* BattleEntity::battleManager() const {
    BattleUnit* u = ownerUnit();
    return u != nullptr ? u->battleManager() : nullptr;
}
IObjManagerProxy* BattleEntity::objManagerProxy() const {
    BattleUnit* u = ownerUnit();
    return u != nullptr ? u->objManagerProxy() : nullptr;
}
IBattleModelProxy* BattleEntity::modelProxy() const {
    BattleUnit* u = ownerUnit();
    return u != nullptr ? u->modelProxy() : nullptr;
}
IEffectPlayer* BattleEntity::effectPlayer() const {
    BattleUnit* u = ownerUnit();
    return u != nullptr ? u->effectPlayer() : nullptr;
}
int32_t BattleEntity::unitBranch() const {
    BattleUnit* u = ownerUnit();
    return u != nullptr ? u->unitBranch() : 0;
}

// Returns null in three cases: an index outside the slots, an empty slot, and a component that
// does not implement the slot interface. HasEmittingSys tests only the first of these,
// HasEmittingSysInstance tests all three.
IEntityEmittingSystem* BattleEntity::GetEmittingSys(int32_t index) const {
    if (!ValidIndex(index)) return nullptr;
    return dynamic_cast<IEntityEmittingSystem*>(m_EmittingSysList[static_cast<size_t>(index)].get());
}
bool BattleEntity::HasEmittingSys(int32_t index) const { return ValidIndex(index); }
bool BattleEntity::HasEmittingSysInstance(int32_t index) const { return GetEmittingSys(index) != nullptr; }

// Sets the part up for one life. The owner is stored first, because battleManager and modelProxy
// look it up. Then come the slot stores, the buffs, the listeners and the base attributes, in that
// order. The hit points of 1 are only a start value; CheckHP works out the real maximum from the
// attributes.
void BattleEntity::InitProperties(BattleUnit* owner, const BattleObjectId& objId) {
    mOwnerUnit = owner;
    ownerFighter_ = dynamic_cast<IPlayerAircraft*>(owner);
    IBattleManager* manager = battleManager();
    uniqueId_ = manager != nullptr ? manager->GenerateObjectUniqueId() : 0;
    id = objId;
    hp = 1;
    hpMAX = 1;

    const size_t slots = m_EmittingSysList.size();
    for (size_t i = 0; i < slots; ++i) {
        // A slot may have no system at all; its collectors are still built or emptied below, so
        // that the per-slot lists stay in step with the slot indices.
        if (IEntityEmittingSystem* sys = GetEmittingSys(static_cast<int32_t>(i))) {
            sys->SetSelfIndex(static_cast<int32_t>(i));
            sys->Init(owner, this);
        }
        if (i < esBattleAttrCollList.size()) {
            // A reused part keeps its per-slot stores and only empties them.
            esBattleAttrCollList[i]->Clear();
            esEmitAttrCollList[i]->Clear();
            esCombinedBattleAttrs[i].Clear();
            esCombinedEmitAttrs[i].Clear();
            esBuffManagerList[i]->Clear();
        } else {
            // On a first set-up the stores made ahead by PrepareFirstSetUp are moved in, and
            // whatever is lacking is made on the spot. The five lists grow together, one entry
            // each per slot, which lets the other methods use one index for all of them.
            SlotStores made;
            if (i < preparedSlots_.size()) made = std::move(preparedSlots_[i]);
            if (!made.battle) made.battle = std::make_unique<BattleAttrCollector>(static_cast<int32_t>(i));
            if (!made.emit) made.emit = std::make_unique<EmitAttrCollector>(static_cast<int32_t>(i));
            esBattleAttrCollList.push_back(std::move(made.battle));
            esEmitAttrCollList.push_back(std::move(made.emit));
            esCombinedBattleAttrs.emplace_back();
            esCombinedEmitAttrs.emplace_back();
            auto slotManager = made.buffs ? std::move(made.buffs) : std::make_unique<ObjBuffManager>();
            slotManager->Init(
                BuffOwner::Of(dynamic_cast<EmittingSystem*>(GetEmittingSys(static_cast<int32_t>(i)))),
                modelProxy());
            esBuffManagerList.push_back(std::move(slotManager));
        }
    }

    // What is left here are the emptied shells of stores that were moved out above.
    preparedSlots_.clear();
    buffManager_->Init(BuffOwner::Of(this), modelProxy());
    buffManager_->AddBuffs(initialBuffids, nullptr);

    // Listening begins before the level attributes are added, so that a change raised by that
    // addition can reach OnBattleTotalChanged and rebuild the combined totals.
    ListenToCollectors(true);

    combinedBattleAttr.Clear();
    combinedEmitAttr.Clear();
    combinedSpecialAttr.Clear();
    levelAttr_.Clear();
    // The proxy is obtained through the owner, so a proxy that is not null also means that owner
    // may be used here. Without a proxy, levelAttr_ stays empty and is added as it is.
    if (IBattleModelProxy* proxy = modelProxy()) {
        const UnitData::EntityLevel& row =
            proxy->GetEntityLevel(m_PropertyId, owner->level(), owner->gameObject()->name());
        row.AddToBattleAttr(levelAttr_);
    }
    battleAttrColl_.Add(&levelAttr_, static_cast<int32_t>(AttrSource::EntityLevel));

    // The inherent emit attributes wait until this second pass because AddESEmitAttr quietly
    // ignores an index that has no collector, and on a first set-up the collectors exist only once
    // the loop above has run.
    for (size_t i = 0; i < slots; ++i)
        if (IEntityEmittingSystem* sys = GetEmittingSys(static_cast<int32_t>(i)))
            if (const EmitAttr* inherent = sys->inherentEmitAttr())
                AddESEmitAttr(static_cast<int32_t>(i), inherent, static_cast<int32_t>(AttrSource::Inherent));
    BuildFireEffectLists();
}

// Makes the allocations of a first set-up ahead of time, so that InitProperties mostly moves ready
// objects into reserved lists. It changes no visible state of the part, and a second call returns
// at once.
void BattleEntity::PrepareFirstSetUp() {
    // Set up before (its stores are kept from then), or prepared already.
    if (!esBattleAttrCollList.empty() || !preparedSlots_.empty()) return;
    // The sources and listeners one set-up adds to a collector, with room to spare.
    constexpr size_t kSources = 4, kSetsPerSource = 4;
    const size_t slots = m_EmittingSysList.size();
    esBattleAttrCollList.reserve(slots);
    esEmitAttrCollList.reserve(slots);
    esCombinedBattleAttrs.reserve(slots);
    esCombinedEmitAttrs.reserve(slots);
    esBuffManagerList.reserve(slots);
    preparedSlots_.reserve(slots);
    for (size_t i = 0; i < slots; ++i) {
        SlotStores made;
        made.battle = std::make_unique<BattleAttrCollector>(static_cast<int32_t>(i));
        made.emit = std::make_unique<EmitAttrCollector>(static_cast<int32_t>(i));
        made.buffs = std::make_unique<ObjBuffManager>();
        made.battle->Reserve(kSources, kSetsPerSource);
        made.emit->Reserve(kSources, kSetsPerSource);
        preparedSlots_.push_back(std::move(made));
        if (EmittingSystem* sys = SystemAt(static_cast<int32_t>(i))) sys->PrepareEmitters();
    }
    battleAttrColl_.Reserve(kSources, kSetsPerSource);
    emitAttrColl_.Reserve(kSources, kSetsPerSource);
    specialAttrColl_.Reserve(kSources, kSetsPerSource);
    // The fire effect lists: those built at creation go to the spares at the set-up's clearing.
    fireEffects.reserve(slots);
    fireEffectTimers.reserve(slots);
    spareFireEffects_.reserve(slots);
    const size_t built = fireEffectsBuilt_ ? fireEffects.size() : 0;
    // Counts built lists and spares together, since the built ones become spares later. With 3
    // slots and 3 lists already built none are added; with 3 slots and nothing built, three spares
    // are made.
    while (spareFireEffects_.size() + built < slots) {
        spareFireEffects_.emplace_back();
        spareFireEffects_.back().reserve(8);
    }
}

// Attaches or detaches the handlers on the owner's three collectors and on the part's own. The
// listening_ flag makes repeated calls harmless: without it a second attach would run each handler
// twice per change.
void BattleEntity::ListenToCollectors(bool listen) {
    if (listen == listening_) return;
    listening_ = listen;
    // Detaching goes to the unit that was listened to, not to the current owner, so handlers do
    // not stay behind on the earlier unit if the owner has changed in between.
    BattleUnit* owner = listen ? ownerUnit() : listenedOwner_.get();
    listenedOwner_ = listen ? owner : nullptr;
    auto attach = [listen](auto& event, auto delegate) {
        if (listen)
            event.AddListener(delegate);
        else
            event.RemoveListener(delegate);
    };
    using BattleEvt = BattleAttrCollector::ChangedEvent::Listener;
    // The delegates are bound afresh on each call, so removal works by matching object and method
    // and not by a kept handle.
    const BattleEvt battle = BattleEvt::Bind<&BattleEntity::OnBattleTotalChanged>(this);
    const BattleEvt emit = BattleEvt::Bind<&BattleEntity::OnEmitTotalChanged>(this);
    const BattleEvt special = BattleEvt::Bind<&BattleEntity::OnSpecialTotalChanged>(this);
    const BattleEvt esBattle = BattleEvt::Bind<&BattleEntity::OnESBattleChanged>(this);
    const BattleEvt esEmit = BattleEvt::Bind<&BattleEntity::OnESEmitChanged>(this);
    if (owner != nullptr) {
        attach(owner->battleAttrColl().onChanged(), battle);
        attach(owner->emitAttrColl().onChanged(), emit);
        attach(owner->specialAttrColl().onChanged(), special);
    }
    attach(battleAttrColl_.onChanged(), battle);
    attach(emitAttrColl_.onChanged(), emit);
    attach(specialAttrColl_.onChanged(), special);
    for (auto& c : esBattleAttrCollList) attach(c->onChanged(), esBattle);
    for (auto& c : esEmitAttrCollList) attach(c->onChanged(), esEmit);
}

// The part's total is the owner's total plus the part's own. The slot totals are built on top of
// it, so they must be recalculated after it and not before.
void BattleEntity::RecalcBattle() {
    combinedBattleAttr.Clear();
    if (BattleUnit* owner = ownerUnit()) combinedBattleAttr.Add(&owner->battleAttrColl().totalAttr());
    combinedBattleAttr.Add(&battleAttrColl_.totalAttr());
    RecalcESBattle();
}

void BattleEntity::RecalcEmit() {
    combinedEmitAttr.Clear();
    if (BattleUnit* owner = ownerUnit()) combinedEmitAttr.Add(&owner->emitAttrColl().totalAttr());
    combinedEmitAttr.Add(&emitAttrColl_.totalAttr());
    RecalcESEmit();
}

// Each slot's total is the part's combined total plus what was added to that slot alone. It reads
// combinedBattleAttr as it stands, so that value must be up to date by the time this runs.
void BattleEntity::RecalcESBattle() {
    for (size_t i = 0; i < esCombinedBattleAttrs.size(); ++i) {
        esCombinedBattleAttrs[i].Clear();
        esCombinedBattleAttrs[i].Add(&combinedBattleAttr);
        esCombinedBattleAttrs[i].Add(&esBattleAttrCollList[i]->totalAttr());
    }
}

void BattleEntity::RecalcESEmit() {
    for (size_t i = 0; i < esCombinedEmitAttrs.size(); ++i) {
        esCombinedEmitAttrs[i].Clear();
        esCombinedEmitAttrs[i].Add(&combinedEmitAttr);
        esCombinedEmitAttrs[i].Add(&esEmitAttrCollList[i]->totalAttr());
    }
}

// The same handler serves the owner's collector and the part's own. The totals are rebuilt first,
// so that anyone reacting to the owner's notice already reads the new values.
void BattleEntity::OnBattleTotalChanged(int32_t, int32_t) {
    RecalcBattle();
    if (BattleUnit* owner = ownerUnit()) owner->NotifySubUnitAttrsChanged();
}

void BattleEntity::OnEmitTotalChanged(int32_t, int32_t) {
    RecalcEmit();
    if (BattleUnit* owner = ownerUnit()) owner->NotifySubUnitAttrsChanged();
}

void BattleEntity::OnSpecialTotalChanged(int32_t, int32_t) {
    if (BattleUnit* owner = ownerUnit()) owner->NotifySubUnitSpecialAttrChanged();
}

// A change in a single slot leaves the part's total as it was, so only the slot level is rebuilt.
// The tag, which is the slot index given to the collector when it was made, tells the owner which
// slot changed.
void BattleEntity::OnESBattleChanged(int32_t tag, int32_t) {
    RecalcESBattle();
    if (BattleUnit* owner = ownerUnit()) owner->NotifySubUnitESAttrsChanged(tag);
}

void BattleEntity::OnESEmitChanged(int32_t tag, int32_t) {
    RecalcESEmit();
    if (BattleUnit* owner = ownerUnit()) owner->NotifySubUnitESAttrsChanged(tag);
}

// Sums afresh on each call, so the result is right even if no change event has come in. The
// returned reference is to a member that the next call or recalculation rewrites; copy it if it
// has to last. The slot totals are not touched here.
const BattleAttr& BattleEntity::GetCombinedBattleAttr() {
    combinedBattleAttr.Clear();
    if (BattleUnit* owner = ownerUnit()) combinedBattleAttr.Add(&owner->battleAttrColl().totalAttr());
    combinedBattleAttr.Add(&battleAttrColl_.totalAttr());
    return combinedBattleAttr;
}

const EmitAttr& BattleEntity::GetCombinedEmitAttr() {
    combinedEmitAttr.Clear();
    if (BattleUnit* owner = ownerUnit()) combinedEmitAttr.Add(&owner->emitAttrColl().totalAttr());
    combinedEmitAttr.Add(&emitAttrColl_.totalAttr());
    return combinedEmitAttr;
}

// Special attributes have no slot level and no recalculation on change: OnSpecialTotalChanged only
// passes the notice on, and the sum is made here when somebody asks.
const SpecialAttr& BattleEntity::GetCombinedSpecialAttr() {
    combinedSpecialAttr.Clear();
    if (BattleUnit* owner = ownerUnit()) combinedSpecialAttr.Add(&owner->specialAttrColl().totalAttr());
    combinedSpecialAttr.Add(&specialAttrColl_.totalAttr());
    return combinedSpecialAttr;
}

namespace {
// Drones of drones are not built, but a chain is followed to its end; a loop in it stops here.
constexpr int kMaxHostHops = 8;

// The part and slot a gun of `part` shoots with: while the part's unit serves as a gun of a host part,
// the host part and its slot. `own` is set when the serving unit does not inherit the host's totals: the
// answer is then that host slot's own total.
template <class Attr, class OwnOf>
const Attr* ServedSlot(const BattleEntity*& part, int32_t& index, OwnOf ownOf) {
    // Climbs from a serving unit to the part that hosts it, moving part and index along as it
    // goes. If unit A serves as the gun in slot 2 of part P, a question to a part of A ends at P
    // with index 2. The climb stops at the first unit that is not a gun, at a missing host, or at
    // a part that hosts itself.
    for (int hop = 0; hop < kMaxHostHops; ++hop) {
        const BattleUnit* unit = part->ownerUnit();
        if (unit == nullptr || !unit->asEmittingSys) break;
        const BattleEntity* host = unit->ownerEntityAsES.get();
        if (host == nullptr || host == part) break;
        part = host;
        index = unit->emittingSysIndexAsES;
        // May be null when the host has no collector for that slot. The caller then carries on
        // with part set to the host, finds no combined entry there either, and ends with the empty
        // total.
        if (!unit->inheritEntityAttrAsES) return ownOf(*host, index);
    }
    return nullptr;
}

// A shared empty total, so that the getters can return a reference even when there is nothing to
// refer to.
const BattleAttr& NoBattleAttr() {
    static const BattleAttr none;
    return none;
}
const EmitAttr& NoEmitAttr() {
    static const EmitAttr none;
    return none;
}
}  // namespace

// Tells what a gun of this part shoots with. There are three outcomes: a hosting slot's own total
// if the unit does not inherit, the host's combined slot total if it does, and this part's slot
// total if no host is involved.
const BattleAttr& BattleEntity::GetCombinedESBattleAttr(int32_t index) const {
    const BattleEntity* part = this;
    const int32_t ownIndex = index;
    if (const BattleAttr* own = ServedSlot<BattleAttr>(
            part, index, [](const BattleEntity& e, int32_t i) { return e.GetESBattleAttr(i); }))
        return *own;
    // With no host involved a wrong index is the caller's mistake, and at() throws for it, also
    // when the slots have not been set up yet.
    if (part == this) return esCombinedBattleAttrs.at(static_cast<size_t>(ownIndex));
    // A host without that slot (a template fault, logged when the unit was attached) adds nothing.
    return part->ValidIndex(index) && static_cast<size_t>(index) < part->esCombinedBattleAttrs.size()
               ? part->esCombinedBattleAttrs[static_cast<size_t>(index)]
               : NoBattleAttr();
}
const EmitAttr& BattleEntity::GetCombinedESEmitAttr(int32_t index) const {
    const BattleEntity* part = this;
    const int32_t ownIndex = index;
    if (const EmitAttr* own = ServedSlot<EmitAttr>(
            part, index, [](const BattleEntity& e, int32_t i) { return e.GetESEmitAttr(i); }))
        return *own;
    if (part == this) return esCombinedEmitAttrs.at(static_cast<size_t>(ownIndex));
    return part->ValidIndex(index) && static_cast<size_t>(index) < part->esCombinedEmitAttrs.size()
               ? part->esCombinedEmitAttrs[static_cast<size_t>(index)]
               : NoEmitAttr();
}

namespace {
// A slot's collector; none for an index outside the slots.
template <class C>
C* SlotCollector(const std::vector<std::unique_ptr<C>>& list, int32_t index) {
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].get()
                                                                  : nullptr;
}
}  // namespace

const BattleAttr* BattleEntity::GetESBattleAttr(int32_t index) const {
    const auto* c = SlotCollector(esBattleAttrCollList, index);
    return c != nullptr ? &c->totalAttr() : nullptr;
}
const EmitAttr* BattleEntity::GetESEmitAttr(int32_t index) const {
    const auto* c = SlotCollector(esEmitAttrCollList, index);
    return c != nullptr ? &c->totalAttr() : nullptr;
}
// As with the other slot methods below, a call for an index without a collector does nothing and
// reports nothing. That covers calls made before the first set-up.
void BattleEntity::AddESBattleAttr(int32_t index, const BattleAttr* attr, int32_t source) {
    if (auto* c = SlotCollector(esBattleAttrCollList, index)) c->Add(attr, source);
}
void BattleEntity::RemoveESBattleAttr(int32_t index, const BattleAttr* attr, int32_t source) {
    if (auto* c = SlotCollector(esBattleAttrCollList, index)) c->Remove(attr, source);
}
void BattleEntity::ClearESBattleAttrsBySource(int32_t index, int32_t source) {
    if (auto* c = SlotCollector(esBattleAttrCollList, index)) c->ClearAttrsBySource(source);
}
void BattleEntity::ClearESBattleAttrs(int32_t index) {
    if (auto* c = SlotCollector(esBattleAttrCollList, index)) c->Clear();
}
void BattleEntity::AddESEmitAttr(int32_t index, const EmitAttr* attr, int32_t source) {
    if (auto* c = SlotCollector(esEmitAttrCollList, index)) c->Add(attr, source);
}
void BattleEntity::RemoveESEmitAttr(int32_t index, const EmitAttr* attr, int32_t source) {
    if (auto* c = SlotCollector(esEmitAttrCollList, index)) c->Remove(attr, source);
}
void BattleEntity::ClearESEmitAttrsBySource(int32_t index, int32_t source) {
    if (auto* c = SlotCollector(esEmitAttrCollList, index)) c->ClearAttrsBySource(source);
}
void BattleEntity::ClearESEmitAttrs(int32_t index) {
    if (auto* c = SlotCollector(esEmitAttrCollList, index)) c->Clear();
}

void BattleEntity::AddBuffs(const std::vector<int32_t>& ids, const void* sender) {
    buffManager_->AddBuffs(ids, sender);
}

void BattleEntity::RemoveBuffs(const std::vector<int32_t>& ids, const void* sender) {
    buffManager_->RemoveBuffs(ids, sender);
}

ObjBuffManager* BattleEntity::GetEsBuffManager(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= esBuffManagerList.size()) return nullptr;
    return esBuffManagerList[static_cast<size_t>(index)].get();
}

void BattleEntity::AddEsPartBuffs(int32_t index, const std::vector<int32_t>& ids, const void* sender) {
    if (ObjBuffManager* m = GetEsBuffManager(index)) m->AddBuffs(ids, sender);
}

void BattleEntity::RemoveEsPartBuffs(int32_t index, const std::vector<int32_t>& ids, const void* sender) {
    if (ObjBuffManager* m = GetEsBuffManager(index)) m->RemoveBuffs(ids, sender);
}

// An absent value means that the slot does not exist, while an empty list would mean a slot with
// nothing to send. Callers have to keep the two apart.
std::optional<std::vector<int32_t>> BattleEntity::GetSendBuffIds(int32_t index, int32_t usedCount) const {
    ObjBuffManager* m = GetEsBuffManager(index);
    if (m == nullptr) return std::nullopt;
    return m->GetBulletBuffIds(usedCount);
}

void BattleEntity::Ready() { SetCollidersEnabled(true); }

// Brings the part back to a blank state for the pool while keeping its allocated stores. The order
// matters: listeners go first, and the owner is dropped last because several steps on the way
// still reach managers through it.
void BattleEntity::Clear() {
    // Must come before the collectors are emptied, or any change they raise would rebuild totals
    // and notify the owner in the middle of the clearing.
    ListenToCollectors(false);
    uniqueId_ = 0;
    isDestroyed = false;
    entityId = BattleEntityId::Null();
    id = BattleObjectId::Null();
    isRun = false;
    // The part's own permission to shoot goes back to true, its state for a new life. It does not
    // fire yet, because isRun is false and UpdateEmittingSysShooting needs both.
    shooting = true;
    isFirePreparing = false;
    isFireReleasing = false;
    hp = 0;
    hpMAX = 1;
    dotCooldownDic.clear();
    dotCooldownTimerDic.clear();
    manualShootEmittingSysList.clear();
    refractExcludes.clear();
    battleAttrColl_.Clear();
    emitAttrColl_.Clear();
    specialAttrColl_.Clear();
    for (auto& c : esBattleAttrCollList) c->Clear();
    for (auto& c : esEmitAttrCollList) c->Clear();
    buffManager_->Clear();
    for (auto& m : esBuffManagerList) m->Clear();
    combinedBattleAttr.Clear();
    combinedEmitAttr.Clear();
    combinedSpecialAttr.Clear();
    for (auto& a : esCombinedBattleAttrs) a.Clear();
    for (auto& a : esCombinedEmitAttrs) a.Clear();
    // The effects go back through the effect manager first; the lists are rebuilt at the next set-up.
    RemoveFireEffects();
    // Spares are kept only within the capacity already reserved, so this never allocates. A part
    // that never went through PrepareFirstSetUp, or otherwise has no room for spares, simply lets
    // its lists go.
    for (auto& list : fireEffects)
        if (list.capacity() > 0 && spareFireEffects_.size() < spareFireEffects_.capacity()) {
            list.clear();
            spareFireEffects_.push_back(std::move(list));
        }
    fireEffects.clear();
    fireEffectsBuilt_ = false;
    for (float& t : fireEffectTimers) t = 0.0f;
    for (size_t i = 0; i < m_EmittingSysList.size(); ++i)
        if (IEntityEmittingSystem* sys = GetEmittingSys(static_cast<int32_t>(i))) sys->StopShotRoutine();
    ResetLookAt();
    // What the destroy action switched goes back, so a pooled part comes out whole.
    for (const auto& t : m_DestroyAction.activeObjects)
        if (t && t->gameObject()->activeSelf()) t->gameObject()->SetActive(false);
    for (const auto& t : m_DestroyAction.deactiveObjects)
        if (t && !t->gameObject()->activeSelf()) t->gameObject()->SetActive(true);
    // Needs the owner, as RemoveFireEffects above does through the object manager, so both have to
    // run before mOwnerUnit is set to null.
    if (BattleUnit* owner = ownerUnit()) owner->ResetBeAttackedEffect(this);
    IgnoreDamage = false;
    mOwnerUnit = nullptr;
    ownerFighter_ = nullptr;
}

// One tick. Damage, movement and buffs need a living, running part; the effect lists are looked
// after as long as the part has hit points. The shooting check runs in any case, so that a part
// that has stopped or died also has its shot routines stopped.
void BattleEntity::UpdateState(float deltaTime) {
    if (hp > 0) {
        if (isRun) {
            UpdateDamageOverTime(deltaTime);
            UpdateSelfDestructTime(deltaTime);
            UpdateCollidersPos();
            UpdateLookAt(deltaTime);
            buffManager_->Update(deltaTime);
            if (crashCD > 0.0f) crashCD -= deltaTime;
            // Marks the cached positions and the frustum answer as stale. The next reader works
            // each one out once, and later readers share the result until the following tick.
            isPositionDirty = true;
            isLocalPositionWithPlaneDirty = true;
            isInBattleFrustumDirty = true;
        }
        CheckFireEffectsAlive(deltaTime);
    }
    UpdateEmittingSysShooting();
}

// Turns the part towards the player, but holds its aim while a shot is being prepared or released.
// Both points are first projected into the battle plane, so a difference in depth does not disturb
// the direction.
void BattleEntity::UpdateLookAt(float deltaTime) {
    if (!m_LookAtPlayer || isFirePreparing || isFireReleasing) return;
    engine::Transform* turning = lookRotateTarget.get();
    BattleUnit* owner = ownerUnit();
    IObjManagerProxy* objects = objManagerProxy();
    engine::Transform* player = objects != nullptr ? objects->CurPlayerTransform() : nullptr;
    if (turning == nullptr || owner == nullptr || player == nullptr) return;
    auto* playerUnit = player->gameObject()->GetComponent<BattleUnit>();
    const engine::Vector3 target = playerUnit != nullptr ? playerUnit->positionInBattlePlane()
                                                         : owner->CalcPosInBattlePlane(player->position());
    const engine::Vector3 origin = owner->CalcPosInBattlePlane(turning->position());
    const engine::Vector3 dir = target - origin;
    // A direction of almost no length has no usable angle, so the part keeps its present rotation.
    if (dir.magnitude() <= 1e-6f) return;
    const engine::Vector3 current = turning->eulerAngles();
    const float wantedYaw = engine::Quaternion::LookRotation(dir).eulerAngles().y;
    // Only the yaw is taken from the target; pitch and roll stay as they are, so the part turns
    // about one axis.
    const engine::Quaternion wanted = engine::Quaternion::Euler(current.x, wantedYaw, current.z);
    // The step is limited by time: with a speed of 90 and a tick of 0.02 s the part turns by at
    // most 1.8 in that tick, and RotateTowards ends at the wanted rotation.
    turning->SetRotation(
        engine::Quaternion::RotateTowards(turning->rotation(), wanted, m_LookAtSpeed * deltaTime));
}

void BattleEntity::ResetLookAt() {
    if (m_LookAtPlayer && lookRotateTarget) lookRotateTarget->SetLocalRotation(lookOrigRotation);
}

// The animation gives a number, read as a switch at 0.5. A false result tells the caller that the
// property name is not one this part handles.
bool BattleEntity::SetAnimatedProperty(std::string_view property, float value) {
    if (property != "resetLookAtTrigger") return false;
    resetLookAtTrigger = value > 0.5f;
    return true;
}

// Acts on the change and not on the level: when the trigger goes from off to on, the aim is reset
// once. Holding it on does nothing more, and switching it off arms it for the next time.
void BattleEntity::OnDidApplyAnimationProperties() {
    if (resetLookAtTrigger == lastResetLookAtTrigger) return;
    lastResetLookAtTrigger = resetLookAtTrigger;
    if (resetLookAtTrigger) ResetLookAt();
}

engine::Vector3 BattleEntity::position() const { return transform()->position(); }

engine::Vector3 BattleEntity::positionInBattlePlane() {
    if (isPositionDirty) {
        BattleUnit* owner = ownerUnit();
        positionInBattlePlane_ = owner != nullptr ? owner->CalcPosInBattlePlane(position()) : position();
        isPositionDirty = false;
    }
    return positionInBattlePlane_;
}

// Builds on positionInBattlePlane, so both caches must go stale together, as they do in
// UpdateState. A zero result means that the part already lies in the battle plane.
engine::Vector3 BattleEntity::localPositionWithBattlePlane() {
    if (isLocalPositionWithPlaneDirty) {
        localPositionWithBattlePlane_ = transform()->InverseTransformPoint(positionInBattlePlane());
        isLocalPositionWithPlaneDirty = false;
    }
    return localPositionWithBattlePlane_;
}

bool BattleEntity::IsInBattleFrustum() {
    if (isInBattleFrustumDirty) {
        IBattleManager* manager = battleManager();
        // Without a manager the part counts as outside, which also keeps its emitting systems from
        // firing.
        mIsInBattleFrustum = manager != nullptr && manager->IsInBattleFrustum(position());
        isInBattleFrustumDirty = false;
    }
    return mIsInBattleFrustum;
}

bool BattleEntity::HasColliderEnabled() const {
    for (const auto& c : col)
        if (c && c->enabled()) return true;
    return false;
}

void BattleEntity::SetCollidersEnabled(bool value) {
    for (const auto& c : col)
        if (c) c->SetEnabled(value);
}

void BattleEntity::SetLayer(int32_t aLayer, int32_t aLayerBullet) {
    gameObject()->SetLayer(aLayer);
    layerBullet = aLayerBullet;
}

// Moves and scales the colliders so that, seen from the unit's camera, they cover the visible part
// although they lie in the battle plane. It works from the sizes stored in Awake and not from the
// current ones; otherwise the scale would multiply from tick to tick.
void BattleEntity::UpdateCollidersPos() {
    BattleUnit* owner = ownerUnit();
    if (owner == nullptr || col.empty() || !owner->needUpdatePhyCollider) return;
    // A part that already lies in the plane needs no correction.
    if (localPositionWithBattlePlane() == engine::Vector3::zero()) return;
    engine::Camera* cam = owner->unitCamera();
    if (cam == nullptr) return;
    engine::Transform* t = transform();
    const engine::Vector3 camPos = cam->transform()->position();
    const float partDistance = engine::Vector3::Distance(t->position(), camPos);
    for (size_t i = 0; i < col.size(); ++i) {
        engine::Collider* c = col[i].get();
        if (c == nullptr) continue;
        const engine::Vector3 worldCentre = t->TransformPoint(colCenter[i]);
        const engine::Vector3 planePoint = owner->CalcPosInBattlePlane(worldCentre);
        // The scale is the ratio of the two distances from the camera. If the part is 10 away and
        // its point in the plane is 20 away, the scale is 2, and a sphere of radius 0.5 becomes
        // one of radius 1. A part exactly at the camera keeps scale 1, which avoids dividing by
        // zero.
        const float scale =
            partDistance > 0.0f ? engine::Vector3::Distance(planePoint, camPos) / partDistance : 1.0f;
        const engine::Vector3 localCentre = t->InverseTransformPoint(planePoint);
        const engine::Vector3& size = colSize[i];
        switch (colShape[i]) {
            case ColliderShape::Box: {
                auto* box = static_cast<engine::BoxCollider*>(c);
                box->SetCenter(localCentre);
                // Only x and z are scaled; the box keeps its authored y size.
                box->SetSize(engine::Vector3(scale * size.x, size.y, scale * size.z));
                break;
            }
            case ColliderShape::Sphere: {
                auto* sphere = static_cast<engine::SphereCollider*>(c);
                sphere->SetCenter(localCentre);
                sphere->SetRadius(scale * size.x);
                break;
            }
            case ColliderShape::Capsule: {
                auto* capsule = static_cast<engine::CapsuleCollider*>(c);
                capsule->SetCenter(localCentre);
                capsule->SetRadius(scale * size.x);
                capsule->SetHeight(scale * size.y);
                break;
            }
            case ColliderShape::Other:
                break;
        }
    }
}

// Recalculates the maximum from the combined attributes. A base of 1000 with a share of 0.25 gives
// 1250, and the conversion saturates so that a huge product cannot overflow. With toFull the part
// is filled up; with recoverDiff the current value moves by the same 250 as the maximum did.
void BattleEntity::CheckHP(bool toFull, bool recoverDiff) {
    const int64_t old = hpMAX;
    const BattleAttr& combined = GetCombinedBattleAttr();
    hpMAX = combined.dHpMAX();
    if (!engine::Mathf::Approximately(combined.dHpMAXP(), 0.0f))
        hpMAX = engine::Math::SaturatingToInt64((combined.dHpMAXP() + 1.0f) * static_cast<float>(hpMAX));
    if (toFull)
        hp = hpMAX;
    else if (recoverDiff && hpMAX != old)
        Recover(hpMAX - old);
    // Compared as floats, so a change too small for a float to show raises no event.
    if (!engine::Mathf::Approximately(static_cast<float>(old), static_cast<float>(hpMAX)))
        if (BattleUnit* owner = ownerUnit()) owner->onHPMaxChanged.Invoke(owner, this);
}

// Heals and reports it as negative damage. The surplus is announced before the clamp: with 90 of
// 100 and a value of 30, OnOverHealed gets 20 and the part ends at 100. CheckHP also passes a
// negative value when the maximum has dropped.
void BattleEntity::Recover(int64_t value) {
    hp += value;
    if (hp > hpMAX && OnOverHealed) OnOverHealed(hp - hpMAX);
    if (hp > hpMAX) hp = hpMAX;
    if (BattleUnit* owner = ownerUnit())
        owner->NotifyHPChanged(this, DamageInfo(-value, false, DamageSource::Other, false, -1));
}

// The single path by which hit points are lost. The owner may take over the whole record in
// PrepareDamage. After that come the refusals, the shield, the hit points and finally the notices.
// A forced record skips the refusals for god mode, stage state and IgnoreDamage, but not the
// shield or the owner's m_Invincible.
void BattleEntity::Damage(DamageInfo damageInfo, bool forced) {
    BattleUnit* owner = ownerUnit();
    if (owner != nullptr && owner->PrepareDamage(this, damageInfo.value, damageInfo.isCrit, forced)) return;
    if (!forced) {
        if (owner != nullptr && owner->battleAttrColl().totalAttr().godMode) return;
        if (owner != nullptr && owner->m_IsPlayer) {
            // The player can be hurt only while a stage is running normally or an event is in
            // progress. Without a manager the state is None, so the hit is refused.
            IBattleManager* manager = battleManager();
            const StageState state = manager != nullptr ? manager->GetCurrState() : StageState::None;
            if (state != StageState::Normal && state != StageState::EventInProgress) return;
        }
        // Only positive values are held back; a negative one passes this gate.
        if (IgnoreDamage && damageInfo.value > 0) return;
    }
    damageInfo.value = DealDamageOnShieldPoint(damageInfo.value);
    // An invincible owner keeps its hit points, yet the taken damage is still counted and the
    // change notice still goes out.
    if (owner == nullptr || !owner->m_Invincible) hp -= damageInfo.value;
    if (hp <= 0)
        ToDestroy(damageInfo.fromPlayer);
    else if (hp > hpMAX)
        hp = hpMAX;
    if (IPlayerAircraft* fighter = ownerFighter()) fighter->totalTakenDamage += damageInfo.value;
    // Sent last, so listeners see the final hit points and, after a fatal hit, a part that has
    // already been through ToDestroy.
    if (owner != nullptr) owner->NotifyHPChanged(this, damageInfo);
}

void BattleEntity::DamageImmediate(int64_t value, bool isCrit, bool forced) {
    (void)isCrit;  // an immediate record is never shown as critical
    Damage(DamageInfo(value, false, DamageSource::Other, false, -1), forced);
}

// Returns what the shield lets through. A shield of 50 hit by 30 drops to 20 and returns 0. A
// shield of 30 hit by 50 breaks, the owner is told about the remaining 20, and those 20 go on to
// the hit points.
int64_t BattleEntity::DealDamageOnShieldPoint(int64_t damage) {
    if (sheildPoint <= 0) return damage;
    if (sheildPoint - damage >= 0) {
        sheildPoint -= damage;
        return 0;
    }
    const int64_t remain = damage - sheildPoint;
    sheildPoint = 0;
    if (BattleUnit* owner = ownerUnit()) owner->NotifyShieldChanged(this, remain);
    return remain;
}

void BattleEntity::ToDestroy(bool damageFormPlayer) {
    // A part is destroyed once per initialisation; later records only move its HP.
    if (isDestroyed) return;
    // isRun is lowered before the shooting update, because that update reads it and so stops the
    // shot routines at once instead of at the next tick.
    if (isRun) {
        isRun = false;
        selfDestructTime = 0.0f;
        UpdateEmittingSysShooting();
    }
    if (m_DestroyAction.IsValid()) {
        // An action without an anchor of its own plays at the part itself. The anchor is stored in
        // the action and therefore stays set for later lives.
        if (!m_DestroyAction.effectAnchor) m_DestroyAction.effectAnchor = transform();
        if (BattleUnit* owner = ownerUnit())
            owner->ExecuteAction(m_DestroyAction, BattleUnit::animationStateEntityDestroy);
    }
    if (BattleUnit* owner = ownerUnit()) owner->NotifyEntityDestroyed(this);
    // The fire sound is held by the part and not by the shot, so it has to be given back here or
    // it would outlast the part.
    if (curAudioSource != nullptr) {
        if (IEffectPlayer* player = effectPlayer()) player->DespawnMultipleAudioSource(curAudioSource);
        curAudioSource = nullptr;
    }
    isDestroyed = true;
    // The kill is credited to the battle's current player, whichever bullet or crash dealt the
    // last blow, provided that the record is marked as the player's.
    if (damageFormPlayer) {
        IBattleManager* manager = battleManager();
        if (IPlayerAircraft* fighter = manager != nullptr ? manager->player() : nullptr)
            fighter->OnKillEntity();
    }
}

// Contacts count only while the part runs and lives; a stopped or dead part lets them pass without
// effect.
void BattleEntity::OnTriggerEnter(engine::Collider* other) {
    if (isRun && hp > 0 && other != nullptr) OnColliderEnter(other);
}

void BattleEntity::OnTriggerExit(engine::Collider* other) {
    if (isRun && hp > 0 && other != nullptr) OnColliderExit(other);
}

// Ends the repeated damage of a bullet that leaves the part. Both maps share the bullet's id as
// key and must lose their entries together.
void BattleEntity::OnColliderExit(engine::Collider* collider) {
    auto* bullet = ContactParty::BulletOf(collider);
    if (bullet == nullptr) return;
    dotCooldownDic.erase(bullet->BattleBulletBase::uniqueId);
    dotCooldownTimerDic.erase(bullet->BattleBulletBase::uniqueId);
}

// Sorts a contact by what was touched, and the first match wins: a bullet, another part, an
// obstacle recognised by its tag, and last a battle item, which is only passed on to the owner.
void BattleEntity::OnColliderEnter(engine::Collider* collider) {
    engine::GameObject* go = collider->gameObject();
    if (auto* bullet = ContactParty::BulletOf(collider)) {
        HandleBulletContact(*bullet, collider);
        return;
    }
    if (auto* other = ContactParty::EntityOf(collider); other != nullptr && other != this) {
        HandleCrashDamage(*other);
        return;
    }
    if (go->CompareTag("ParkourEnemy")) {
        IBattleManager* manager = battleManager();
        if ((manager != nullptr && manager->IsGuideStage()) || crashCD > 0.0f) return;
        // The cooldown keeps several obstacle colliders touched in quick succession from each
        // taking a point. HandleCrashDamage uses the same counter, so crashes with parts and with
        // obstacles block each other.
        crashCD = GameConst::CRASH_DAMAGE_COOLDOWN;
        BattleUnit* owner = ownerUnit();
        Damage(DamageInfo(1, false, DamageSource::Impact, !(owner != nullptr && owner->m_IsPlayer), -1),
               false);
        return;
    }
    if (auto* item = ContactParty::ItemOf(collider); item != nullptr && item->uniqueId > 0)
        if (BattleUnit* owner = ownerUnit()) owner->onBattleItemCollided.Invoke(item);
}

// Handles a bullet's first touch. It filters out repeated and unintended contacts, deals the
// damage and shows the hit, then lets each special trait of the bullet say whether it survives.
// Without such a reason the bullet is removed at the end.
void BattleEntity::HandleBulletContact(BattleBullet& bullet, engine::Collider* collider) {
    // A bullet already back in its pool has no emitter to judge the hit by.
    if (bullet.isReleased()) return;
    // A bullet that touches several colliders of one part counts once. The same goes for a child
    // bullet whose parent has just hit this part.
    if (bullet.lastCollidedObjectId == uniqueId_) return;
    if (BattleBullet* parent = bullet.parentBullet.get();
        parent != nullptr && parent->lastCollidedObjectId == uniqueId_)
        return;
    // A locking bullet flies through parts that are not its target.
    if (bullet.locking() && bullet.lockBattleEntity() != this) return;
    // The bullet is marked before damage is dealt, so that a further contact arising from that
    // damage is already turned away by the check above.
    bullet.lastCollidedEntity_ = this;
    bullet.lastCollidedObjectId = uniqueId_;
    HandleBulletDamage(bullet);
    BattleUnit* owner = ownerUnit();
    if (owner != nullptr) owner->NotifyAIDamage();
    PlayHitFlash();
    bullet.PlayHitEffect(collider->ClosestPoint(position()));

    bool keep = false;
    const int32_t bulletId = bullet.BattleBulletBase::uniqueId;
    // The first hit has already been dealt above, so the timer starts at zero and
    // UpdateDamageOverTime deals the next one after a full cooldown.
    if (bullet.dot && !dotCooldownDic.contains(bulletId)) {
        dotCooldownDic.insert_or_assign(bulletId, DotItem{&bullet, collider, bullet.dotCooldown});
        dotCooldownTimerDic.insert_or_assign(bulletId, 0.0f);
        keep = true;
    }
    auto* refract = bullet.isRefractBullet() ? static_cast<RefractBullet*>(&bullet) : nullptr;
    if (refract != nullptr && TryRefract(*refract)) keep = true;

    // Read after TryRefract, so the count already reflects whatever AddRefract recorded for this
    // hit.
    const int32_t usedCount = refract != nullptr ? refract->refractedCount() : 0;
    const std::vector<int32_t> carried = bullet.GetCarriedBuffIds(usedCount);
    if (!carried.empty()) {
        const EmittingSystem* sys =
            bullet.parentEmitter() != nullptr ? bullet.parentEmitter()->emittingSys() : nullptr;
        buffManager_->AddBuffs(carried, sys);
    }
    if (bullet.isBlastBullet()) {
        auto& blast = static_cast<BlastBullet&>(bullet);
        if (!blast.isBlasting() && blast.CanBlast(BlastTrigger::HitTarget)) {
            blast.Blast();
            keep = true;
        }
    }
    // Tested before the cost is taken, so a bullet with a pierce count of 1 still survives this
    // hit.
    if (bullet.pierceCount > 0) {
        bullet.CostPierceCount();
        keep = true;
    }
    if (!keep && !bullet.isPersistent()) bullet.RemoveThis();
    if (IPlayerAircraft* fighter = ownerFighter()) ++fighter->totalSufferHitCount;
}

// Sends the bullet on to another target. With a refractCount of 2, a bullet that has refracted
// twice is turned down. The caller must pass a RefractBullet, since the cast is not checked. False
// means that this trait does not keep the bullet alive.
bool BattleEntity::TryRefract(BattleBullet& bullet) {
    auto& refract = static_cast<RefractBullet&>(bullet);
    if (refract.refractedCount() >= bullet.refractCount) return false;
    BattleUnit* owner = ownerUnit();
    if (owner == nullptr) return false;
    // Parts that were already visited and this one are left out of the search, so the bullet does
    // not bounce back and forth between two neighbours.
    refractExcludes.assign(refract.refractedEntities().begin(), refract.refractedEntities().end());
    refractExcludes.push_back(this);
    IBattleEntity* next =
        owner->GetClosestTarget(positionInBattlePlane(), bullet.refractDis, &refractExcludes, true);
    if (next == nullptr) return false;
    bullet.SetLockBattleEntity(this);
    refract.AddRefract(this, next, true);
    return true;
}

void BattleEntity::PlayHitFlash() {
    if (BattleUnit* owner = ownerUnit()) owner->PlayBeAttackedEffect(this, &m_BeAttackedEffect);
}

// Repeats the damage of bullets that stay in contact. With a cooldown of 0.5 and ticks of 0.2 the
// timer reads 0.2, 0.4, 0.6 and the hit falls on the third tick. The timer then restarts from
// zero, without carrying over the 0.1.
void BattleEntity::UpdateDamageOverTime(float deltaTime) {
    // Entries whose bullet or collider is gone are collected first and erased afterwards, because
    // erasing from a map while walking it would invalidate the loop.
    std::vector<int32_t> gone;
    for (const auto& [key, item] : dotCooldownDic) {
        BattleBullet* b = item.bullet.get();
        if (b == nullptr || b->isReleased() || !item.collider) gone.push_back(key);
    }
    for (int32_t key : gone) {
        dotCooldownDic.erase(key);
        dotCooldownTimerDic.erase(key);
    }
    // A hit may remove entries of its own bullet (its release); the keys are walked from a copy.
    std::vector<int32_t> keys;
    keys.reserve(dotCooldownDic.size());
    for (const auto& entry : dotCooldownDic) keys.push_back(entry.first);
    for (int32_t key : keys) {
        // Both entries are looked up again for each key, since an earlier hit in this same loop
        // may have removed them.
        auto it = dotCooldownDic.find(key);
        auto timer = dotCooldownTimerDic.find(key);
        if (it == dotCooldownDic.end() || timer == dotCooldownTimerDic.end()) continue;
        timer->second += deltaTime;
        if (it->second.cooldown > timer->second) continue;
        timer->second = 0.0f;
        BattleBullet* b = it->second.bullet.get();
        engine::Collider* c = it->second.collider.get();
        if (b == nullptr || c == nullptr) continue;
        HandleBulletDamage(*b);
        PlayHitFlash();
        b->PlayHitEffect(c->ClosestPoint(position()));
    }
}

// Shared by the first hit and the repeated ones, so each repeat has its own chance to be dodged or
// to be critical.
void BattleEntity::HandleBulletDamage(BattleBullet& bullet) {
    if (DamageCalculator::Dodge(*this)) {
        if (BattleUnit* owner = ownerUnit()) owner->NotifyDamageDodged(this);
        return;
    }
    bool isCrit = false;
    const int64_t value = DamageCalculator::Damage(bullet, *this, isCrit);
    BattleBullet* parent = bullet.parentBullet.get();
    // A child bullet is credited to its parent's emitter. If the chain to the emitting system
    // breaks anywhere, the hit counts as an ordinary bullet with slot index -1.
    const Emitter* emitter = parent != nullptr ? parent->parentEmitter() : bullet.parentEmitter();
    const EmittingSystem* sys = emitter != nullptr ? emitter->emittingSys() : nullptr;
    const BattleUnit* shooterUnit = sys != nullptr ? sys->ownerUnit() : nullptr;
    const DamageSource source =
        shooterUnit != nullptr && shooterUnit->asPet ? DamageSource::PetBullet : DamageSource::Bullet;
    const int32_t index = sys != nullptr ? sys->GetIndex() : -1;
    Damage(DamageInfo(value, isCrit, source, bullet.isPlayerBullet, index), false);
}

// Deals the crash to both parts in one call. Setting both cooldowns at once matters: the other
// part's own handler for the same contact then returns at the first line and the crash is not
// dealt twice.
void BattleEntity::HandleCrashDamage(BattleEntity& other) {
    if (crashCD > 0.0f || other.crashCD > 0.0f || other.hp <= 0 || !other.m_Crashable) return;
    crashCD = GameConst::CRASH_DAMAGE_COOLDOWN;
    other.crashCD = GameConst::CRASH_DAMAGE_COOLDOWN;
    bool crit = false;
    // Each side dodges on its own, so one part may go unharmed while the other is hit.
    if (DamageCalculator::Dodge(*this)) {
        if (BattleUnit* owner = ownerUnit()) owner->NotifyDamageDodged(this);
    } else {
        const int64_t value = DamageCalculator::Damage(other, *this, crit);
        Damage(DamageInfo(value, crit, DamageSource::Impact, false, -1), false);
    }
    // The part whose handler runs stands for the player's side: the other part's record is the player's.
    if (DamageCalculator::Dodge(other)) {
        if (BattleUnit* owner = other.ownerUnit()) owner->NotifyDamageDodged(&other);
    } else {
        const int64_t value = DamageCalculator::Damage(*this, other, crit);
        other.Damage(DamageInfo(value, crit, DamageSource::Impact, true, -1), false);
    }
}

// A fall costs a flat 1 and none at all in a guide stage. The record counts as the player's
// whenever the falling part does not belong to the player.
void BattleEntity::HandleFallDamage() {
    IBattleManager* manager = battleManager();
    if (manager != nullptr && manager->IsGuideStage()) return;
    BattleUnit* owner = ownerUnit();
    Damage(DamageInfo(1, false, DamageSource::Fall, !(owner != nullptr && owner->m_IsPlayer), -1), false);
}

void BattleEntity::UpdateSelfDestructTime(float deltaTime) {
    if (!m_SelfDestruct) return;
    selfDestructTime += deltaTime;
    // The part is hit for all the points it has left, through the ordinary unforced path. If that
    // hit is refused, the elapsed time stays past the limit and the next tick tries again.
    if (m_SelfDestructDuration <= selfDestructTime)
        Damage(DamageInfo(hp, false, DamageSource::Other, false, -1), false);
}

// Caps the value at the maximum only; it neither notifies the owner nor destroys the part at zero.
void BattleEntity::SetHP(int64_t value) { hp = value < hpMAX ? value : hpMAX; }

double BattleEntity::hpPerc() const {
    // A maximum of zero gives 0 instead of a division by zero; 50 of 200 gives 0.25.
    return hpMAX == 0 ? 0.0 : static_cast<double>(hp) / static_cast<double>(hpMAX);
}

// ---- Shooting control and fire effects ----

EmittingSystem* BattleEntity::SystemAt(int32_t index) const {
    return dynamic_cast<EmittingSystem*>(GetEmittingSys(index));
}

// Starts or halts the part. A call with the present value changes nothing; a real change restarts
// the self-destruct clock and brings the shot routines in line straight away.
void BattleEntity::SetRun(bool value) {
    if (isRun == value) return;
    selfDestructTime = 0.0f;
    isRun = value;
    UpdateEmittingSysShooting();
}

void BattleEntity::SetShootingEnabled(bool value) {
    for (size_t i = 0; i < m_EmittingSysList.size(); ++i)
        if (IEntityEmittingSystem* sys = GetEmittingSys(static_cast<int32_t>(i)))
            sys->SetShootingEnabled(value);
}

void BattleEntity::AddManualShootEmittingSys(int32_t index) {
    if (!IsManualShootEmittingSys(index)) manualShootEmittingSysList.push_back(index);
}

bool BattleEntity::IsManualShootEmittingSys(int32_t index) const {
    return std::find(manualShootEmittingSysList.begin(), manualShootEmittingSysList.end(), index) !=
           manualShootEmittingSysList.end();
}

// Brings each slot's shot routine in line with what is allowed now: the owner permits it, the part
// runs, and its own shooting flag is set. It acts only on a difference, so calling it each tick
// does not restart a running routine.
void BattleEntity::UpdateEmittingSysShooting() {
    BattleUnit* owner = ownerUnit();
    const bool allowed = owner != nullptr && owner->shootingAllowed() && isRun && shooting;
    for (size_t i = 0; i < m_EmittingSysList.size(); ++i) {
        IEntityEmittingSystem* sys = GetEmittingSys(static_cast<int32_t>(i));
        if (sys == nullptr) continue;
        // Outside the battle area the routines keep running but do not fire.
        sys->SetShootingEnabled(IsInBattleFrustum());
        // Manually fired slots are left to whoever fires them; they have still received the
        // frustum switch above.
        if (IsManualShootEmittingSys(static_cast<int32_t>(i)) || sys->manualShot()) continue;
        if (sys->shooting() && !allowed) {
            sys->StopShotRoutine();
            RemoveFireEffects();
        } else if (!sys->shooting() && allowed) {
            sys->StartShotRoutine();
        }
    }
}

void BattleEntity::SetEmittingPreset(int32_t index, EmittingSystemPreset* emittingPreset) {
    EmittingSystem* sys = SystemAt(index);
    if (sys == nullptr) return;
    // The running effects belong to the old preset, so they are taken away before the new one
    // comes in.
    if (static_cast<size_t>(index) < fireEffects.size()) RemoveSlotFireEffects(static_cast<size_t>(index));
    sys->SetPreset(emittingPreset);
}

EmittingSystemPreset* BattleEntity::GetEmittingPreset(int32_t index) const {
    EmittingSystem* sys = SystemAt(index);
    return sys != nullptr ? sys->preset() : nullptr;
}

void BattleEntity::SetBulletProperties(BattleBullet* bullet, EmittingSystem* emittingSys) {
    if (bullet != nullptr) DamageCalculator::SetBulletProperties(*bullet, emittingSys, *this);
}

namespace {
// The result points into the preset, so it must not be kept beyond a change of preset.
const FireEffect* FireEffectOf(const EmittingSystem* sys) {
    const EmittingSystemPreset* preset = sys != nullptr ? sys->preset() : nullptr;
    return preset != nullptr ? &preset->m_fireEffect : nullptr;
}
}  // namespace

void BattleEntity::OnPlayFireAnimation(EmittingSystem* emittingSys, Emitter*) {
    const FireEffect* fe = FireEffectOf(emittingSys);
    if (fe == nullptr || !fe->IsValid()) return;
    if (BattleUnit* owner = ownerUnit()) owner->OnPlayFireAnimation(this, *fe);
}

// Shows and sounds one shot of a slot. The effect is tracked in that slot's list, which is how
// later shots know whether to add another one, and how the part can remove it again.
void BattleEntity::OnFire(EmittingSystem* emittingSys, Emitter* emitter) {
    const FireEffect* fe = FireEffectOf(emittingSys);
    if (fe != nullptr && fe->IsValid()) {
        IEffectPlayer* player = effectPlayer();
        if (fe->useEffect && fe->effectPrefab) {
            const int32_t i = emittingSys->selfIndex;
            if (i < 0 || static_cast<size_t>(i) >= fireEffects.size()) return;
            auto& list = fireEffects[static_cast<size_t>(i)];
            // A persistent effect lives on; a full slot restarts its oldest effect instead of adding one.
            if (fe->isPersistent && !list.empty()) return;
            // With a limit of 3 and three effects in the list, the shot replays the front one,
            // which is the oldest because new effects are added at the back.
            if (fe->effectMaxCount > 0 && static_cast<int32_t>(list.size()) >= fe->effectMaxCount) {
                if (BattleEffect* oldest = list.front().get()) oldest->PlayParticle(true);
                return;
            }
            if (player != nullptr) {
                engine::Transform* anchor = emitter != nullptr ? emitter->emitTransform() : nullptr;
                // An empty anchor keeps the emitter's transform chosen above, a slash means the
                // system's own transform, and other text is looked up as a child path below it.
                if (!fe->effectAnchor.empty()) {
                    engine::Transform* own = emittingSys->transform();
                    anchor = fe->effectAnchor == "/" ? own : own->Find(fe->effectAnchor);
                }
                if (BattleEffect* effect = player->PlayEffect(fe->effectPrefab.get(), anchor, true)) {
                    engine::Transform* t = effect->transform();
                    const engine::Vector3 parentScale =
                        t->parent() != nullptr ? t->parent()->lossyScale() : engine::Vector3::one();
                    // Cancels the scale inherited from the anchor: under a parent scaled by 2 the
                    // effect gets 0.5 and appears at its authored size.
                    t->SetLocalScale(
                        engine::Vector3(1.0f / parentScale.x, 1.0f / parentScale.y, 1.0f / parentScale.z));
                    t->SetLocalRotation(engine::Quaternion::identity());
                    list.emplace_back(effect);
                    const float dur = emittingSys->BuffedFireEffectDur(fe->duration);
                    // Only persistent effects are timed here. One timer per slot is enough,
                    // because a persistent effect is not added while the slot's list holds
                    // anything.
                    if (dur > 0.0f && fe->isPersistent) fireEffectTimers[static_cast<size_t>(i)] = dur;
                }
            }
        }
        // The current source is passed in and the result stored again, so ToDestroy can hand the
        // sound back.
        if (!fe->soundClip.empty() && player != nullptr)
            curAudioSource = player->PlayMultipleSoundClipName(fe->soundClip, curAudioSource);
    }
    isFirePreparing = false;
    isFireReleasing = true;
}

// Plays the warning ahead of a shot. The effect is not entered in the slot lists, so
// RemoveFireEffects does not end it; it has its own duration.
void BattleEntity::OnFireWarning(EmittingSystem*, Emitter* emitter) {
    if (emitter == nullptr) return;
    const EmitterParams::WarningParam& warning = emitter->param().m_warningParam;
    IEffectPlayer* player = effectPlayer();
    if (!warning.m_effectPrefab || player == nullptr) return;
    BattleEffect* effect = player->PlayEffect(warning.m_effectPrefab.get(), nullptr, false);
    if (effect == nullptr) return;
    // Set after the effect was obtained from the player, because BattleEffect::Play writes the
    // same field. A warning duration of 0 falls back to the effect's own duration.
    effect->SetOverridedDuration(warning.m_duration);
    if (auto* aim = dynamic_cast<FireWarningEffect*>(effect)) {
        IBattleManager* manager = battleManager();
        IPlayerAircraft* fighter = manager != nullptr ? manager->player() : nullptr;
        // The effect gets a weak reference, so it does not keep the emitter alive. The player
        // target is null when there is no fighter.
        aim->SetTargets(emitter->weak_from_this(), dynamic_cast<BattleUnit*>(fighter));
    }
}

// Begins the phase in which the aim is held. OnFire then swaps preparing for releasing and
// OnFireReleaseFinish ends it; in between, UpdateLookAt does not turn the part.
void BattleEntity::OnFireWarningFinish(EmittingSystem*, Emitter*) { isFirePreparing = true; }

void BattleEntity::OnFireReleaseFinish(EmittingSystem*, Emitter*) { isFireReleasing = false; }

// The index must lie within fireEffects; it is not checked here. The list is emptied even without
// an object manager, in which case the effects are only forgotten.
void BattleEntity::RemoveSlotFireEffects(size_t index) {
    auto& list = fireEffects[index];
    IObjManagerProxy* objects = objManagerProxy();
    for (size_t k = list.size(); k-- > 0;)
        if (objects != nullptr && list[k]) objects->RemoveEffect(list[k].get());
    list.clear();
}

void BattleEntity::RemoveFireEffects() {
    for (size_t i = fireEffects.size(); i-- > 0;) RemoveSlotFireEffects(i);
}

// First ends persistent effects whose time is up, then drops entries that have ended by
// themselves. With a duration of 1.0 and ticks of 0.4 the timer reads 0.6, 0.2, -0.2, so the
// effect goes on the third tick.
void BattleEntity::CheckFireEffectsAlive(float deltaTime) {
    IObjManagerProxy* objects = objManagerProxy();
    for (size_t i = fireEffectTimers.size(); i-- > 0;) {
        float& timer = fireEffectTimers[i];
        // Zero means that no timer runs in this slot, which is why an expired one is set back to
        // exactly zero below.
        if (timer <= 0.0f) continue;
        timer -= deltaTime;
        if (timer > 0.0f) continue;
        timer = 0.0f;
        if (i < fireEffects.size() && !fireEffects[i].empty()) {
            if (objects != nullptr && fireEffects[i].front())
                objects->RemoveEffect(fireEffects[i].front().get());
            fireEffects[i].erase(fireEffects[i].begin());
        }
    }
    // The effect manager releases ended effects on its own; the lists only forget them.
    for (size_t i = fireEffects.size(); i-- > 0;) {
        auto& list = fireEffects[i];
        // Walked from the back, so that erasing an entry does not shift the ones still to be
        // checked.
        for (size_t k = list.size(); k-- > 0;)
            if (!list[k] || list[k]->isReleased() || !list[k]->IsAlive()) list.erase(list.begin() + k);
    }
}

// Null for an index outside the slots. The pointer refers to the live list, which changes as shots
// are fired and effects end.
const std::vector<engine::Ptr<BattleEffect>>* BattleEntity::fireEffectsOf(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < fireEffects.size()
               ? &fireEffects[static_cast<size_t>(index)]
               : nullptr;
}

float BattleEntity::fireEffectTimer(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < fireEffectTimers.size()
               ? fireEffectTimers[static_cast<size_t>(index)]
               : 0.0f;
}
