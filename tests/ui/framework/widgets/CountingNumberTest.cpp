/*
 * Checks a label that counts towards a target over time and a button that locks itself for a
 * number of ticks. The label advances with stepped frames, so its expected texts follow from the
 * sum of the frame times. The button is driven by a broadcast tick message instead and takes its
 * caption from a localization resolver, which is static state that the test has to put back.
 */
#include <gtest/gtest.h>

#include "config/TextLocalizationResolvers.h"
#include "engine/ui/Image.h"
#include "foundation/MessageCenter.h"
#include "foundation/QVMessage.h"
#include "support/EngineFixture.h"
#include "ui/framework/widgets/CountingNumber.h"

namespace {

class CountingNumberTest : public testsupport::EngineTest {
protected:
    // Overwrites text on each call, so the assertions read the label of the number made last.
    CountingNumber* Make() {
        engine::GameObject* go = engine::GameObject::Create("Number");
        text = go->AddComponent<engine::Text>();
        return go->AddComponent<CountingNumber>();
    }
    engine::Text* text = nullptr;
};

TEST_F(CountingNumberTest, ThreeCurvesAtHalfTime) {
    struct Case {
        ChangeType type;
        const char* shown;
    };
    // All three start from 100 and have 100 to go. At half time the linear curve has covered 50
    // (150), ease-in a quarter (125) and ease-out about 0.7 (170).
    for (const Case& c : {Case{ChangeType::Linear, "150"}, Case{ChangeType::Easein, "125"},
                          Case{ChangeType::Easeout, "170"}}) {
        CountingNumber* n = Make();
        n->changeType = c.type;
        n->ChangeTo(200, 1.0f, false, nullptr);
        Step(2, 0.25f);
        EXPECT_EQ(text->text(), c.shown) << static_cast<int>(c.type);
    }
}

TEST_F(CountingNumberTest, TheEndFormatsContinuesAndCountsDown) {
    CountingNumber* n = Make();
    int completed = 0;
    n->ChangeTo(200, 0.0f, false, [&completed] { ++completed; });
    // A zero duration does not finish inside ChangeTo: the final text and the callback come with
    // the next frame.
    EXPECT_TRUE(n->IsCounting());
    Step();
    EXPECT_EQ(text->text(), "200");
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(n->IsCounting());
    // The next count starts from the number reached; a continued one adds to the previous target.
    n->SetFormat("+{0}");
    n->ChangeTo(50, 1.0f, true, nullptr);
    EXPECT_EQ(n->targetNum, 250);
    // Half of the way from 200 to 250 gives 225, and the format puts the plus sign in front.
    Step(2, 0.25f);
    EXPECT_EQ(text->text(), "+225");
    // Another 0.6 s brings the total to 1.1 s, past the end; the number stops at its target
    // instead of overshooting to 255.
    Step(3, 0.2f);
    EXPECT_EQ(text->text(), "+250");
    // This count was started with a null callback, and the one from the first count is not called
    // again.
    EXPECT_EQ(completed, 1);
    // Down: truncation toward zero keeps the numbers between start and target.
    n->SetFormat("");
    n->ChangeTo(0, 1.0f, false, nullptr);
    Step(1, 0.25f);
    // The truncation is applied to the distance covered; cutting the value 187.5 itself would show
    // 187.
    EXPECT_EQ(text->text(), "188");  // 250 - trunc(62.5)
    EXPECT_TRUE(CountingNumber::IsInt("-12"));
    // An empty string counts as an integer, so callers cannot take true to mean that there are
    // digits.
    EXPECT_TRUE(CountingNumber::IsInt(""));
    EXPECT_FALSE(CountingNumber::IsInt("1.5"));
}

TEST_F(CountingNumberTest, TheCountDownButtonCountsOnTheCommonTickAndFreesItself) {
    TextLocalizationResolvers::SetGetLocalization(
        [](const std::string& key) { return key == "refresh" ? std::string("Refresh") : std::string(); });
    engine::GameObject* go = engine::GameObject::Create("Button");
    auto* image = go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    auto* caption = engine::GameObject::Create("Caption")->AddComponent<engine::Text>();
    caption->SetText("before");
    auto* cd = go->AddComponent<CountDownBtn>();
    cd->btnText = caption;
    cd->uiGrey = std::make_shared<engine::Material>();
    int clicks = 0;
    // Init stores the settings without starting a count; ReStartCount does that.
    cd->Init(3, "refresh", [&clicks] { ++clicks; });
    EXPECT_FALSE(cd->isCounting);
    cd->ReStartCount(0);
    EXPECT_TRUE(button->enabled());
    EXPECT_EQ(caption->text(), "before");  // a restart with nothing to count leaves the caption

    cd->ReStartCount(3);
    EXPECT_FALSE(button->enabled());
    EXPECT_EQ(image->materialShared(), cd->uiGrey);
    // The first entry is read before any tick, since the restart itself already writes
    // "Refresh(3)".
    std::vector<std::string> shown{caption->text()};
    // A count of 3 takes four ticks: three bring it down to 0, and the fourth ends it, dropping
    // the number and restoring the button and its material.
    for (int tick = 0; tick < 4; ++tick) {
        MessageCenter::Broadcast(QVMessage::Common::OnTick);
        shown.push_back(caption->text());
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Refresh(3)", "Refresh(2)", "Refresh(1)", "Refresh(0)", "Refresh"}));
    EXPECT_TRUE(button->enabled());
    EXPECT_EQ(image->materialShared(), nullptr);
    EXPECT_FALSE(cd->isCounting);
    // Disabled, it hears no ticks.
    cd->ReStartCount(2);
    cd->SetEnabled(false);
    MessageCenter::Broadcast(QVMessage::Common::OnTick);
    EXPECT_EQ(cd->countDown, 2);
    // Raises the click event directly, so the callback runs although the running count has
    // disabled the button.
    button->onClick().Invoke();
    EXPECT_EQ(clicks, 1);
    // The resolver outlives this test, so it is cleared to keep later tests from getting these
    // captions.
    TextLocalizationResolvers::SetGetLocalization(nullptr);
}

}  // namespace
