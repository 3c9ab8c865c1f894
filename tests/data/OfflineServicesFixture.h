#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ModelsFixture.h"
#include "config/DailyMissionConfig.h"
#include "config/OpenChestChanceConfig.h"
#include "config/OpenChestConfig.h"
#include "data/LocalModelProxy.h"
#include "data/PrstDataUtil.h"
#include "data/ServiceSet.h"
#include "engine/core/Random.h"

namespace offlinetest {

// The game controller's tips, which the offline proxy uses for what needs the network.
class TipRecorder : public modelstest::RecordingGameController {
public:
    std::vector<std::string> tips;
    void ShowTipsText(const std::string& key) override { tips.push_back(key); }
};

// The sample content's models on the offline service set: the offline proxy registered as the model
// proxy, every service's GetInstance making its offline implementation, the engine's random source seeded
// and the game clock pinned (modelstest::kNowSec, UTC as local time).
class OfflineServicesTest : public modelstest::ModelsTest {
protected:
    void SetUp() override {
        ModelsTest::SetUp();
        tips = std::make_shared<TipRecorder>();
        GameContext::Replace<IGameController>(tips);
        ServiceSet::Select(ServiceSetKind::Offline);
        engine::Random::InitState(20240601);
        makeProxy = [] { return std::make_shared<LocalModelProxy>(); };
        StartModels();
        PrstDataUtil::SetModelData(hub);
        local = std::static_pointer_cast<LocalModelProxy>(activeProxy);
    }

    void TearDown() override {
        local.reset();
        ModelsTest::TearDown();
    }

    // Counts every raise of the event and keeps the last arguments through `keep`.
    template <class Event, class F>
    void Listen(Event& event, F keep) {
        event.AddListener(Event::Listener::FromLambda(this, std::move(keep)));
    }

    // A chest of the tables, added or replaced for the test, with its chance rows.
    void PutChest(const Veltrane::Data::OpenChestDef& chest,
                  const std::vector<Veltrane::Data::OpenChestChanceDef>& rows) {
        product->chestConfig->openChestDic[chest.id] = std::make_shared<Veltrane::Data::OpenChestDef>(chest);
        auto& byChest = product->chestChanceConfig->openChestChanceByChestIDDic[chest.id];
        byChest.clear();
        for (const auto& row : rows) {
            auto ptr = std::make_shared<Veltrane::Data::OpenChestChanceDef>(row);
            product->chestChanceConfig->openChestChanceDic[row.id] = ptr;
            byChest.push_back(ptr);
        }
    }

    // Points the sample's open-chest mission (mission 3) at another chest.
    void PointChestMissionAt(int32_t chestId) {
        auto def = std::make_shared<Veltrane::Data::DailyMissionDef>(*daily->config->dailyMissionDic.at(3));
        def->missionParameter1 = chestId;
        daily->config->dailyMissionDic[3] = def;
    }

    int32_t Items(Veltrane::Data::ItemType type) const { return common->GetItemCount(type); }

    std::shared_ptr<TipRecorder> tips;
    std::shared_ptr<LocalModelProxy> local;
};

}  // namespace offlinetest
