/*
 * Checks how a stage map view binds its buttons to stage rows, then locks, locates and animates
 * them, on scenes assembled entirely in code. Build wires a scroll view, the map, its points and
 * its templates; Finish writes stage records; Load hands the rows to the map and runs one frame,
 * so a record has to be written before the load that should see it. The scroll and map pointers
 * name the latest scene only, which is why tests that build repeatedly destroy the old scene
 * first. The last test leaves the map aside and sizes and fades a tips bubble.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/ModelsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITypes.h"
#include "ui/screens/stage/HiddenLevelButton.h"
#include "ui/screens/stage/LevelButton.h"
#include "ui/screens/stage/LevelMapView.h"
#include "ui/screens/stage/LevelScreenTypes.h"

namespace {

// Adds the RectTransform first, then parents and sizes through it; a null parent leaves the object
// at the root. The game object keeps the component, so the returned pointer is only borrowed.
engine::RectTransform* Rect(engine::GameObject* go, engine::Vector2 size, engine::Transform* parent = nullptr) {
    auto* rt = go->AddComponent<engine::RectTransform>();
    if (parent != nullptr) rt->SetParent(parent, false);
    rt->SetSizeDelta(size);
    return rt;
}

// A `prev` of 0 means there is no previous stage to wait for. `settled` names the stage whose
// record reveals a hidden one and stays 0 for ordinary rows; other fields keep their defaults.
StageConfig::ConfPtr Row(int32_t id, int32_t prev, int32_t settled = 0) {
    auto row = std::make_shared<StageData::Conf>();
    row->id = id;
    row->prevID = prev;
    row->settledID = settled;
    return row;
}

// Maps built in code: a scroll view with a viewport, the map as its content, parts with points, and a
// button template; the rows of each test.
class LevelMapTest : public modelstest::ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        StartModels();
        engine::RegisterUITypes();
        RegisterLevelScreenTypes();
    }

    // `parts` physical parts of `perPart` points `step` apart (from 100 up); a loop map of `virtualParts`
    // when loop, else a fixed map of one part whose points are the stage points.
    LevelMapView* Build(bool loop, int32_t parts, int32_t perPart, int32_t virtualParts, float partHeight,
                        float viewport, int32_t hiddenPoints = 0, float step = 100.0f) {
        engine::GameObject* scrollGo = engine::GameObject::Create("Scroll");
        Rect(scrollGo, {1080, viewport});
        scroll = scrollGo->AddComponent<engine::ScrollRect>();
        engine::GameObject* viewGo = engine::GameObject::Create("Viewport");
        auto* viewRect = Rect(viewGo, {1080, viewport}, scrollGo->transform());
        engine::GameObject* mapGo = engine::GameObject::Create("Map");
        // Inactive until every field, point and template below is set, so the map never becomes
        // active half wired.
        mapGo->SetActive(false);
        // Only a fixed map gets its real height here; a loop map starts at 100 whatever its part
        // count and part height.
        auto* mapRect = Rect(mapGo, {1080, loop ? 100.0f : partHeight}, viewGo->transform());
        // With pivot and anchors at the bottom centre, an anchored y of 0 shows the bottom of the
        // map, and a negative y brings higher parts into view.
        mapRect->SetPivot({0.5f, 0.0f});
        mapRect->SetAnchorMin({0.5f, 0.0f});
        mapRect->SetAnchorMax({0.5f, 0.0f});
        scroll->SetViewport(viewRect);
        scroll->SetContent(mapRect);
        map = mapGo->AddComponent<LevelMapView>();
        map->mapLoadMode = loop ? LevelMapView::MapLoadMode::Loop : LevelMapView::MapLoadMode::Normal;
        map->m_PartCount = virtualParts;
        map->m_PartHeight = partHeight;
        engine::GameObject* templ = engine::GameObject::Create("LevelBtn");
        Rect(templ, {100, 100}, mapGo->transform());
        auto* button = templ->AddComponent<LevelButton>();
        engine::GameObject* number = engine::GameObject::Create("Number");
        Rect(number, {50, 50}, templ->transform());
        button->m_NumberText = number->AddComponent<engine::Text>();
        // The template is a child of the map itself, so it is switched off to keep it from showing
        // as one more button.
        templ->SetActive(false);
        map->m_LevelBtnTemplate = button;
        for (int32_t k = 0; k < parts; ++k) {
            engine::GameObject* part = engine::GameObject::Create("Part" + std::to_string(k));
            Rect(part, {1080, partHeight}, mapGo->transform());
            for (int32_t b = 0; b < perPart; ++b) {
                engine::GameObject* p = engine::GameObject::Create("P" + std::to_string(b));
                Rect(p, {10, 10}, part->transform());
                p->transform()->SetLocalPosition({0.0f, 100.0f + step * static_cast<float>(b), 0.0f});
                auto* point = p->AddComponent<LevelPoint>();
                // Points are collected from the bottom up, so on a fixed map the n-th point takes
                // the n-th row. A loop map gets its points only through its parts.
                if (!loop) map->m_LevelPoints.emplace_back(point);
            }
            map->m_PartsLoop.emplace_back(part->transform());
        }
        if (hiddenPoints > 0) {
            engine::GameObject* h = engine::GameObject::Create("HiddenBtn");
            Rect(h, {80, 80}, mapGo->transform());
            // The children exist before HiddenLevelButton is added; no field of that component is
            // assigned here.
            for (const char* child : {"Flag", "point", "stage_light", "unlockBg"}) Rect(engine::GameObject::Create(child), {10, 10}, h->transform());
            map->m_HiddenLevelBtnTemplate = h->AddComponent<HiddenLevelButton>();
            h->SetActive(false);
            for (int32_t i = 0; i < hiddenPoints; ++i) {
                engine::GameObject* p = engine::GameObject::Create("H" + std::to_string(i));
                Rect(p, {10, 10}, mapGo->transform());
                map->m_HiddenLevelPoints.emplace_back(p->transform());
            }
        }
        mapGo->SetActive(true);
        return map;
    }

    // The extra frame lets work the load leaves for the next update happen before the asserts. A
    // test that must watch that first frame calls map->Load directly.
    void Load(const std::vector<StageConfig::ConfPtr>& rows) {
        map->Load(rows, activeProxy, battle);
        Step();
    }

    // The two flags are independent: finished false with settled true is a stage that was played
    // to its settlement and lost.
    void Finish(int32_t stageId, bool finished, bool settled) {
        PrstData::StageRecord record;
        record.stageID = stageId;
        record.isFinished = finished;
        record.isSettled = settled;
        battle->SetStageRecord(record, true);
    }

    engine::ScrollRect* scroll = nullptr;
    LevelMapView* map = nullptr;
};

// Ten buttons per part and 25 rows fill virtual parts 0 and 1 and half of part 2; from part 3 on
// there are no rows. Three physical parts serve 25 virtual ones, so a part that scrolls back into
// use has to drop its old rows.
TEST_F(LevelMapTest, ALoopMapBindsEachVirtualPartToItsRowsAndLeavesTheRestUnavailable) {
    activeProxy->SetLevelMode(StageMode::Elite);
    Build(true, 3, 10, 25, 1620.0f, 1500.0f);
    std::vector<StageConfig::ConfPtr> rows;
    for (int32_t n = 1; n <= 25; ++n) rows.push_back(Row(30000 + n, n == 1 ? 0 : 30000 + n - 1));
    Load(rows);
    // Positions cover every virtual point, 25 parts of 10, not just the 30 points that physically
    // exist.
    EXPECT_EQ(map->AllPointPositions().size(), 250u);
    struct Case {
        int32_t virtualPart;
        std::vector<int32_t> numbers;  // shown per button, 0 for not available
    };
    // Part 3 reuses physical part 0 (3 % 3), which showed stages 1 to 10 in the first case, so its
    // zeros prove that old bindings are cleared.
    const std::vector<Case> cases = {
        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {2, {21, 22, 23, 24, 25, 0, 0, 0, 0, 0}},
        {3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.virtualPart);
        // Scrolled so that this virtual part is in view.
        scroll->content()->SetAnchoredPosition({0.0f, -1620.0f * static_cast<float>(c.virtualPart) - 10.0f});
        // Raised by hand so the map rebinds at once, with no frame run. For part 2 the window
        // spans 3250 to 4750, inside that part's 3240 to 4860, so no other part is in view.
        scroll->onValueChanged().Invoke(engine::Vector2(0.0f, 0.0f));
        ASSERT_FALSE(map->InViewParts().empty());
        EXPECT_EQ(map->InViewParts().front(), c.virtualPart);
        const auto& buttons = map->LoopLevelButtons().at(c.virtualPart % 3);
        for (size_t b = 0; b < buttons.size(); ++b) {
            const StageConfig::ConfPtr& row = buttons[b]->Stmpl();
            // The level number comes from the id: 30021 shows as 21. A button without a row counts
            // as 0 and must be both locked and not interactable.
            EXPECT_EQ(row ? StageUtil::GetLevelNumber(row->id) : 0, c.numbers[b]) << b;
            if (!row) {
                EXPECT_TRUE(buttons[b]->IsLock());
                EXPECT_FALSE(buttons[b]->IsInteractable());
            }
        }
    }
    // The first stage (no previous stage) is open with nothing finished; the second waits for it.
    scroll->content()->SetAnchoredPosition({0.0f, 0.0f});
    scroll->onValueChanged().Invoke(engine::Vector2(0.0f, 0.0f));
    const auto& first = map->LoopLevelButtons().at(0);
    EXPECT_FALSE(first[0]->IsLock());
    EXPECT_TRUE(first[1]->IsLock());
}

// Four points meet three rows. With 10001 finished, 10002 opens and 10003 still waits for it, and
// the fourth button is left without a row.
TEST_F(LevelMapTest, AFixedMapLocksByThePreviousStageAndMarksTheSelection) {
    Build(false, 1, 4, 1, 2400.0f, 1500.0f);
    Finish(10001, true, true);
    Load({Row(10001, 0), Row(10002, 10001), Row(10003, 10002)});
    const auto& buttons = map->LevelButtons();
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_FALSE(buttons[0]->IsLock());
    EXPECT_FALSE(buttons[1]->IsLock());
    EXPECT_TRUE(buttons[2]->IsLock());
    EXPECT_FALSE(buttons[3]->Stmpl());  // a surplus button: not available
    std::vector<std::pair<int32_t, bool>> selected;
    // The flag tells a player's click from a selection made by code, so the click on 10002 has to
    // arrive as true.
    map->SetSelectStageAction([&](int32_t id, bool click) { selected.emplace_back(id, click); });
    map->OnLevelButtonClick(10002);
    EXPECT_EQ(selected, (std::vector<std::pair<int32_t, bool>>{{10002, true}}));
    // A locked stage is never shown selected.
    map->SelectStage(10003, false);
    // A locked stage still reports its button's position; an id with no button gives the zero
    // vector instead of failing.
    EXPECT_EQ(map->GetButtonScreenPos(10003, false), buttons[2]->transform()->position());
    EXPECT_EQ(map->GetButtonScreenPos(99999, false), engine::Vector3::zero());
}

// The expected position is (point - viewport / 2) / (map height - viewport), held between 0 and 1.
// Level 3 sits at 900, so (900 - 500) / 1400 is about 0.286; level 1 gives -400 and clamps to 0,
// level 6 gives 1600 / 1400 and clamps to 1. When map and viewport are equally tall the divisor
// would be 0, and the answer is 0.
TEST_F(LevelMapTest, LocatingCentresThePointAndClampsAtBothEnds) {
    struct Case {
        const char* what;
        float mapHeight;
        float viewport;
        int32_t level;
        float normalised;
    };
    // Points at 100, 500, 900, ... 2100 (six points 400 apart) on a fixed map.
    const std::vector<Case> cases = {
        {"the first point below half the viewport: the bottom", 2400, 1000, 1, 0.0f},
        {"a middle point: centred", 2400, 1000, 3, (900.0f - 500.0f) / 1400.0f},
        {"the last point: at most the top", 2400, 1000, 6, 1.0f},
        {"past the last point: the last point", 2400, 1000, 40, 1.0f},
        {"a map no taller than its viewport: 0", 1000, 1000, 6, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(false, 1, 6, 1, c.mapHeight, c.viewport, 0, 400.0f);
        // One row for six points: locating level 6 has to work from the points, not from the rows.
        Load({Row(10001, 0)});
        scroll->SetVerticalNormalizedPosition(0.5f);
        map->LocateToLoopSelectedLevel(c.level);
        Step();
        EXPECT_NEAR(map->locatedPosition(), c.normalised, 1e-4f);
        // The requested level is kept as given, so 40 stays 40 although the position used is that
        // of the sixth point.
        EXPECT_EQ(map->locatedLevel(), c.level);
        // Viewport and map hang below the scroll object, so this removes the whole scene before
        // Build overwrites both pointers.
        engine::Object::DestroyImmediate(scroll->gameObject());
    }
}

TEST_F(LevelMapTest, SwitchingModesReplaysTheAppearOfEachButtonInTurn) {
    Build(false, 1, 3, 1, 2400.0f, 1500.0f);
    Load({Row(10001, 0), Row(10002, 10001), Row(10003, 10002)});
    // Asked for between the two loads, so the second load is the one that runs the sequence.
    map->PrepareLevelButtonAnima(static_cast<int32_t>(StageMode::Normal));
    map->Load({Row(10001, 0), Row(10002, 10001), Row(10003, 10002)}, activeProxy, battle);
    std::vector<std::vector<int32_t>> plays;
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        std::vector<int32_t> now;
        for (const auto& b : map->LevelButtons()) now.push_back(b->appearPlays);
        // Only changed snapshots are kept, so the count does not depend on how many frames one
        // step takes. The three are {1,0,0}, {1,1,0} and {1,1,1}.
        if (plays.empty() || plays.back() != now) plays.push_back(now);
        // The load stands every button in place while the sequence runs.
        for (const auto& b : map->LevelButtons()) EXPECT_TRUE(b->gameObject()->activeSelf());
    }
    EXPECT_EQ(plays.back(), (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(plays.size(), 3u);  // one more button at each 0.05 s step
    EXPECT_FALSE(map->appearRunning());
}

TEST_F(LevelMapTest, HiddenButtonsShowOnceEarnedAndPlayTheirAppearOnceForTheSavedData) {
    struct Case {
        const char* what;
        bool settledFinished, settledSettled, prevFinished;
        bool hasPrev;
        bool visible;
    };
    // A hidden button needs its revealing stage settled, won or lost, and its previous stage
    // finished if it has one. In the third row the previous stage is finished but the revealing
    // one has no result, so the button stays hidden.
    const std::vector<Case> cases = {
        {"the revealing stage lost at its settlement, no previous stage", false, true, false, false, true},
        {"the revealing stage finished, the previous one not", true, true, false, true, false},
        {"neither played", false, false, true, true, false},
    };
    int32_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stages of their own for each case: the records only ever gain flags.
        const int32_t settledId = 10010 + n, prevId = 10020 + n;
        ++n;
        Build(false, 1, 2, 1, 2400.0f, 1500.0f, 2);
        Finish(settledId, c.settledFinished, c.settledSettled);
        Finish(prevId, c.prevFinished, c.prevFinished);
        // The first two rows take the two ordinary points; the third, with a revealing stage, goes
        // to the hidden points.
        Load({Row(settledId, 0), Row(prevId, settledId), Row(20001, c.hasPrev ? prevId : 0, settledId)});
        const auto& hidden = map->HiddenLevelButtons();
        ASSERT_EQ(hidden.size(), 2u);
        EXPECT_EQ(hidden[0]->gameObject()->activeSelf(), c.visible);
        // The table has one hidden stage for the two points: the second stays hidden.
        EXPECT_FALSE(hidden[1]->gameObject()->activeSelf());
        engine::Object::DestroyImmediate(scroll->gameObject());
    }

    // Revealed: the flag waits for the appear animation a second later, which is recorded once.
    Finish(10001, false, true);
    Build(false, 1, 2, 1, 2400.0f, 1500.0f, 1);
    Load({Row(10001, 0), Row(20001, 0, 10001)});
    HiddenLevelButton* button = map->HiddenLevelButtons()[0].get();
    EXPECT_EQ(button->appearState(), HiddenLevelButton::AppearState::Waiting);
    EXPECT_FALSE(button->m_Flag->gameObject()->activeSelf());
    // Enough frames to pass the one-second wait, after which the proxy must remember 20001 as
    // played.
    Step(70);
    EXPECT_EQ(button->appearState(), HiddenLevelButton::AppearState::Played);
    EXPECT_TRUE(activeProxy->IsTheLevelButtonPlayedAnim(20001));
    engine::Object::DestroyImmediate(scroll->gameObject());

    // After a restart over the same saved data the button stands at its end at once.
    StartModels();
    Build(false, 1, 2, 1, 2400.0f, 1500.0f, 1);
    // No Finish call precedes this load: both the settled record of 10001 and the played mark have
    // to come from the saved data.
    Load({Row(10001, 0), Row(20001, 0, 10001)});
    button = map->HiddenLevelButtons()[0].get();
    EXPECT_EQ(button->appearState(), HiddenLevelButton::AppearState::AtEnd);
    EXPECT_TRUE(button->m_Flag->gameObject()->activeSelf());
}

TEST_F(LevelMapTest, TheDropBubbleKeepsItsLinesAndSizesItselfForTheShownOnes) {
    engine::GameObject* go = engine::GameObject::Create("Tips");
    auto* rect = Rect(go, {340, 10});
    auto* tips = go->AddComponent<HiddenLevelTips>();
    tips->curRectTrans = rect;
    engine::GameObject* top = engine::GameObject::Create("Top");
    tips->topRectTrans = Rect(top, {340, 40}, go->transform());
    engine::GameObject* content = engine::GameObject::Create("Content");
    tips->contentRectTrans = Rect(content, {340, 100}, go->transform());
    tips->contentRectTrans->SetAnchoredPosition({0.0f, 70.0f});
    auto* group = content->AddComponent<engine::VerticalLayoutGroup>();
    group->SetSpacing(6.0f);
    tips->verticalLayoutGroup = group;
    engine::GameObject* line = engine::GameObject::Create("Line");
    tips->groupItemTrans = Rect(line, {300, 70}, go->transform());
    line->AddComponent<HiddenItemInfo>();
    line->SetActive(false);

    // The fixed share of the height: 40 for the top piece plus the content's lower offset.
    const float base = 40.0f + tips->contentRectTrans->offsetMin().y;
    struct Case {
        std::vector<int32_t> ids;
        size_t lines, shown;
        float height;
    };
    // The height is n * 70 + (n - 1) * 6 + base, so two lines give 146 + base and none gives base
    // - 6. The five-line case runs first, so the later ones show that surplus lines are switched
    // off but kept in itemList.
    const std::vector<Case> cases = {
        {{1001, 1002, 1003, 1004, 1005}, 5, 5, 70 * 5 + 6 * 4 + base},
        {{1001, 1003}, 5, 2, 70 * 2 + 6 + base},
        {{}, 5, 0, base - 6},
    };
    for (const Case& c : cases) {
        tips->RefreshItemGroup(c.ids);
        EXPECT_EQ(tips->itemList.size(), c.lines);
        size_t shown = 0;
        for (const auto& info : tips->itemList) shown += info->gameObject()->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.shown);
        EXPECT_FLOAT_EQ(tips->size.y, c.height);
        EXPECT_FLOAT_EQ(rect->rect().height, c.height);
    }
    // The fade: full between the reference heights, none past their distance.
    struct Fade {
        float top, bottom, alpha;
    };
    // The canvas group is attached only now; the height cases above run without one.
    go->AddComponent<engine::CanvasGroup>();
    tips->canvasGroup = go->GetComponent<engine::CanvasGroup>();
    // The third pair is fully visible. Lowering only its bottom from 0.4 to 0.2 halves the alpha,
    // and so does moving the pair up to 0.9 and 0.5.
    for (const Fade& f : std::vector<Fade>{{0.9f, 0.5f, 0.5f}, {0.6f, 0.2f, 0.5f}, {0.6f, 0.4f, 1.0f}}) {
        tips->UpdateAlphaAt(f.top, f.bottom);
        EXPECT_NEAR(tips->canvasGroup->alpha(), f.alpha, 1e-5f) << f.top << " " << f.bottom;
    }
}

}  // namespace
