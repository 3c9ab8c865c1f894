#pragma once

// Recording doubles of the screen seams the stage uses: the UI frame with its UI utility, the screen
// binding, the battle-scene loading panel and the battle screen's damage numbers. Each records its calls
// as text lines ("OpenWindow LevelView") in one shared log, so a test can assert their order across seams.

#include <any>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "stage/IBattleSceneLoading.h"
#include "stage/IBattleVC.h"
#include "stage/IStageUIFrame.h"
#include "stage/IUIUtil.h"
#include "stage/IViewBinder.h"
#include "stage/LevelSelectProperties.h"

namespace testsupport {

using ScreenLog = std::vector<std::string>;

// The frame: panels listed in openPanels answer open until hidden; windows opened are kept with their
// properties.
class RecordingUIFrame : public IStageUIFrame, public IUIUtil {
public:
    explicit RecordingUIFrame(ScreenLog* sharedLog = nullptr)
        : log(sharedLog != nullptr ? sharedLog : &ownLog) {}

    void OpenWindow(const std::string& id, std::any properties) override {
        log->push_back("OpenWindow " + id);
        windows.push_back({id, std::move(properties)});
    }
    void OpenWindowOnLua(const std::string& id, std::any data) override {
        log->push_back("OpenWindowOnLua " + id);
        luaWindows.push_back({id, std::move(data)});
    }
    bool IsPanelOpen(const std::string& id) const override { return openPanels.count(id) > 0; }
    void HidePanel(const std::string& id) override {
        log->push_back("HidePanel " + id);
        openPanels.erase(id);
    }
    engine::Camera* UICamera() override { return uiCamera; }
    engine::Canvas* MainCanvas() override { return mainCanvas; }
    engine::Vector3 WorldToUILocalPoint(const engine::Camera*, const engine::Camera*,
                                        const engine::RectTransform*,
                                        const engine::Vector3& worldPos) const override {
        return {worldPos.x, worldPos.y, 0.0f};
    }

    struct Opened {
        std::string id;
        std::any properties;
    };
    ScreenLog ownLog;
    ScreenLog* log;
    std::set<std::string> openPanels;
    std::vector<Opened> windows;
    std::vector<Opened> luaWindows;
    engine::Camera* uiCamera = nullptr;
    engine::Canvas* mainCanvas = nullptr;
};

// The binding: counts what it filled; onBind lets a test fill the record.
class RecordingViewBinder : public IViewBinder {
public:
    explicit RecordingViewBinder(ScreenLog* sharedLog = nullptr)
        : log(sharedLog != nullptr ? sharedLog : &ownLog) {}
    void Bind(LevelSelectProperties& properties) override {
        log->push_back("Bind LevelSelectProperties");
        if (onBind) onBind(properties);
    }
    ScreenLog ownLog;
    ScreenLog* log;
    std::function<void(LevelSelectProperties&)> onBind;
};

// The loading panel: keeps the completion action until the test finishes the show animation.
class RecordingSceneLoading : public IBattleSceneLoading {
public:
    explicit RecordingSceneLoading(ScreenLog* sharedLog = nullptr)
        : log(sharedLog != nullptr ? sharedLog : &ownLog) {}
    void ShowBattleSceneLoading(Veltrane::Data::BattleData* battleData,
                                Common::IProgressCollection* progressColl,
                                std::function<void()> onComplete) override {
        log->push_back("ShowBattleSceneLoading");
        shownData = battleData;
        shownProgress = progressColl;
        pending = std::move(onComplete);
    }
    void HideBattleSceneLoading() override { log->push_back("HideBattleSceneLoading"); }
    // The panel's show animation ends.
    void CompleteShow() {
        auto action = std::move(pending);
        pending = nullptr;
        if (action) action();
    }
    ScreenLog ownLog;
    ScreenLog* log;
    Veltrane::Data::BattleData* shownData = nullptr;
    Common::IProgressCollection* shownProgress = nullptr;
    std::function<void()> pending;
};

// The battle screen's damage numbers.
class RecordingBattleVC : public IBattleVC {
public:
    struct Played {
        BattleUnit* unit;
        BattleEntity* part;
        int64_t amount;
        bool isCrit;
    };
    void PlayDamageText(BattleUnit* unit, BattleEntity* part, int64_t amount, bool isCrit) override {
        played.push_back({unit, part, amount, isCrit});
    }
    std::vector<Played> played;
};

}  // namespace testsupport
