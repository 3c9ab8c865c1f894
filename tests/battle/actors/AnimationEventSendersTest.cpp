/*
 * Checks that the two animation event components pass what an animation calls on to the right
 * receiver: the player sender to the fighter on its own object, the unit sender to the battle
 * manager its unit was initialised with. Both cases also call a sender that has no receiver yet,
 * which must do nothing.
 */
#include <gtest/gtest.h>

#include "FighterTestSupport.h"
#include "battle/actors/AnimationEventSenders.h"

namespace actors_test {
namespace {

// Logs each relayed event with a prefix for the handler that ran, so one vector shows both the
// route and the order.
class RecordingHost : public HostManager {
public:
    using HostManager::HostManager;
    void HandleAnimationEvent(BattleUnit*, const std::string& e) override { lines.push_back("anim " + e); }
    void HandleFeedbackEffectEvent(BattleUnit*, const std::string& e) override {
        lines.push_back("feedback " + e);
    }
    std::vector<std::string> lines;
};

class AnimationEventSendersTest : public FighterTest {};

TEST_F(AnimationEventSendersTest, TheFightersSenderRelaysToTheFighterOnItsObject) {
    auto* sender = fighter->gameObject()->AddComponent<PlayerAnimationEventSender>();
    EXPECT_EQ(sender->player(), fighter);
    sender->AnimOpenFire("0");
    EXPECT_FALSE(fighter->shootingAllowed());
    sender->AnimOpenFire("1");
    EXPECT_TRUE(fighter->shootingAllowed());
    int clears = 0;
    auto pet = std::make_unique<RecordingPet>();
    // Taken before the move, because the fighter receives the unique_ptr; reading it later relies
    // on the fighter keeping the pet alive.
    RecordingPet* raw = pet.get();
    raw->clears = &clears;
    fighter->AddPetController(std::move(pet), nullptr, nullptr);
    sender->AnimSetPetsReadyState("");
    EXPECT_EQ(raw->lines.back(), "ready");

    auto* lone = engine::GameObject::Create("Lone")->AddComponent<PlayerAnimationEventSender>();
    EXPECT_EQ(lone->player(), nullptr);
    lone->AnimOpenFire("1");  // nothing to relay to
    lone->AnimReleaseActiveSkill("");
}

TEST_F(AnimationEventSendersTest, TheUnitSenderRelaysToItsUnitsBattleManager) {
    RecordingHost recording(kBattleId);
    BattleUnit* unit = UnitWithOnePart();
    unit->Init(&proxy, &recording, &objects, &effects);
    auto* sender = unit->gameObject()->AddComponent<AnimationEventSender>();
    sender->AnimationEvent("x");  // no unit set: nothing
    sender->unit = unit;
    sender->AnimationEvent("open");
    sender->FeedbackEffectEvent("{}");
    EXPECT_EQ(recording.lines, (std::vector<std::string>{"anim open", "feedback {}"}));
}

}  // namespace
}  // namespace actors_test
