/*
 * Registers the hub's component types and checks that "GameController" can then be looked up by
 * name, with a reader for its fields set.
 */
#include <gtest/gtest.h>

#include "app/hub/HubTypes.h"
#include "engine/core/ComponentTypes.h"

namespace hub_test {
namespace {

TEST(HubTypesTest, TheGameControllerCanBeNamedInScenes) {
    RegisterHubTypes();
    const engine::ComponentTypes::Entry* entry = engine::ComponentTypes::Find("GameController");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(static_cast<bool>(entry->readFields));
}

}  // namespace
}  // namespace hub_test
