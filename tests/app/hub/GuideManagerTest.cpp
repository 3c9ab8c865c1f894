/*
 * Runs the guide manager against the player's models and a hand-made battle record, and checks
 * what it changes when a battle is settled and what its pointer events do. Each settlement test
 * puts the player at a guide step and selects a stage, hands the record to
 * HandleGuideForSettleBattle, then reads back the drops. One test passes the record on to the
 * battle model to look at the settle request, and the last builds the UI frame so that the guide
 * panel can be watched. The fixture registers the manager for each test and takes it out of the
 * context afterwards.
 */
#include <gtest/gtest.h>

#include "app/hub/GuideManager.h"
#include "config/GameConst.h"
#include "data/ModelsFixture.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "ui/framework/frame/CommonPanels.h"
#include "ui/framework/frame/FrameTypes.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/screens/common/ScreenCommonTypes.h"
#include "ui/screens/stage/BattleSettleTypes.h"

namespace hub_test {
namespace {

// The drops of a settling battle; the rest of the record is not read by the guide.
class SettlingBattle : public IBattleData {
public:
    // battleIDBDic() hands out a reference to this dictionary, so whatever the guide adds during a
    // call is still here for the test to read.
    DropDic drops;
    UserEquippedData equipped;
    std::vector<int32_t> destroyed;
    StageData::StageType currStageType() const override { return StageData::StageType::Normal; }
    bool HasCurrPlayer() const override { return true; }
    void AddCurrPlayerSpecialAttr(SpecialAttr&) const override {}
    const UserEquippedData& usedEquipData() const override { return equipped; }
    DropDic& battleIDBDic() override { return drops; }
    int32_t currStageId() const override { return 0; }
    int32_t currWaveIndex() const override { return 0; }
    std::shared_ptr<const StageData::Conf> currStageConf() const override { return nullptr; }
    std::shared_ptr<const StageData::InfiniteConf> currInfStageConf() const override { return nullptr; }
    const std::vector<int32_t>& destroyBattleUnitIdList() const override { return destroyed; }
    int32_t ItemCount(Veltrane::Data::ItemType) const override { return 0; }
    void AddItem(Veltrane::Data::ItemType, int32_t) override {}
    void CalcInfiniteReward() override {}

    // Sums over all entries instead of looking one up, so the result does not depend on how
    // uniqueKey() is formed: entries of 2 and 1 for one piece would count as 3.
    int32_t EquipCount(int32_t id) const {
        int32_t n = 0;
        for (const auto& [key, bundle] : drops)
            if (bundle.equipId == id) n += bundle.equipCount;
        return n;
    }
};

class GuideManagerTest : public modelstest::ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        StartModels();
        GuideManager::Register();
        guide = GuideManager::Instance();
    }
    // The test's own reference goes first, so that it does not keep the manager alive past
    // Unregister; the models are torn down last.
    void TearDown() override {
        guide.reset();
        GameContext::Unregister<IGuideManager>();
        ModelsTest::TearDown();
    }
    std::shared_ptr<GuideManager> guide;
};

TEST_F(GuideManagerTest, TheSecondTutorialStageGivesItsEquipmentOnce) {
    EXPECT_EQ(GameContext::TryRetrieve<IGuideManager>().get(), guide.get());
    // Locked beforehand, so that the unlocked state at the end can only come from the settlement.
    proxy->SetIsEquipLocked(true);
    common->SetGuideId(GameConst::GUIDE_3);
    battle->SetSelectedStageID(GuideManager::kRewardStageId);
    SettlingBattle first;
    // The gift merges with this entry only if both give the same uniqueKey(). The entry then holds
    // 2 + 1 = 3 pieces and the dictionary keeps its size of 1.
    QVConfig::ItemDropBundle earlier;
    earlier.equipId = GuideManager::kRewardEquipId;
    earlier.equipCount = 2;
    earlier.equipLv = 1;
    earlier.equipGr = 1;
    first.drops.Add(earlier.uniqueKey(), earlier);
    guide->HandleGuideForSettleBattle(first);
    EXPECT_EQ(first.EquipCount(GuideManager::kRewardEquipId), 3);
    EXPECT_EQ(first.drops.size(), 1u);  // merged into the entry of the same piece
    EXPECT_EQ(common->GuideId(), GameConst::GUIDE_4);
    EXPECT_FALSE(proxy->IsEquipLocked());

    // The reward stage is still selected, so it is the player's progress, now at GUIDE_4, that
    // stops a second gift.
    SettlingBattle again;
    guide->HandleGuideForSettleBattle(again);
    EXPECT_TRUE(again.drops.empty());
    EXPECT_EQ(common->GuideId(), GameConst::GUIDE_4);
}

// The piece the tutorial gives is settled like any other drop: the settle request carries it, and the
// equipment table knows it.
TEST_F(GuideManagerTest, TheTutorialsEquipmentGoesOutWithTheSettlement) {
    common->SetGuideId(GameConst::GUIDE_3);
    battle->SetSelectedStageID(GuideManager::kRewardStageId);
    SettlingBattle data;
    guide->HandleGuideForSettleBattle(data);
    ASSERT_EQ(data.EquipCount(GuideManager::kRewardEquipId), 1);
    // The guide only writes into the record; it is this call that turns the drops into the request
    // kept by the recording service.
    battle->SettleBattle(data, true, GuideManager::kRewardStageId);
    ASSERT_EQ(battleService->settled.size(), 1u);
    const auto& sent = battleService->settled.front().acquired_equip_comps;
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().comp_id, GuideManager::kRewardEquipId);
    EXPECT_EQ(sent.front().lv, 1);
    EXPECT_EQ(sent.front().gr, 1);
    // The test fixes no particular id, only that one above zero was filled in.
    EXPECT_GT(sent.front().id, 0);
}

TEST_F(GuideManagerTest, AnotherStageAtTheStepChangesNothing) {
    proxy->SetIsEquipLocked(true);
    common->SetGuideId(GameConst::GUIDE_3);
    // One past the reward stage while the step is still GUIDE_3, so the stage is the only
    // condition that does not hold.
    battle->SetSelectedStageID(GuideManager::kRewardStageId + 1);
    SettlingBattle data;
    guide->HandleGuideForSettleBattle(data);
    EXPECT_TRUE(data.drops.empty());
    EXPECT_EQ(common->GuideId(), GameConst::GUIDE_3);
    EXPECT_TRUE(proxy->IsEquipLocked());
}

TEST_F(GuideManagerTest, TheGuidePanelFollowsTheManagersPointerEvents) {
    // The types are registered ahead of LoadAsset, so that the components named in the UI
    // templates are known when the frame is built from them.
    engine::RegisterRenderTypes();
    engine::RegisterUITypes();
    Ombrel::UIFramework::InstallFrameTypes();
    InstallScreenCommonTypes();
    InstallBattleSettleTypes();
    auto* settings = engine::AssetCatalog::LoadAsset<Ombrel::UIFramework::UISettings>("UIPrefabs/UISettings");
    ASSERT_NE(settings, nullptr);
    auto* front = engine::GameObject::Create("UIManager")->AddComponent<Veltrane::UIManager>();
    front->uiFrame = settings->CreateUIInstance(nullptr);
    guide->ShowGuideView();
    Step();
    ASSERT_TRUE(front->frame()->IsPanelOpen(std::string(ViewConst::VIEW_GUIDE)));
    auto* panel = engine::FindObjectOfType<Ombrel::UIFramework::GuideVC>();
    ASSERT_NE(panel, nullptr);
    engine::GameObject* pointer = panel->m_PointRectTrans->gameObject();
    // The test never calls the panel itself. The pointer switching on and then off shows that the
    // open panel listens to both of the manager's events.
    guide->ShowGuide().Invoke(engine::Vector3{1, 2, 0}, engine::Vector3::zero());
    EXPECT_TRUE(pointer->activeSelf());
    guide->HideGuide().Invoke();
    EXPECT_FALSE(pointer->activeSelf());
}

}  // namespace
}  // namespace hub_test
