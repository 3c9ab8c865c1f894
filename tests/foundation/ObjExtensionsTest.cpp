/*
 * Checks the object helpers: null tests, element tests, child search, text dumps, stage filtering,
 * camera and layer walks, and child removal. Scene tests build small hierarchies through the
 * shared fixture and run frames with Step when a result depends on destruction taking effect. The
 * dump and stage tests use plain local records instead and need no scene objects.
 */
#include <gtest/gtest.h>

#include <boost/describe/class.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/DataCarrier.h"
#include "foundation/KeyVariantPair.h"
#include "foundation/ObjExtensions.h"
#include "foundation/ObjTestSupport.h"
#include "foundation/TransformExtension.h"
#include "foundation/UGUIUtil.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

using namespace foundation_test;

// Sample record for the text dump, with one optional field so that both a filled and an empty
// value can be printed.
struct Reward {
    int32_t id = 0;
    std::string name;
    std::optional<int32_t> bonus;
};

// The description gives the dump its field names and their order, so reordering this list would
// change the expected strings below.
BOOST_DESCRIBE_STRUCT(Reward, (), (id, name, bonus))

struct Plain {};

// Packs mode and level into one id: 20001 gives mode 2 and level 1, while 10000 gives mode 1 and
// level 0.
struct StageRow {
    int32_t id = 0;
    int32_t levelMode() const { return id / 10000; }
    int32_t levelNumber() const { return id % 10000; }
};

TEST_F(ObjExtensionsTest, DestroyedObjectsCountAsNullPlainObjectsDoNot) {
    GameObject* go = GameObject::Create("carrier");
    auto* carrier = go->AddComponent<DataCarrier>();
    // After the destruction only this handle is asked, because the raw pointer must not be used
    // once the component is gone.
    engine::Ptr<DataCarrier> handle(carrier);
    EXPECT_FALSE(ObjExtensions::IsNull(carrier));
    EXPECT_TRUE(ObjExtensions::IsNotNull(handle));

    engine::Object::Destroy(carrier);
    Step();  // destruction takes effect at the end of the frame
    EXPECT_TRUE(ObjExtensions::IsNull(handle));
    EXPECT_FALSE(ObjExtensions::IsNotNull(handle));

    Plain plain;
    EXPECT_FALSE(ObjExtensions::IsNull(&plain));
    EXPECT_TRUE(ObjExtensions::IsNull(static_cast<const Plain*>(nullptr)));
    EXPECT_TRUE(ObjExtensions::IsNull(std::shared_ptr<Plain>()));
}

TEST_F(ObjExtensionsTest, HasElementsNeedsAnArrayWithAnElement) {
    const std::vector<int32_t> empty;
    const std::vector<int32_t> one = {7};
    EXPECT_FALSE(ObjExtensions::HasElements(empty));
    EXPECT_TRUE(ObjExtensions::HasElements(one));
    // A null pointer and an empty optional both count as having no elements, just like an empty
    // vector.
    EXPECT_FALSE(ObjExtensions::HasElements(static_cast<const std::vector<int32_t>*>(nullptr)));
    EXPECT_FALSE(ObjExtensions::HasElements(std::optional<std::vector<int32_t>>()));
}

TEST_F(ObjExtensionsTest, ChildSearchGoesDepthFirstAndFindsComponentsByTypeName) {
    GameObject* root = Tree();
    Transform* found = ObjExtensions::FindAChild(root->transform(), "target");
    ASSERT_NE(found, nullptr);
    // The parent's name proves that the nested node was found, two levels below the root.
    EXPECT_EQ(found->parent()->name(), "a");
    EXPECT_EQ(ObjExtensions::FindAChild(root->transform(), "missing"), nullptr);

    found->gameObject()->AddComponent<DataCarrier>();
    EXPECT_NE(ObjExtensions::FindAChild<DataCarrier>(root->transform(), "target"), nullptr);
    // The node exists but carries no camera, so the typed search answers null as it does for a
    // missing name.
    EXPECT_EQ(ObjExtensions::FindAChild<engine::Camera>(root->transform(), "target"), nullptr);
}

TEST_F(ObjExtensionsTest, ToStringExCountsListsAndDumpsRecords) {
    // A single element goes on the same line as the count. Longer lists put the count on its own
    // line and join the elements with CR LF, with none after the last.
    EXPECT_EQ(ObjExtensions::ToStringEx(std::vector<int32_t>{5}), "[1]==>5");
    EXPECT_EQ(ObjExtensions::ToStringEx(std::vector<int32_t>{1, 2, 3}), "[3]\n1\r\n2\r\n3");
    EXPECT_EQ(ObjExtensions::ToStringEx(std::string("text")), "text");
    EXPECT_EQ(ObjExtensions::ToStringEx(true), "True");

    // The last field is empty, so the separator before it stays.
    EXPECT_EQ(ObjExtensions::ToStringEx(Reward{3, "gem", std::nullopt}, ";"), "id=3;name=gem;");
    EXPECT_EQ(ObjExtensions::ToStringEx(Reward{3, "gem", 9}, ";"), "id=3;name=gem;bonus=9");

    const std::map<int32_t, Reward> byId = {{1, Reward{1, "a", 2}}};
    // Without a separator argument the fields are joined by a comma and a space, and each map
    // entry ends with a newline.
    EXPECT_EQ(ObjExtensions::ToStringEx(byId), "Key:1 Value:id=1, name=a, bonus=2\n");
}

TEST_F(ObjExtensionsTest, StageTemplatesOfAModeSkipLevelZero) {
    std::vector<std::shared_ptr<StageRow>> rows;
    // For mode 1, 10000 drops out as level 0 and 20001 as mode 2, which leaves 10001 and 10002 in
    // input order.
    for (int32_t id : {10000, 10001, 20001, 10002}) rows.push_back(std::make_shared<StageRow>(StageRow{id}));
    const auto normal = ObjExtensions::GetStageTemplatesByMode(rows, 1);
    ASSERT_EQ(normal.size(), 2u);
    EXPECT_EQ(normal[0]->id, 10001);
    EXPECT_EQ(normal[1]->id, 10002);
}

TEST_F(ObjExtensionsTest, EnableCameraSkipsInactiveSubtreesChangeLayerDoesNot) {
    GameObject* root = GameObject::Create("rig");
    GameObject* on = GameObject::Create("on");
    GameObject* off = GameObject::Create("off");
    GameObject* below = GameObject::Create("below");
    on->transform()->SetParent(root->transform());
    off->transform()->SetParent(root->transform());
    below->transform()->SetParent(off->transform());
    auto* rootCam = root->AddComponent<engine::Camera>();
    auto* onCam = on->AddComponent<engine::Camera>();
    auto* belowCam = below->AddComponent<engine::Camera>();
    // Only the parent is switched off. The node below it stays active itself, so its camera is
    // skipped because the walk stops at the inactive parent.
    off->SetActive(false);

    ObjExtensions::EnableCamera(root->transform(), false);
    EXPECT_FALSE(rootCam->enabled());
    EXPECT_FALSE(onCam->enabled());
    EXPECT_TRUE(belowCam->enabled());

    ObjExtensions::ChangeLayer(root->transform(), 12);
    EXPECT_EQ(below->layer(), 12);
}

TEST_F(ObjExtensionsTest, DestroyAllChildrenEmptiesTheTransform) {
    GameObject* root = Tree();
    ObjExtensions::DestroyAllChildren(root->transform());
    // The child count is read after a frame because destroyed objects leave at its end.
    Step();
    EXPECT_EQ(root->transform()->childCount(), 0);
}

}  // namespace
