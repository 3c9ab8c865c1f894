/*
 * Checks the two rules the tween shortcuts share: how a text becomes an ease or a rotate mode, and
 * how a start object with a path leads to a target. Both resolvers always return a usable value
 * and report a name they cannot read through the log, so the count of logged exceptions is part of
 * the result. The lookups are tested without any tween, on one object with a child.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Debug.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "lua/lib/CommonUtilTweenRules.h"
#include "lua/lib/LuaLookup.h"
#include "support/EngineFixture.h"

namespace {

using namespace CommonUtil::detail;

class CommonUtilTweenRulesTest : public testsupport::EngineTest {};

TEST_F(CommonUtilTweenRulesTest, EaseAndRotateModeNames) {
    struct Row {
        const char* name;
        engine::Ease ease;
        engine::RotateMode mode;
        size_t logged;  // one exception per name that is neither
    };
    // The same text goes to both resolvers, so the logged column adds up their failures:
    // "OUTBOUNCE" is an ease but no rotate mode and logs once, while "38" is out of range for both
    // and logs twice. "1" is valid in both enums and logs nothing.
    const Row rows[] = {
        {"", engine::Ease::OutQuad, engine::RotateMode::Fast, 0},
        {"OUTBOUNCE", engine::Ease::OutBounce, engine::RotateMode::Fast, 1},
        {"localAxisAdd", engine::Ease::OutQuad, engine::RotateMode::LocalAxisAdd, 1},
        {"1", engine::Ease::Linear, engine::RotateMode::FastBeyond360, 0},
        {"38", engine::Ease::OutQuad, engine::RotateMode::Fast, 2},
        {"no such", engine::Ease::OutQuad, engine::RotateMode::Fast, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log().Clear();
        EXPECT_EQ(ResolveEase(row.name), row.ease);
        EXPECT_EQ(ResolveRotateMode(row.name), row.mode);
        EXPECT_EQ(log().Count(engine::LogType::Exception), row.logged);
    }
}

// The shortcuts find their targets by the scripts' one lookup rule.
TEST_F(CommonUtilTweenRulesTest, TargetsByStartObjectAndPath) {
    using QVLua::LuaLookup;
    engine::GameObject* go = engine::GameObject::Create("root");
    auto* rt = go->AddComponent<engine::RectTransform>();
    auto* button = go->AddComponent<engine::Button>();
    engine::GameObject* child = engine::GameObject::Create("child");
    child->AddComponent<engine::RectTransform>()->SetParent(rt, false);
    engine::Material material;

    EXPECT_EQ(LuaLookup::GetChild(go, ""), rt);
    // A component works as a start object and stands for the object it sits on, so the button
    // leads to that object's rectangle. A material sits on no object and leads to nothing.
    EXPECT_EQ(LuaLookup::GetChild(button, ""), rt);
    EXPECT_EQ(LuaLookup::GetChild(rt, "child"), child->transform());
    EXPECT_EQ(LuaLookup::GetChild(rt, "nobody"), nullptr);
    EXPECT_EQ(LuaLookup::GetChild(&material, ""), nullptr);
    EXPECT_EQ(LuaLookup::GetChild(nullptr, "child"), nullptr);
    EXPECT_EQ(LuaLookup::GetComponent<engine::Button>(button, ""), button);
    // The component must be on the object the path ends at; the button on the parent does not
    // count for the child.
    EXPECT_EQ(LuaLookup::GetComponent<engine::Button>(go, "child"), nullptr);
    EXPECT_EQ(LuaLookup::GetComponent<engine::RectTransform>(button, "child"), child->transform());
}

}  // namespace
