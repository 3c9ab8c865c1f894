/*
 * Adds and removes attribute sets under numbered sources and checks the running total and the
 * change events. A recorder listens to the collector and reads the total from inside the event,
 * which shows that the total is updated before listeners are called.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "battle/core/AttrCollector.h"
#include "battle/core/BattleExtensions.h"
#include "config/IBattleAttr.h"

namespace {

BattleAttr Atk(int32_t atk) {
    BattleAttr a;
    a.atk = atk;
    return a;
}

struct Recorder {
    std::vector<std::pair<int32_t, int32_t>> events;
    int32_t totalAtkSeen = 0;
    // Borrowed pointer, set before the first change because OnChanged reads through it.
    const BattleAttrCollector* coll = nullptr;
    void OnChanged(int32_t tag, int32_t source) {
        events.emplace_back(tag, source);
        totalAtkSeen = coll->totalAttr().atk;  // listeners see the new total
    }
};

TEST(AttrCollectorTest, SetsAddAndRemoveBySourceWithChangeEvents) {
    BattleAttrCollector coll(3);
    Recorder rec;
    rec.coll = &coll;
    coll.onChanged().AddListener<&Recorder::OnChanged>(&rec);
    const BattleAttr ten = Atk(10), five = Atk(5);
    coll.Add(&ten, 9);
    // The same set may be listed twice under one source and then counts twice: 10 + 10 + 5 = 25.
    coll.Add(&ten, 9);
    coll.Add(&five, 2);
    EXPECT_EQ(coll.totalAttr().atk, 25);
    // Takes out one of the two entries, not both, so 15 remains and source 9 still lists one.
    coll.Remove(&ten, 9);
    EXPECT_EQ(coll.totalAttr().atk, 15);
    EXPECT_EQ(rec.totalAtkSeen, 15);
    std::vector<const BattleAttr*> listed;
    coll.GetAttrs(9, listed);
    EXPECT_EQ(listed.size(), 1u);
    coll.ClearAttrsBySource(9);
    EXPECT_EQ(coll.totalAttr().atk, 5);
    coll.ClearAttrsBySource(42);  // never used: no event
    // Empties every source in one go and raises a single event with source 0, the last entry
    // expected below.
    coll.Clear();
    EXPECT_EQ(coll.totalAttr().atk, 0);
    // Each pair is the collector's tag, 3, and the source that changed: three adds, one removal,
    // one clear by source and the full clear.
    const std::vector<std::pair<int32_t, int32_t>> expected = {{3, 9}, {3, 9}, {3, 2},
                                                               {3, 9}, {3, 9}, {3, 0}};
    EXPECT_EQ(rec.events, expected);
}

TEST(AttrCollectorTest, RemovingASetThatWasNeverAddedLeavesTheTotal) {
    BattleAttrCollector coll;
    Recorder rec;
    rec.coll = &coll;
    coll.onChanged().AddListener<&Recorder::OnChanged>(&rec);
    const BattleAttr ten = Atk(10), seven = Atk(7);
    coll.Remove(&ten, 4);  // a source without a list: nothing, no event
    EXPECT_TRUE(rec.events.empty());
    coll.Add(&ten, 4);
    coll.Remove(&seven, 4);  // a known source, an absent set: total kept, event raised
    EXPECT_EQ(coll.totalAttr().atk, 10);
    // One event from Add and one from the removal that found nothing.
    EXPECT_EQ(rec.events.size(), 2u);
    // An equal set (field by field) counts as the listed one.
    const BattleAttr alsoTen = Atk(10);
    // A different object with equal fields takes out the listed one, so callers need not keep the
    // original pointer.
    coll.Remove(&alsoTen, 4);
    EXPECT_EQ(coll.totalAttr().atk, 0);
}

TEST(AttrCollectorTest, EmitAndSpecialCollectorsKeepTheirOwnTotals) {
    EmitAttrCollector emit(1);
    EmitAttr e;
    e.bulletSpeedP = 0.5f;
    emit.Add(&e, 5);
    EXPECT_FLOAT_EQ(emit.totalAttr().bulletSpeedP, 0.5f);
    emit.Remove(&e, 5);
    // The total returns to zero after the removal.
    EXPECT_FLOAT_EQ(emit.totalAttr().bulletSpeedP, 0.0f);
    EXPECT_EQ(emit.tag(), 1);
    SpecialAttrCollector special;
    SpecialAttr s;
    special.Add(&s, 5);
    special.ClearAttrsBySource(5);
    EXPECT_EQ(special.totalAttr(), SpecialAttr());
}

}  // namespace
