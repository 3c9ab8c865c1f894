#include <gtest/gtest.h>

#include <memory>

#include "battle/actors/SimpleBackground.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace {

class SimpleBackgroundTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("Backdrop");
        quad = go->AddComponent<engine::MeshRenderer>();
        quad->SetSharedMaterial(std::make_shared<engine::Material>());
        backdrop = go->AddComponent<SimpleBackground>();
        backdrop->m_MeshRenderer = quad;
    }
    float offsetY() { return quad->material()->GetTextureOffset(SimpleBackground::TEX_OFFSET_PROPERTY).y; }

    engine::MeshRenderer* quad = nullptr;
    SimpleBackground* backdrop = nullptr;
};

// The authored 0.8 world units a second move the texture by 0.125 a second; the offset runs downwards from
// 0 and wraps into 0..1, while the mileage keeps growing.
TEST_F(SimpleBackgroundTest, TheTextureScrollsAnEighthASecondAndWrapsWhileTheMileageGrows) {
    EXPECT_FLOAT_EQ(backdrop->texSpeed(), 0.125f);
    backdrop->UpdateState(1.0f);
    EXPECT_FLOAT_EQ(backdrop->mileage, 0.8f);
    EXPECT_NEAR(offsetY(), 0.875f, 1e-5f);
    for (int i = 0; i < 100; ++i) backdrop->UpdateState(1.0f);
    EXPECT_NEAR(backdrop->mileage, 80.8f, 1e-3f);
    EXPECT_GE(offsetY(), 0.0f);
    EXPECT_LT(offsetY(), 1.0f);
    EXPECT_NEAR(offsetY(), 0.375f, 1e-4f);  // 101 × 0.125 = 12.625 scrolled
    // The renderer's own material copy is what scrolls, not the shared asset.
    EXPECT_TRUE(quad->HasInstancedMaterial());
}

TEST_F(SimpleBackgroundTest, ASpeedOfZeroOrADisabledBackdropFreezesTextureAndMileage) {
    backdrop->SetSpeed(0.0f);
    EXPECT_FLOAT_EQ(backdrop->texSpeed(), 0.0f);
    backdrop->UpdateState(5.0f);
    EXPECT_FLOAT_EQ(backdrop->mileage, 0.0f);
    EXPECT_FLOAT_EQ(offsetY(), 0.0f);

    backdrop->SetSpeed(1.6f);
    EXPECT_FLOAT_EQ(backdrop->texSpeed(), 0.25f);
    backdrop->SetEnabled(false);
    backdrop->UpdateState(5.0f);
    EXPECT_FLOAT_EQ(backdrop->mileage, 0.0f);
    EXPECT_FLOAT_EQ(offsetY(), 0.0f);
    // The speed it was made with stays what a reset goes back to.
    EXPECT_FLOAT_EQ(backdrop->authoredSpeed(), 0.8f);
}

TEST_F(SimpleBackgroundTest, HidingTheFloorSwitchesTheQuadOffAndABackdropWithoutAQuadStillCountsMileage) {
    backdrop->HidFloor();
    EXPECT_FALSE(quad->enabled());
    backdrop->m_MeshRenderer = nullptr;
    backdrop->UpdateState(0.5f);
    EXPECT_FLOAT_EQ(backdrop->mileage, 0.4f);
}

}  // namespace
