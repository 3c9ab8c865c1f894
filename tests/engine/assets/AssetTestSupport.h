/*
 * Supplies the asset tests with component, record and data asset types to load, and with a fixture
 * that opens the sample catalog. The types are described with Boost.Describe, which is how loading
 * code can fill their fields by name, and RegisterTestTypes makes them known to the engine.
 * AssetTest registers them before it opens the catalog and resets the catalog before the engine
 * goes down.
 */
#pragma once

#include <boost/describe/enum.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/ComponentFields.h"
#include "engine/assets/DataAssetTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"

namespace assets_test {

using namespace engine;

enum class TestFireMode { Single = 0, Burst = 1, Auto = 2 };
BOOST_DESCRIBE_ENUM(TestFireMode, Single, Burst, Auto)

class TestGun : public MonoBehaviour {
    ENGINE_COMPONENT(TestGun)
public:
    // The defaults matter to tests: a field the content does not set should still hold the value
    // given here.
    int32_t m_Damage = 1;
    float m_Rate = 1.0f;
    std::string m_Label;
    TestFireMode m_Mode = TestFireMode::Single;
    Color m_Tint = Color::white();
    std::vector<Vector3> m_Offsets;
    Ptr<Transform> m_Muzzle;
    Ptr<GameObject> m_Self;
    Ptr<Material> m_Glow;
    Ptr<Sprite> m_Icon;
    Ptr<AudioClip> m_Shot;

    // Runtime state, never copied.
    int32_t awakes = 0;
    // Keeps the damage that Awake saw, which shows whether the fields were filled before it ran;
    // -1 means it has not run.
    int32_t damageAtAwake = -1;
    void Awake() override {
        ++awakes;
        damageAtAwake = m_Damage;
    }

    // Only the members listed here are visible through Boost.Describe. A new content field must be
    // added to this list as well as to the class.
    BOOST_DESCRIBE_CLASS(TestGun, (MonoBehaviour),
                         (m_Damage, m_Rate, m_Label, m_Mode, m_Tint, m_Offsets, m_Muzzle, m_Self, m_Glow,
                          m_Icon, m_Shot),
                         (), ())
};

struct TestPoolItem {
    Ptr<GameObject> m_Prefab;
    int32_t m_Count = 0;
};
// Records nested in a vector need their own description, or their fields could not be walked.
BOOST_DESCRIBE_STRUCT(TestPoolItem, (), (m_Prefab, m_Count))

class TestPool : public MonoBehaviour {
    ENGINE_COMPONENT(TestPool)
public:
    std::vector<TestPoolItem> m_Items;
    BOOST_DESCRIBE_CLASS(TestPool, (MonoBehaviour), (m_Items), (), ())
};

struct TestUnit {
    std::string name;
    int32_t initialPoolNum = 0;
    std::vector<std::string> usedBullets;
};
BOOST_DESCRIBE_STRUCT(TestUnit, (), (name, initialPoolNum, usedBullets))

class TestUnitSet : public ScriptableObject {
public:
    // The static and the virtual name must agree, as one serves the type and the other an
    // instance.
    static constexpr std::string_view StaticTypeName() { return "TestUnitSet"; }
    std::string_view GetTypeName() const override { return "TestUnitSet"; }
    std::vector<TestUnit> m_Units;
    Ptr<Sprite> m_Icon;
    BOOST_DESCRIBE_CLASS(TestUnitSet, (ScriptableObject), (m_Units, m_Icon), (), ())
};

struct TestPreloadInfo {
    std::vector<std::string> testDevices;
};
BOOST_DESCRIBE_STRUCT(TestPreloadInfo, (), (testDevices))

inline void RegisterTestTypes() {
    RegisterComponentType<TestGun>();
    RegisterComponentType<TestPool>();
    DataAssetTypes::Register<TestUnitSet>();
    // A plain struct has no type name of its own, so it is registered under an explicit one.
    DataAssetTypes::RegisterRecord<TestPreloadInfo>("TestPreloadInfo");
}

using testsupport::SourceDir;

inline std::string FixtureDir(const std::string& name) {
    return SourceDir() + "/tests/engine/assets/fixtures/" + name;
}

// A fresh engine with the test types registered and the sample fixture as the catalog.
class AssetTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTestTypes();
        // Fixes how long an asynchronous load takes: the catalog tests expect half the progress
        // after one frame and the end after two.
        AssetCatalog::SetLoadFrames(2);
        // A failed assertion here keeps the test body from running, so tests can rely on an open
        // catalog free of errors.
        ASSERT_TRUE(AssetCatalog::Initialize(FixtureDir("sample")));
        ASSERT_TRUE(AssetCatalog::InitErrors().empty()) << AssetCatalog::InitErrors().front();
    }
    void TearDown() override {
        AssetCatalog::Reset();
        EngineTest::TearDown();
    }
};

// A content folder written by the test, gone afterwards.
class ScratchContent : public testsupport::ScratchFolder {
public:
    explicit ScratchContent(const std::string& tag) : ScratchFolder("assets-" + tag) {}
};

}  // namespace assets_test
