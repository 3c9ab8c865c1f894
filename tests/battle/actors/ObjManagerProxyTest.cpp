/*
 * Checks that the proxy passes unit and effect requests on to the managers given to it in Init,
 * and that a proxy which never had Init answers with null or false and changes nothing. The
 * fixture supplies the managers, pools and registered proxy; the second test builds its own bare
 * one beside them.
 */
#include <gtest/gtest.h>

#include "ManagerTestSupport.h"
#include "battle/actors/ObjManagerProxy.h"

namespace actors_test {
namespace {

using ObjManagerProxyTest = ManagerTest;

TEST_F(ObjManagerProxyTest, RequestsReachTheBattlesManagersAndTheCameraIsItsOwn) {
    EXPECT_EQ(ObjManagerProxy::Instance(kBattleId), objProxy.get());
    EXPECT_EQ(objProxy->stageCamera(), camera);
    EXPECT_EQ(objProxy->unitMgr(), unitMgr);
    EXPECT_EQ(objProxy->GetUnitLandRoot(), unitMgr->landRoot.get());
    EXPECT_EQ(objProxy->GetEffectLandRoot(), effectMgr->landRoot.get());

    auto* unit = MakeUnit("Unit", {});
    objProxy->AddUnit(unit);
    EXPECT_TRUE(unitMgr->Contains(unit));
    objProxy->RemoveUnit(unit);
    EXPECT_FALSE(unitMgr->Contains(unit));
    // The fixture gives the stage a fighter but never adds it to the unit manager, so there is no
    // current player.
    EXPECT_EQ(objProxy->CurPlayer(), nullptr);
    EXPECT_EQ(objProxy->CurPlayerTransform(), nullptr);

    BattleEffect* effect = effectPool->GetByName("HitEffect");
    objProxy->AddEffect(effect);
    EXPECT_TRUE(effectMgr->Contains(effect));
    objProxy->RemoveEffect(effect);
    EXPECT_FALSE(effectMgr->Contains(effect));
    // Removal also releases the effect, beyond taking it off the manager's list.
    EXPECT_TRUE(effect->isReleased());
}

TEST_F(ObjManagerProxyTest, WithoutManagersEveryRequestIsANoOp) {
    ObjManagerProxy bare;
    auto* unit = MakeUnit("Unit", {});
    bare.AddUnit(unit);
    bare.RemoveUnit(unit);
    EXPECT_FALSE(bare.IsBattleUnitInScreen(unit, true, false));
    EXPECT_EQ(bare.GetClosestTarget(kPartLayer, {}, 100.0f, nullptr), nullptr);
    EXPECT_EQ(bare.stageCamera(), nullptr);
    EXPECT_EQ(bare.GetUnitLandRoot(), nullptr);
    EXPECT_EQ(bare.GetEffectLandRoot(), nullptr);
    EXPECT_EQ(bare.CurPlayer(), nullptr);
    BattleEffect* effect = effectPool->GetByName("HitEffect");
    bare.AddEffect(effect);
    bare.RemoveEffect(effect);
    bare.RemoveBullet(nullptr);
    // Still unreleased: without an effect manager the removal leaves the effect untouched.
    EXPECT_FALSE(effect->isReleased());
    EXPECT_FALSE(unitMgr->Contains(unit));
}

}  // namespace
}  // namespace actors_test
