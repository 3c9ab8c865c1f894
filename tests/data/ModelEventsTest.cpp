/*
 * Runs three model operations from a table and checks for each that exactly one of the core, item
 * and equip events fires, with the expected mask, and that the stored text already held the new
 * value at that moment. The listeners log into shared vectors, which the loop clears before each
 * row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/ModelsFixture.h"

using modelstest::ModelsTest;

// Each operation stores first and then raises its event with its mask; the listener reads the stored
// value, both in memory and in the store.
TEST_F(ModelsTest, OperationsRaiseTheirEventAfterStoring) {
    StartModels();
    struct Row {
        const char* name;
        std::function<void()> operation;
        const char* event;
        int32_t mask;
        std::function<bool()> stored;
    };
    std::vector<std::string> raised;
    std::vector<bool> storedAtRaise;
    // Captured by reference, so the loop can hand the same listeners a new check for each row
    // without adding them again.
    std::function<bool()> check;
    auto listen = [&](const char* name) {
        return [&, name](int32_t mask) {
            raised.push_back(std::string(name) + " " + std::to_string(mask));
            storedAtRaise.push_back(check ? check() : true);
        };
    };
    proxy->onCoreDataChanged().AddListener(listen("core"));
    proxy->onItemDataChanged().AddListener(listen("item"));
    proxy->onEquipDataChanged().AddListener(listen("equip"));

    const Row rows[] = {
        {"experience", [&] { common->IncreaseExp(10); }, "core", 6,
         [&] { return Stored("core").find("\"expTotal\":10") != std::string::npos; }},
        {"stage record",
         [&] {
             PrstData::StageRecord r;
             r.stageID = 10001;
             r.isFinished = true;
             battle->SetStageRecord(r, true);
         },
         "core", 1, [&] { return Stored("stage").find("\"stageID\":10001") != std::string::npos; }},
        {"item grant",
         [&] {
             // The grant is 5 but the text looked for is 105, because the record stores the total
             // held: 100 before the grant plus 5.
             QVConfig::ItemDropBundle b;
             b.itemId = 1003;
             b.itemCount = 5;
             proxy->GainItemDropBundlesAndNotifyChanged({b});
         },
         "item", 255, [&] { return Stored("core").find("\"itemCount\":105") != std::string::npos; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        raised.clear();
        storedAtRaise.clear();
        check = row.stored;
        row.operation();
        // Raises of the three events are counted together, so a second event beside the expected
        // one fails the row. It has to stop here, since index 0 is read next.
        ASSERT_EQ(raised.size(), 1u);
        EXPECT_EQ(raised[0], std::string(row.event) + " " + std::to_string(row.mask));
        EXPECT_TRUE(storedAtRaise[0]);
    }
}
