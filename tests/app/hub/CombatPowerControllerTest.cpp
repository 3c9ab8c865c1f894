#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "app/hub/CombatPowerController.h"
#include "data/ModelsFixture.h"
#include "engine/core/GameObject.h"
#include "ui/framework/frame/UIManager.h"

namespace hub_test {
namespace {

class CountingView : public ICombatPowerView {
public:
    int refreshes = 0;
    void UpdateCombatPowerDisplay() override { ++refreshes; }
};

// The sample models; the power moves with the talent upgrades, the panel is the UI front's event.
class CombatPowerControllerTest : public modelstest::ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        StartModels();
        front = engine::GameObject::Create("UIManager")->AddComponent<Veltrane::UIManager>();
        front->onCombatPowerChange.AddListener(
            [this](int32_t from, int32_t by) { panels.emplace_back(from, by); });
        controller = CombatPowerController::Instance();
        controller->Init();
        controller->RegisterView(&view);
    }
    // One level more of the attack talent, with the change event the talent service raises.
    void UpgradeAttackTalent() {
        talent->UpgradeTalentSkillPrstData(kAttackTalent);
        proxy->onTalentDataChanged().Invoke(kAttackTalent);
    }
    static constexpr int32_t kAttackTalent = 2;

    Veltrane::UIManager* front = nullptr;
    CombatPowerController* controller = nullptr;
    CountingView view;
    std::vector<std::pair<int32_t, int32_t>> panels;
};

TEST_F(CombatPowerControllerTest, ChangesOfOneFrameGiveOnePanelWithTheWholeRise) {
    EXPECT_EQ(GameContext::TryRetrieve<ICombatPowerController>().get(), controller);
    const int64_t start = power->GetTotalPower();
    EXPECT_EQ(controller->lastPowerValue, start);
    UpgradeAttackTalent();
    UpgradeAttackTalent();
    proxy->onGemDataChanged().Invoke(1);
    const int64_t risen = power->GetTotalPower();
    ASSERT_GT(risen, start);
    Step();
    EXPECT_EQ(panels, (std::vector<std::pair<int32_t, int32_t>>{
                          {static_cast<int32_t>(start), static_cast<int32_t>(risen - start)}}));
    EXPECT_EQ(view.refreshes, 1);
    Step();
    EXPECT_EQ(view.refreshes, 1);  // nothing changed since

    // A fall (from 100 more than now) refreshes the views and shows no panel.
    controller->lastPowerValue = risen + 100;
    proxy->onActorDataChanged().Invoke(1);
    Step();
    EXPECT_EQ(view.refreshes, 2);
    EXPECT_EQ(panels.size(), 1u);
    EXPECT_EQ(controller->lastPowerValue, risen);
}

TEST_F(CombatPowerControllerTest, OnlyThePowerBitsOfCoreChangesAndNoComposeUnusedChangeCount) {
    talent->UpgradeTalentSkillPrstData(kAttackTalent);  // a rise waiting for a change event
    proxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::PlayerExp);
    Step();
    EXPECT_TRUE(panels.empty());

    // During a compose the frozen value is compared, and taking the piece off marks nothing.
    power->SetComposeOldPower();
    power->SetCompose(true);
    proxy->onEquipDataChanged().Invoke(EquipDataChangedFlag::Unused);
    EXPECT_FALSE(controller->powerChanged);
    proxy->onEquipDataChanged().Invoke(EquipDataChangedFlag::Unused | EquipDataChangedFlag::Owned);
    EXPECT_TRUE(controller->powerChanged);
    Step();
    EXPECT_EQ(panels.size(), 1u);  // the frozen total already holds the talents
    power->SetCompose(false);

    proxy->onCoreDataChanged().Invoke(CoreDataChangeFlag::FighterStar);
    EXPECT_TRUE(controller->powerChanged);
}

TEST_F(CombatPowerControllerTest, AViewIsKeptOnceAndTheRiseIsSaturatedToThePanelsRange) {
    controller->RegisterView(&view);
    EXPECT_EQ(controller->powerViews.size(), 1u);
    controller->UnregisterView(&view);
    controller->UnregisterView(&view);
    EXPECT_TRUE(controller->powerViews.empty());

    controller->lastPowerValue = -int64_t{5000000000};
    proxy->onActorDataChanged().Invoke(1);
    Step();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0].first, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(panels[0].second, std::numeric_limits<int32_t>::max());
}

}  // namespace
}  // namespace hub_test
