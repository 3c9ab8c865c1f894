/*
 * Checks how PopupSorter turns layers, orders and registration into the child order of a
 * container. The tests register rects, call Sort and compare the container's children by name.
 * Registering can already change a child's parent, but the final order is read only after a Sort.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "ui/framework/screens/PopupSorter.h"

namespace screenstest {
namespace {

using namespace engine;
using Kestrum::UI::PopupSorter;
using Kestrum::UI::PopupSortingLayer;

class PopupSorterTest : public ScreensTest {
protected:
    // Names from the first child to the last, which is the order that Sort rewrites.
    std::vector<std::string> Order() const {
        std::vector<std::string> out;
        for (int32_t i = 0; i < layer->childCount(); ++i) out.push_back(layer->GetChild(i)->gameObject()->name());
        return out;
    }
    void SetUp() override {
        ScreensTest::SetUp();
        layer = MakeRect("PopupLayer", canvasGo->transform());
    }
    RectTransform* layer = nullptr;
};

TEST_F(PopupSorterTest, RegisteredChildrenGoLastByLayerThenOrderAfterTheUnregisteredOnes) {
    PopupSorter sorter(layer);
    for (const char* n : {"a", "b", "c"}) MakeRect(n, layer);
    RectTransform* widget = MakeRect("widget", layer);
    RectTransform* window = MakeRect("window");  // elsewhere: registering moves it under the container
    sorter.RegisterChild(widget, PopupSortingLayer::Widget, 0);
    sorter.RegisterChild(window, PopupSortingLayer::Dialog, 5);
    EXPECT_EQ(window->parent(), layer);
    sorter.Sort();
    EXPECT_EQ(Order(), (std::vector<std::string>{"a", "b", "c", "window", "widget"}));

    // Equal orders keep registration order until the natural index changes it.
    RectTransform* second = MakeRect("second", layer);
    sorter.RegisterChild(second, PopupSortingLayer::Dialog, 5);
    sorter.Sort();
    // a, b, c and window fill 0 to 3; second shares order 5 with window but registered later, so
    // it lands at 4, ahead of widget.
    EXPECT_EQ(Order().at(4), "second");
    sorter.SetLayerNaturalIndex(second, 0);
    EXPECT_EQ(sorter.LayerNaturalIndexOf(second), 0);
    sorter.SetLayerNaturalIndex(MakeRect("stranger"), 0);  // unknown: nothing
    sorter.Sort();
    EXPECT_EQ(Order(), (std::vector<std::string>{"a", "b", "c", "second", "window", "widget"}));

    // A move to another layer goes to the end of that layer and keeps the first parent.
    sorter.RegisterChild(window, PopupSortingLayer::Widget, 0);
    // second still occupies the Dialog layer, so moving window out leaves two layers.
    ASSERT_EQ(sorter.layers().size(), 2u);
    // Picks the layer by its value 200, so the check does not depend on the order of layers().
    const auto& widgetItems = sorter.layers()[1].value == 200 ? sorter.layers()[1].items : sorter.layers()[0].items;
    ASSERT_EQ(widgetItems.size(), 2u);
    EXPECT_EQ(widgetItems[1].transform.get(), window);
    EXPECT_EQ(widgetItems[1].oldParent.get(), nullptr);  // it had no parent at its first registration
    // The list of orders is shorter than the list of children here; window takes 1 and ends up
    // last.
    sorter.SetSortingOrders({window, widget}, {1});
    sorter.Sort();
    EXPECT_EQ(Order().back(), "window");
}

TEST_F(PopupSorterTest, DestroyedOrMovedChildrenDropOutAtTheNextSort) {
    PopupSorter sorter(layer);
    RectTransform* gone = MakeRect("gone", layer);
    RectTransform* moved = MakeRect("moved", layer);
    RectTransform* stays = MakeRect("stays", layer);
    MakeRect("plain", layer);
    sorter.RegisterChild(gone, 100, 0);
    sorter.RegisterChild(moved, 100, 1);
    sorter.RegisterChild(stays, 100, 2);
    // Neither this nor the reparenting below goes through the sorter, so Sort has to notice both;
    // gone must not be dereferenced from here on.
    Object::DestroyImmediate(gone->gameObject());
    moved->SetParent(canvasGo->transform());
    sorter.Sort();
    EXPECT_EQ(sorter.layers()[0].items.size(), 1u);
    // plain was created last but is unregistered, so it comes before stays.
    EXPECT_EQ(Order(), (std::vector<std::string>{"plain", "stays"}));
    sorter.UnregisterChild(stays);
    // Removing a child twice changes nothing more, and an unregistered child reports index -1.
    sorter.UnregisterChild(stays);
    EXPECT_EQ(sorter.LayerNaturalIndexOf(stays), -1);
}

}  // namespace
}  // namespace screenstest
