/*
 * Checks path data on its way from JSON records, through the path classes, to a PathCreator on a
 * game object. The first tests need no engine objects: they read records, write one back and look
 * at the errors for bad ones. The fixture tests then set a component's data directly and ask it
 * for a path, which must follow the object's transform, be reused while the data is unchanged, and
 * be rebuilt when it changes. Copies and creation by type name come last.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonRecord.h"
#include "engine/path/PathCreator.h"
#include "engine/path/PathData.h"
#include "engine/path/VertexPath.h"
#include "support/EngineFixture.h"

namespace {

using engine::BezierPathData;
using engine::EndOfPathInstruction;
using engine::GameObject;
using engine::PathCreator;
using engine::PathSpace;
using engine::Quaternion;
using engine::Vector3;
using engine::VertexPath;
using engine::VertexPathData;

void ExpectNearOnPath(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(PathDataTest, VertexPathFromAJsonRecord) {
    const auto data = engine::json::FromJson<VertexPathData>(
        R"({"points": [[0, 0, 0], [10, 0, 0], [10, 0, 10]], "normals": [[0, 1, 0], [0, 2, 0], [1, 1, 0]],
            "isClosed": false, "space": 0})",
        "PathData/test");
    const VertexPath path = VertexPath::FromData(data);
    // Vertex points are joined by straight lines, so the length is 10 + 10, and distance 15 lies 5
    // units into the second leg.
    EXPECT_FLOAT_EQ(path.length(), 20.0f);
    ExpectNearOnPath(path.GetPointAtDistance(15.0f, EndOfPathInstruction::Stop), Vector3(10, 0, 5));
    // Authored ups are made unit length and square to the way on.
    ExpectNearOnPath(path.localNormals()[1], Vector3(0, 1, 0));
    // The last leg runs along +z and (1, 1, 0) is already square to it, so this one only needs its
    // length brought to 1.
    const Vector3 last = path.localNormals()[2];
    EXPECT_NEAR(last.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(last, Vector3(0, 0, 1)), 0.0f, 1e-5f);

    // Written back, the record reads into the same path.
    const VertexPath again =
        VertexPath::FromData(engine::json::FromJson<VertexPathData>(engine::json::ToJson(path.ToData())));
    // Compares what the paths measure, not the JSON text, so the written form is free to differ
    // from the record above.
    EXPECT_FLOAT_EQ(again.length(), path.length());
    ExpectNearOnPath(again.GetPointAtDistance(5.0f), path.GetPointAtDistance(5.0f));
}

TEST(PathDataTest, BezierRecordFromAnchorsOrFullChain) {
    // The record leaves out isClosed and the length checked below is 30, so a path is open unless
    // the record says otherwise; a closed one would also run back to its start.
    const auto anchors =
        engine::json::FromJson<BezierPathData>(R"({"anchors": [[0, 0, 0], [0, 0, 30]], "space": 2})");
    const VertexPath straight(engine::BezierPath::FromData(anchors));
    EXPECT_NEAR(straight.length(), 30.0f, 1e-3f);
    EXPECT_EQ(straight.space(), PathSpace::xz);

    // Four points are one open segment, with the two middle ones as handles. They lie on the line
    // between the ends, so the length is simply 15.
    const auto chain = engine::json::FromJson<BezierPathData>(
        R"({"points": [[0, 0, 0], [0, 0, 5], [0, 0, 10], [0, 0, 15]], "isClosed": false})");
    EXPECT_NEAR(VertexPath(engine::BezierPath::FromData(chain)).length(), 15.0f, 1e-3f);
}

TEST(PathDataTest, MalformedRecordsGiveClearErrors) {
    // One bad record: its text, whether to read it as a vertex path or a Bezier path, and a piece
    // of the message its error must contain.
    struct Case {
        const char* json;
        bool vertex;
        const char* message;
    };
    const Case cases[] = {
        {R"({"points": [[1, 2, 3]]})", true, "at least 2 points"},
        {R"({"points": [[0, 0, 0], [1, 0, 0]], "normals": [[0, 1, 0]]})", true, "1 normals for 2 points"},
        {R"({"points": [[0, 0, 0], [1, 0, 0]], "space": 7})", true, "unknown space"},
        {R"({"points": [[0, 0, 0], [1, 0, 0], [2, 0, 0], [3, 0, 0], [4, 0, 0]]})", false, "3n + 1 points"},
        {R"({"isClosed": true})", false, "neither points nor anchors"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            if (c.vertex)
                VertexPath::FromData(engine::json::FromJson<VertexPathData>(c.json));
            else
                engine::BezierPath::FromData(engine::json::FromJson<BezierPathData>(c.json));
            // Reached only when the record was accepted; without it a missing error would pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            // Looks for the phrase anywhere in the message, so the text around it can change.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A point that is not three numbers is the JSON layer's error, naming the member.
    BezierPathData out;
    std::string error;
    // The Try form reports a bad record by returning false and filling in the error text instead
    // of throwing. The text must point to the element at fault, here points[0] with its four
    // numbers.
    EXPECT_FALSE(engine::json::TryFromJson<BezierPathData>(R"({"points": [[0, 0, 0, 0]]})", out, &error));
    EXPECT_NE(error.find("points[0]"), std::string::npos) << error;
}

// The tests below need game objects and the captured log that this base provides.
class PathCreatorTest : public testsupport::EngineTest {};

TEST_F(PathCreatorTest, PathFollowsTheObjectItIsOn) {
    GameObject* go = GameObject::Create("Route");
    auto* creator = go->AddComponent<PathCreator>();
    // Emptied so that the anchors set next are the only description of the path.
    creator->m_BezierPath.points.clear();
    creator->m_BezierPath.anchors = {{0, 0, 0}, {0, 0, 20}};
    auto path = creator->path();
    // Stops the test here on failure, since the lines below dereference the path.
    ASSERT_NE(path, nullptr);
    EXPECT_NEAR(path->length(), 20.0f, 1e-3f);
    EXPECT_EQ(creator->path(), path);  // unchanged data, same path

    // The path was fetched before this move and is not fetched again, so the checks below show
    // that it reads the transform when asked and not when built.
    go->transform()->SetPosition({100, 0, 0});
    go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    // Local (0, 0, 5) turns to (5, 0, 0) under the 90 degree yaw, and the position adds 100 to x.
    ExpectNearOnPath(path->GetPointAtDistance(5.0f, EndOfPathInstruction::Stop), Vector3(105, 0, 0));
    EXPECT_LT(Quaternion::Angle(path->GetRotationAtDistance(5.0f, EndOfPathInstruction::Stop),
                                Quaternion::Euler(0, 90, 0)),
              0.01f);
    // In the world the path now runs along x from 100 to 120. The query point is taken into that
    // frame, which drops its offsets in y and z and leaves it 10 units along.
    ExpectNearOnPath(path->GetClosestPointOnPath({110, 5, 3}), Vector3(110, 0, 0));
    EXPECT_NEAR(path->GetClosestDistanceAlongPath({110, 5, 3}), 10.0f, 1e-3f);

    // New data gives a new path.
    creator->m_BezierPath.anchors = {{0, 0, 0}, {0, 0, 8}};
    ASSERT_NE(creator->path(), path);
    EXPECT_NEAR(creator->path()->length(), 8.0f, 1e-3f);
}

TEST_F(PathCreatorTest, MalformedDataLogsOnceAndGivesNoPath) {
    GameObject* go = GameObject::Create("Broken");
    auto* creator = go->AddComponent<PathCreator>();
    // Two points fit no open chain, where the count must be 3n + 1, such as 4 or 7.
    creator->m_BezierPath.points = {{0, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(creator->path(), nullptr);
    EXPECT_EQ(creator->path(), nullptr);
    EXPECT_EQ(creator->bezierPath(), nullptr);
    // Three calls failed above but only one error is logged, so code that asks for the path on
    // every frame does not flood the log.
    EXPECT_EQ(log().Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(
        log().Contains(engine::LogType::Error, "PathCreator 'Broken': open Bezier path needs 3n + 1 points"));
}

TEST_F(PathCreatorTest, CopiesCarryTheAuthoredPathAndAreRegisteredByName) {
    // Must come before the lookup by name at the end of this test, which finds the component type
    // through its registered name.
    engine::RegisterPathTypes();
    GameObject* original = GameObject::Create("Route");
    auto* creator = original->AddComponent<PathCreator>();
    creator->m_BezierPath.points.clear();
    creator->m_BezierPath.anchors = {{0, 0, 0}, {0, 0, 12}};
    GameObject* copy = engine::Instantiate(original);
    copy->transform()->SetPosition({0, 0, 50});
    auto path = copy->GetComponent<PathCreator>()->path();
    ASSERT_NE(path, nullptr);
    // The copy has the authored anchors but its own transform: 12 along its path plus 50 gives z =
    // 62, while the original still ends at 12.
    ExpectNearOnPath(path->GetPointAtDistance(12.0f, EndOfPathInstruction::Stop), Vector3(0, 0, 62));
    ExpectNearOnPath(creator->path()->GetPointAtDistance(12.0f, EndOfPathInstruction::Stop), Vector3(0, 0, 12));

    GameObject* byName = GameObject::Create("ByName");
    EXPECT_NE(engine::ComponentTypes::Add(byName, "PathCreator"), nullptr);
    // Adding by name must create the real type, so the typed lookup has to find it as well.
    EXPECT_NE(byName->GetComponent<PathCreator>(), nullptr);
}

}  // namespace
