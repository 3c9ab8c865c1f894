#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StageWindowsFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/GameContext.h"
#include "foundation/ProgressCollection.h"
#include "stage/BattleData.h"
#include "stage/IBattleSceneLoading.h"
#include "ui/framework/TextLocalization.h"
#include "ui/screens/stage/BattleSceneLoadingVC.h"

namespace stagewindows {
namespace {

using Node = Veltrane::UI::BattleMapLocationNode;
using Segment = Common::BattleSceneProgressSegment;
using Veltrane::UI::BattleSceneLoadingVC;

// The panel from the program's template over a small endless battle of three segments: the marker
// travels over the template's two map pieces of three locations each (x -300, 0 and 300 of each piece;
// the move anchor at 0).
class BattleSceneLoadingTest : public StageWindowsTest {
protected:
    void SetUp() override {
        StageWindowsTest::SetUp();
        battle = std::make_shared<Veltrane::Data::BattleData>();
        battle->currInfSegmentIds = {501, 502, 503, 504};
    }
    void TearDown() override {
        if (GameContext::Main().Contains<IBattleSceneLoading>()) GameContext::Unregister<IBattleSceneLoading>();
        StageWindowsTest::TearDown();
    }
    // The stage's segment change: the battle moved on to segment `index` with `waves` waves from the
    // wave after `waveIndex`.
    BattleSceneLoadingVC* ShowSegment(int32_t index, int32_t waveIndex = 4, int32_t waves = 5) {
        battle->currInfSegmentId = battle->currInfSegmentIds[static_cast<size_t>(index)];
        battle->currWaveIndex = waveIndex;
        battle->currWaves.assign(static_cast<size_t>(waves), Veltrane::Data::BattleData::WaveConf{});
        front->ShowBattleSceneLoading(battle, &progress, [this] { ++completed; });
        return dynamic_cast<BattleSceneLoadingVC*>(frame->PanelLayer()->GetScreen("BattleSceneLoading"));
    }
    // Until the completion ran; the frames it took.
    int FramesToCompletion() {
        const int before = completed;
        int frames = 0;
        while (completed == before && frames < 300) {
            Frames().Frames(1);
            ++frames;
        }
        return frames;
    }
    // Location n (1 to 6) of the map; null when the template has none.
    Node* Location(int32_t n) {
        auto* panel = dynamic_cast<BattleSceneLoadingVC*>(frame->PanelLayer()->GetScreen("BattleSceneLoading"));
        engine::Transform* t =
            panel != nullptr ? panel->transform()->Find("MapView/MapGroup/Map" + std::to_string((n - 1) / 3 + 1) +
                                                        "/Location" + std::to_string(n))
                             : nullptr;
        EXPECT_NE(t, nullptr) << "location " << n;
        return t != nullptr ? t->gameObject()->GetComponent<Node>() : nullptr;
    }
    Node::State StateOf(int32_t n) {
        Node* node = Location(n);
        return node != nullptr ? node->state() : Node::State::Hidden;
    }
    bool Shown(int32_t n) {
        Node* node = Location(n);
        return node != nullptr && node->gameObject()->activeSelf();
    }

    std::shared_ptr<Veltrane::Data::BattleData> battle;
    Common::ProgressCollection progress;
    int completed = 0;
};

// The bar and the percentage are the weighted total of the eight loading steps the panel registers: the
// map's tiles weigh three of ten.
TEST_F(BattleSceneLoadingTest, TheBarAndPercentageFollowTheWeightedTotal) {
    BattleSceneLoadingVC* panel = ShowSegment(1);
    ASSERT_NE(panel, nullptr);
    struct Case {
        std::vector<Segment> done;
        float total;
        const char* text;
    };
    const Case cases[] = {
        {{}, 0.0f, "0"},
        {{Segment::MapScene}, 0.3f, "30"},
        {{Segment::MapScene, Segment::MapPath, Segment::UnitPoolLoad}, 0.5f, "50"},
        {{Segment::MapScene, Segment::MapPath, Segment::UnitPoolLoad, Segment::UnitPoolUnload, Segment::BulletPoolLoad,
          Segment::BulletPoolUnload, Segment::EffectPoolLoad, Segment::EffectPoolUnload},
         1.0f, "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (const Segment s : c.done) progress.SetProgress(static_cast<int32_t>(s), 1.0f);
        Frames().Frames(1);
        EXPECT_NEAR(panel->progressImage->fillAmount(), c.total, 1e-5f);
        const std::string shown = panel->progressText->text();
        EXPECT_EQ(shown.substr(0, shown.find_first_not_of("0123456789")), c.text) << shown;
        EXPECT_NE(shown.find('%'), std::string::npos) << shown;
    }
    // A later opening starts the steps again.
    front->HideBattleSceneLoading();
    ShowSegment(2);
    EXPECT_FLOAT_EQ(progress.GetTotalProgress(), 0.0f);
    // The coming waves: the one after the current wave to the last of the segment's list.
    EXPECT_EQ(panel->waveRangeText->key, "infinite_wave_range");
    EXPECT_EQ(panel->waveRangeText->aP, (LocalizationArgs{6, 10}));
}

// Each segment change moves the marker one location on. A target already at the anchor gives no move,
// and the completion still comes after the second of the move; a target right of it is brought to it.
// The first segment change of a battle starts from the first location again.
TEST_F(BattleSceneLoadingTest, TheMarkerMovesOneLocationPerSegmentAndRestartsAtTheFirstChange) {
    BattleSceneLoadingVC* panel = ShowSegment(1);
    ASSERT_NE(panel, nullptr);
    auto* map1 = static_cast<engine::RectTransform*>(panel->maps[0].get());
    const float map1X = map1->position().x;
    // The opening fade, then a second of standing still: location 2 is at the anchor.
    const int frames = FramesToCompletion();
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 90);
    EXPECT_EQ(panel->currLocationNode.get(), Location(2));
    EXPECT_FLOAT_EQ(panel->mapMoveDistance, 0.0f);
    EXPECT_FLOAT_EQ(map1->position().x, map1X);
    EXPECT_EQ(StateOf(2), Node::State::Target);
    EXPECT_EQ(StateOf(1), Node::State::JustCompleted);
    EXPECT_FALSE(Shown(3));
    front->HideBattleSceneLoading();
    Frames().Frames(1);
    EXPECT_EQ(StateOf(1), Node::State::Completed);

    // The next change: location 3, 300 to the right, comes to the anchor within the second.
    ShowSegment(2);
    EXPECT_LE(FramesToCompletion(), 90);
    EXPECT_EQ(panel->currLocationNode.get(), Location(3));
    EXPECT_NEAR(panel->mapMoveDistance, 300.0f, 0.5f);
    EXPECT_NEAR(map1->position().x, map1X - 300.0f, 6.0f);
    EXPECT_EQ(StateOf(2), Node::State::JustCompleted);
    front->HideBattleSceneLoading();
    Frames().Frames(1);

    // A new battle's first change: from the first location again.
    ShowSegment(1);
    FramesToCompletion();
    EXPECT_EQ(panel->currLocationNode.get(), Location(2));
    EXPECT_EQ(StateOf(1), Node::State::JustCompleted);
    EXPECT_FALSE(Shown(3)) << "the earlier battle's marks are gone";
}

// The stage finds the panel as its loading panel: shown with the battle it is given, the completion after
// the move, hidden when the stage says so.
TEST_F(BattleSceneLoadingTest, ThePanelIsTheStagesRegisteredLoadingPanel) {
    BattleSceneLoadingVC::Install();
    auto loading = GameContext::TryRetrieve<IBattleSceneLoading>();
    ASSERT_TRUE(loading);
    battle->currInfSegmentId = 502;
    battle->currWaveIndex = 9;
    battle->currWaves.assign(3, Veltrane::Data::BattleData::WaveConf{});
    loading->ShowBattleSceneLoading(battle.get(), &progress, [this] { ++completed; });
    auto* panel = dynamic_cast<BattleSceneLoadingVC*>(frame->PanelLayer()->GetScreen("BattleSceneLoading"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->waveRangeText->aP, (LocalizationArgs{11, 13}));
    EXPECT_LE(FramesToCompletion(), 90);
    EXPECT_EQ(completed, 1);
    Frames().Frames(30);
    EXPECT_EQ(completed, 1) << "the completion runs once";
    loading->HideBattleSceneLoading();
    Frames().Frames(1);
    EXPECT_FALSE(frame->IsPanelOpen("BattleSceneLoading"));
}

}  // namespace
}  // namespace stagewindows
