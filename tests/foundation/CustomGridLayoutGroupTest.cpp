/*
 * Lays out seven cells in three columns, which leaves one cell alone in the third row, and checks
 * that this row is centred by itself whichever upper corner the layout starts from.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/ComponentTestSupport.h"
#include "foundation/CustomGridLayoutGroup.h"

using engine::GameObject;
using engine::Vector2;

namespace {

using namespace foundation_test;

class CustomGridTest : public SmallComponentsTest {
protected:
    // 7 children in 3 fixed columns of 100 x 100 cells in a 300 x 400 group.
    Common::CustomGridLayoutGroup* Grid(engine::GridLayoutGroup::Corner corner) {
        GameObject* go = GameObject::Create("grid");
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(Vector2(300.0f, 400.0f));
        auto* grid = go->AddComponent<Common::CustomGridLayoutGroup>();
        grid->SetCellSize(Vector2(100.0f, 100.0f));
        grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(3);
        grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
        grid->SetStartCorner(corner);
        for (int i = 0; i < 7; ++i) {
            GameObject* child = GameObject::Create("cell");
            child->AddComponent<engine::RectTransform>()->SetParent(rect, false);
            cells_.push_back(dynamic_cast<engine::RectTransform*>(child->transform()));
        }
        // The layout passes are called by hand, so the cells have their positions before Grid
        // returns and no frame has to be stepped.
        grid->CalculateLayoutInputHorizontal();
        grid->CalculateLayoutInputVertical();
        grid->SetLayoutHorizontal();
        grid->SetLayoutVertical();
        return grid;
    }
    std::vector<engine::RectTransform*> cells_;
};

TEST_F(CustomGridTest, TheLastShortRowIsCentredOnItsOwn) {
    Grid(engine::GridLayoutGroup::Corner::UpperLeft);
    // Anchored at the top-left corner with a centred pivot: x is the cell's centre.
    EXPECT_FLOAT_EQ(cells_[0]->anchoredPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(cells_[5]->anchoredPosition().x, 250.0f);
    // The last cell is alone in a row 300 wide, so it spans 100 to 200 with its centre at 150.
    // Filling from the left would give 50.
    EXPECT_FLOAT_EQ(cells_[6]->anchoredPosition().x, 150.0f);
    // Two full rows and half a cell down: 2 * 100 + 50 = 250, negative because y points up.
    EXPECT_FLOAT_EQ(cells_[6]->anchoredPosition().y, -250.0f);
    EXPECT_EQ(cells_[6]->sizeDelta(), Vector2(100.0f, 100.0f));
}

TEST_F(CustomGridTest, AMirroredStartCornerMirrorsTheLastRowWithinItself) {
    Grid(engine::GridLayoutGroup::Corner::UpperRight);
    // Starting from the right puts the first cell in the third column, with its centre at 250. The
    // single cell of the last row stays at 150.
    EXPECT_FLOAT_EQ(cells_[0]->anchoredPosition().x, 250.0f);
    EXPECT_FLOAT_EQ(cells_[6]->anchoredPosition().x, 150.0f);
}

}  // namespace
