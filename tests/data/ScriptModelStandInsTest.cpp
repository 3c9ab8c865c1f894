#include <gtest/gtest.h>

#include <any>
#include <memory>

#include "data/ScriptModelStandIns.h"
#include "engine/core/Debug.h"
#include "foundation/GameContext.h"

namespace {

class Pilot : public NoActorModel {
public:
    int32_t GetUsedActorId() override { return 7; }
};
}  // namespace

TEST(ScriptModelStandIns, AnswerNothingAndLeaveWhatIsRegistered) {
    engine::LogCapture log(true);
    auto pilot = std::make_shared<Pilot>();
    GameContext::Register<IActorModel>(std::static_pointer_cast<IActorModel>(pilot));
    RegisterScriptModelStandIns();

    // What a layer registered first stays, and is registered under the script key too.
    EXPECT_EQ(GameContext::Retrieve<IActorModel>()->GetUsedActorId(), 7);
    // The model was registered by type only, so finding the same object under the key shows that
    // the registration added this second entry.
    EXPECT_EQ(GameContext::Retrieve<IActorModel>(std::string(IActorModel::kContextKey)).get(), pilot.get());
    EXPECT_TRUE(
        GameContext::Retrieve<ITowerModel>()->GetCurrentTowerDefRewardsAsCSItemDropBundleArray().empty());
    auto suits = GameContext::Retrieve<IEquipSuitConfig>();
    // Callers get null for every id tried, zero included.
    for (int32_t id : {0, 1, 101, 99999}) {
        EXPECT_EQ(suits->GetBelongedSuitByEquipComp(id), nullptr);
        EXPECT_EQ(suits->GetBelongedSuitByFighter(id), nullptr);
    }
    EXPECT_EQ(GameContext::Retrieve<IEquipSuitConfig>(std::string(IEquipSuitConfig::kContextKey)).get(),
              suits.get());
    EXPECT_TRUE(GameContext::Main().Contains<IEquipSuitModel>());
    EXPECT_TRUE(GameContext::Main().Contains<ILuaDataStorage>());

    auto calls = GameContext::Retrieve<IScriptCall>();
    calls->CallFunction(std::string(IScriptCall::kSyncActorData), {std::any(1), std::any(true)});
    calls->CallMethod("DispatchModel", std::string(IScriptCall::kRefreshData), {std::any(2)});
    // The log gives the called name and the number of arguments, not their values.
    EXPECT_TRUE(log.Contains("PrstDataUtil.SyncActorData with 2 arguments"));
    EXPECT_TRUE(log.Contains("DispatchModel.RefreshData with 1 arguments"));
    UnregisterScriptModelStandIns();
}
