/*
 * Drives a buff manager through adding, stacking, time-out, removal and clearing, and checks the
 * effect on the object that owns the buffs. Rows come from an in-memory table that stands behind
 * the model proxy, so a test can add or edit rows after the manager is initialised. Results are
 * read back from the owner, as its total attack or its shooting flag, and from the manager's buff
 * list. Time moves only through explicit Update calls, which makes each expiry exact.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/core/BattleEntity.h"
#include "battle/core/BattleSeams.h"
#include "battle/core/EmittingSystem.h"
#include "battle/core/ObjBuffManager.h"
#include "config/UnitData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "support/EngineFixture.h"

namespace {

// Serves buff rows from a map the tests fill. Map nodes do not move on insertion, so a row pointer
// handed out earlier stays valid when more rows are added.
class DefTable : public IBattleModelProxy {
public:
    const UnitData::EntityLevel& GetEntityLevel(int32_t, int32_t, const std::string&) override {
        return level;
    }
    // An id without a row gives null, which is what the add of id 99 runs into.
    const BattleBuffDef* GetBattleBuffDef(int32_t id) override {
        auto it = defs.find(id);
        return it == defs.end() ? nullptr : &it->second;
    }
    // Writes through operator[], so an existing id is updated in place. The returned reference
    // lets the caller fill the fields that only its buff type uses.
    BattleBuffDef& Add(int32_t id, std::string_view type, int32_t maxStack, float duration) {
        BattleBuffDef& d = defs[id];
        d.id = id;
        d.type = std::string(type);
        d.maxStack = maxStack;
        d.duration = duration;
        return d;
    }
    std::map<int32_t, BattleBuffDef> defs;
    UnitData::EntityLevel level;
};

class ObjBuffManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        entity = engine::GameObject::Create("Part")->AddComponent<BattleEntity>();
        entity->hpMAX = 1000;
        entity->hp = 1000;
        // The manager keeps looking rows up through the table, so the rows added below and inside
        // the tests are found although Init comes first.
        manager.Init(BuffOwner::Of(entity), &table);
        BattleBuffDef& atk = table.Add(1, BattleBuffType::CommonAttr, 3, 1.0f);
        // The attribute set is optional and has to be created before a member can be written.
        atk.battleAttr.emplace();
        atk.battleAttr->atk = 10;
        table.Add(2, BattleBuffType::EMP, 1, 1.0f).spEffect = "EMP";
        table.Add(3, BattleBuffType::ImmuneEMP, 1, 0.0f).immuneEffect = "EMP";
    }
    // Reads the summed attributes, so the stacks of every live buff count.
    int32_t atk() { return entity->battleAttrColl().totalAttr().atk; }

    DefTable table;
    ObjBuffManager manager;
    BattleEntity* entity = nullptr;
    // Only the addresses matter: two separate members give two distinct senders, whatever they
    // hold.
    const int senderA = 0, senderB = 0;
};

TEST_F(ObjBuffManagerTest, StacksByIdAndSenderAndTheTimeOutRemovesEveryShare) {
    manager.AddBuffs({1, 1}, nullptr);  // a null sender is the owner: one buff, two stacks
    manager.AddBuff(1, entity);
    manager.AddBuff(1, entity);
    EXPECT_EQ(manager.GetBuffCount(), 1);
    // Four adds came from the owner, but row 1 allows three stacks.
    EXPECT_EQ(manager.buffs()[0]->curStack, 3);
    manager.AddBuff(1, &senderA);
    manager.AddBuff(99, &senderA);  // no such row
    EXPECT_EQ(manager.GetBuffCount(), 2);
    // Three owner stacks and one from senderA, each worth 10, make 40.
    EXPECT_EQ(atk(), 40);

    // The owner's share times out first and takes the other sender's share with it, undone.
    manager.Update(0.5f);
    // This add is only half a second old when the owner's buff reaches its one second, so
    // senderA's share cannot have ended by its own time.
    manager.AddBuff(1, &senderA);
    manager.Update(0.5f);
    EXPECT_EQ(manager.GetBuffCount(), 0);
    EXPECT_EQ(atk(), 0);
    manager.Update(1.0f);  // nothing is left to tick
}

TEST_F(ObjBuffManagerTest, ExplicitRemovalUndoesTheStacksOfTheDroppedBuffs) {
    manager.AddBuff(1, &senderA);
    manager.AddBuff(1, &senderB);
    manager.AddBuff(2, &senderA);
    EXPECT_FALSE(entity->shooting);
    manager.RemoveBuff(1, &senderA);
    // Removal with a sender touches that sender's buff only: 20 falls to 10 and senderB's share
    // stays.
    EXPECT_EQ(atk(), 10);
    // In a removal a null sender matches any sender, unlike in an add, where it means the owner.
    // It drops senderB's attack buff and senderA's EMP here.
    manager.RemoveBuffs({1, 2}, nullptr);
    EXPECT_EQ(manager.GetBuffCount(), 0);
    EXPECT_EQ(atk(), 0);
    EXPECT_TRUE(entity->shooting);
}

TEST_F(ObjBuffManagerTest, OverlappingEmpsAndImmunity) {
    // Row 4 outlasts row 2, so two bans overlap and shooting may return only after the longer one
    // ends.
    table.Add(4, BattleBuffType::EMP, 1, 3.0f).spEffect = "EMP";
    manager.AddBuff(2, &senderA);
    manager.AddBuff(4, &senderB);
    EXPECT_FALSE(entity->shooting);
    EXPECT_TRUE(manager.HasSpEffect("EMP"));
    manager.Update(1.0f);  // the first ends; the second moves into its place and waits for the next frame
    EXPECT_FALSE(entity->shooting);
    EXPECT_FLOAT_EQ(manager.buffs()[0]->remainTime, 3.0f);
    // One of the three seconds is left after this tick, so the ban still holds; the next tick uses
    // it up.
    manager.Update(2.0f);
    EXPECT_FALSE(entity->shooting);
    manager.Update(1.0f);
    EXPECT_TRUE(entity->shooting);
    EXPECT_FALSE(manager.HasSpEffect("EMP"));

    // Row 3 has duration 0 and does not run out. It refuses effects named EMP, so the single buff
    // counted below is the immunity itself.
    manager.AddBuff(3, nullptr);
    manager.AddBuff(2, &senderA);
    EXPECT_TRUE(entity->shooting);
    EXPECT_EQ(manager.GetBuffCount(), 1);
}

TEST_F(ObjBuffManagerTest, AResetPartIsBannedByTheNextEmpAgain) {
    table.defs[2].duration = 0.0f;  // a ban that never ends by itself
    manager.AddBuff(2, nullptr);
    EXPECT_FALSE(entity->shooting);
    manager.Clear();
    EXPECT_EQ(manager.GetBuffCount(), 0);
    entity->SetShooting(true);  // the part's own reset
    // The ban has to be applied afresh here; state left over from the cleared buff must not make
    // the manager think the part is already banned.
    manager.AddBuff(2, nullptr);
    EXPECT_FALSE(entity->shooting);
}

TEST_F(ObjBuffManagerTest, ChanceRollsUseTheSeedableGenerator) {
    // The cap of 100 lies above the 40 attempts, so a stack that fails to appear can only mean a
    // failed roll.
    table.Add(5, BattleBuffType::CommonAttr, 100, 0.0f).prob = 0.3f;
    engine::Random::InitState(1234);
    std::vector<bool> expected;
    // Predicts the outcomes by drawing the same numbers first. A chance of 0.3 succeeds on a draw
    // of 30 or less, and the replay matches only while each add draws exactly one number.
    for (int i = 0; i < 40; ++i) expected.push_back(engine::Random::Range(0, 100) <= 30);
    engine::Random::InitState(1234);
    int applied = 0;
    for (int i = 0; i < 40; ++i) {
        // The list is empty until the first success, so the element may be read only after a count
        // check.
        const int32_t before = manager.GetBuffCount() == 0 ? 0 : manager.buffs()[0]->curStack;
        manager.AddBuff(5, nullptr);
        const int32_t after = manager.GetBuffCount() == 0 ? 0 : manager.buffs()[0]->curStack;
        EXPECT_EQ(after - before == 1, expected[static_cast<size_t>(i)]) << i;
        applied += after - before;
    }
    // Guards against a seed that would make the comparison trivial by always or never succeeding.
    EXPECT_GT(applied, 0);
    EXPECT_LT(applied, 40);
}

TEST_F(ObjBuffManagerTest, BulletCarryIdsLastTheirValidCount) {
    // The carried ids are handed on as plain numbers; 7 and 9 have no row in the table.
    table.Add(6, BattleBuffType::BulletCarry, 1, 0.0f).childBuffIds = {2, 7};
    BattleBuffDef& unlimited = table.Add(8, BattleBuffType::BulletCarry, 1, 0.0f);
    unlimited.childBuffIds = {9};
    table.defs[6].validCount = 2;
    ObjBuffManager gunManager;
    EmittingSystem* gun = engine::GameObject::Create("Gun")->AddComponent<EmittingSystem>();
    gunManager.Init(BuffOwner::Of(gun), &table);
    gunManager.AddBuffs({6, 8, 2}, nullptr);  // an EMP row does not fit a gun and is refused
    EXPECT_EQ(gunManager.GetBuffCount(), 2);
    // Ids come out in the order the buffs were added. Row 6 has a valid count of 2 and is gone
    // from the next request, while row 8 sets no count and still contributes 9.
    EXPECT_EQ(gunManager.GetBulletBuffIds(1), (std::vector<int32_t>{2, 7, 9}));
    EXPECT_EQ(gunManager.GetBulletBuffIds(2), (std::vector<int32_t>{9}));
}

TEST_F(ObjBuffManagerTest, AnUnknownTypeIsLogged) {
    // No buff class matches this type, so the add leaves the list empty and the log names the
    // type.
    table.Add(10, "Nothing", 1, 0.0f);
    manager.AddBuff(10, nullptr);
    EXPECT_EQ(manager.GetBuffCount(), 0);
    EXPECT_TRUE(log().Contains("No Such Buff:Nothing"));
}

}  // namespace
