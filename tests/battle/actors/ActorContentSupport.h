#pragma once

// A fresh engine over the program's content with every type the battle actors' templates name, the
// foundation's asset access going straight to the catalog.

#include <memory>

#include "../core/BattleTestSupport.h"
#include "battle/actors/FighterAddOns.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "foundation/ResourceManager.h"

namespace actors_test {

class ActorContentTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RegisterRenderTypes();
        engine::RegisterCameraTypes();
        engine::RegisterUITypes();
        RegisterFoundationTypes();
        RegisterBattleCoreTypes();
        RegisterBattleActorTypes();
        ASSERT_TRUE(engine::AssetCatalog::Initialize(battle_test::SourceDir() + "/content"));
        Veltrane::ResourceManager::SetAssetLayer(MakeLayer());
    }
    virtual std::shared_ptr<Veltrane::IAssetLayer> MakeLayer() {
        return std::make_shared<battle_test::CatalogLayer>();
    }
};

}  // namespace actors_test
