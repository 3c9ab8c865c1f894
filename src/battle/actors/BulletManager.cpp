/*
 * Works on one battle's bullets and emitting systems through two updaters that Init looks up by
 * the battle's id. The handles are tested before use, so without updaters a pause only records its
 * flag and clearing does nothing. Both bulk removals walk a copied list backwards and pass each
 * bullet still listed to RemoveBullet.
 */
#include "battle/actors/BulletManager.h"

#include <vector>

#include "battle/core/BattleBullet.h"
#include "battle/core/BattleSeams.h"
#include "battle/core/BulletUpdater.h"
#include "battle/core/EmittingSystem.h"
#include "battle/core/MulticoreMono.h"

namespace {

// The updater's bullets as handles, copied: removing a bullet changes the updater's list under the walk.
std::vector<engine::Ptr<BattleBulletBase>> ActiveBullets(BulletUpdater* updater) {
    if (updater == nullptr) return {};
    return updater->activeBulletList();
}

}  // namespace

void BulletManager::Init(IBattleManager* battleManager) {
    battleManager_ = battleManager;
    // Dropped first, so a second Init never keeps the previous battle's updaters.
    bulletUpdater_ = nullptr;
    emittingUpdater_ = nullptr;
    if (battleManager == nullptr) return;
    const int32_t id = battleManager->id();
    // Has is asked first, so Instance is called only for an id that has an updater.
    if (MulticoreMono<BulletUpdater>::Has(id)) bulletUpdater_ = MulticoreMono<BulletUpdater>::Instance(id);
    if (MulticoreMono<EmittingUpdater>::Has(id))
        emittingUpdater_ = MulticoreMono<EmittingUpdater>::Instance(id);
}

void BulletManager::SetPause(bool isPause) {
    isPause_ = isPause;
    if (BulletUpdater* bullets = bulletUpdater_.get()) bullets->SetPause(isPause);
    if (EmittingUpdater* systems = emittingUpdater_.get()) systems->SetPause(isPause);
}

void BulletManager::RemoveBullet(BattleBulletBase* bullet, bool immediate) {
    if (bullet == nullptr) return;
    if (immediate)
        bullet->RemoveThisImmediate();
    else if (!bullet->removing())  // a second close effect would replace the first, which is then never
                                   // returned
        bullet->RemoveThis();
}

void BulletManager::ClearAllBullets(bool immediate) {
    if (EmittingUpdater* systems = emittingUpdater_.get()) {
        const std::vector<engine::Ptr<EmittingSystem>> list = systems->emittingSysList();
        for (size_t i = list.size(); i-- > 0;)
            if (EmittingSystem* system = list[i].get()) system->Clear();
    }
    BulletUpdater* updater = bulletUpdater_.get();
    // Copied after the systems are cleared, so the list reflects whatever that clearing changed. A
    // null updater gives an empty list, which is why the loop can use updater untested.
    const auto bullets = ActiveBullets(updater);
    for (size_t i = bullets.size(); i-- > 0;)
        if (BattleBulletBase* bullet = bullets[i].get(); bullet != nullptr && updater->Contains(bullet))
            RemoveBullet(bullet, immediate);
}

void BulletManager::ClearBullets(const engine::Vector3& center, float radius) {
    BulletUpdater* updater = bulletUpdater_.get();
    const auto bullets = ActiveBullets(updater);
    for (size_t i = bullets.size(); i-- > 0;) {
        BattleBulletBase* bullet = bullets[i].get();
        // A bullet that an earlier removal took along (a chain, a beam) has already gone.
        if (bullet != nullptr && updater->Contains(bullet) &&
            engine::Vector3::Distance(bullet->transform()->position(), center) <= radius)
            RemoveBullet(bullet, false);
    }
}

// Bullets go at once, without close effects, before the emitting updater itself is cleared.
void BulletManager::Clear() {
    ClearAllBullets(true);
    if (EmittingUpdater* systems = emittingUpdater_.get()) systems->Clear();
}

ENGINE_COMPONENT_DEFINE(BulletManager)
