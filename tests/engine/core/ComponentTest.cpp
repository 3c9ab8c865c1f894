/*
 * Checks that Instantiate redirects references held in lists, and in structs inside lists, to the
 * copied hierarchy. Roster names its fields through Boost.Describe, and Group has a RemapTargets
 * that passes its own pointers through the map.
 */
#include <gtest/gtest.h>

#include <boost/describe/class.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "support/EngineFixture.h"

namespace {

struct Group {
    std::vector<engine::Ptr<engine::Transform>> members;
    engine::Ptr<engine::Transform> lead;
    // Each pointer must be passed on here; one left out would still lead to the original in every
    // copy. A target outside the copied hierarchy has no counterpart and stays as it is.
    void RemapTargets(const engine::ObjectRemap& map) {
        for (auto& m : members) map.Remap(m);
        map.Remap(lead);
    }
};
BOOST_DESCRIBE_STRUCT(Group, (), (members, lead))

class Roster : public engine::MonoBehaviour {
    ENGINE_COMPONENT(Roster)
public:
    std::vector<engine::Ptr<engine::Transform>> parts;
    std::vector<Group> groups;
    std::vector<int> numbers;
    BOOST_DESCRIBE_CLASS(Roster, (engine::MonoBehaviour), (parts, groups, numbers), (), ())
};

using ComponentTest = testsupport::EngineTest;

TEST_F(ComponentTest, ACopyPointsItsListsOfReferencesAtTheCopiedHierarchy) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* child = engine::GameObject::Create("Child");
    child->transform()->SetParent(root->transform(), false);
    engine::GameObject* outside = engine::GameObject::Create("Outside");
    auto* roster = root->AddComponent<Roster>();
    // One target inside the hierarchy and one outside, so that both outcomes show up in a single
    // list.
    roster->parts = {engine::Ptr<engine::Transform>(child->transform()),
                     engine::Ptr<engine::Transform>(outside->transform())};
    roster->groups = {Group{{engine::Ptr<engine::Transform>(child->transform())}, child->transform()}};
    roster->numbers = {1, 2};

    engine::GameObject* copy = engine::Instantiate(root);
    auto* copied = copy->GetComponent<Roster>();
    engine::Transform* copiedChild = copy->transform()->GetChild(0);
    // Makes the comparisons below mean something: if the copy shared the original's child, they
    // would pass without any remapping.
    ASSERT_NE(copiedChild, child->transform());
    EXPECT_EQ(copied->parts[0].get(), copiedChild);
    EXPECT_EQ(copied->parts[1].get(), outside->transform());  // outside the copy: shared
    EXPECT_EQ(copied->groups[0].members[0].get(), copiedChild);
    EXPECT_EQ(copied->groups[0].lead.get(), copiedChild);
    EXPECT_EQ(copied->numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(roster->parts[0].get(), child->transform());  // the original keeps its own
}

}  // namespace
