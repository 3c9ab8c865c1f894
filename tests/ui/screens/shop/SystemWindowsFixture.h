#pragma once

// The settings and small system windows in the program's own UI frame, made from their templates, with the
// hub's game controller as a recorder and the UI front's frame the windows close through.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/GameConst.h"
#include "data/CommonModel.h"
#include "engine/core/Clipboard.h"
#include "engine/core/Transform.h"
#include "foundation/GameContext.h"
#include "support/ScreenHarness.h"
#include "ui/framework/TextLocalization.h"
#include "ui/framework/frame/ScreenDump.h"
#include "ui/framework/frame/UIManager.h"
#include "ui/screens/shop/ShopScreenTypes.h"

namespace systemtest {

class SystemWindowsTest : public testsupport::ScreenHarness {
protected:
    void InstallScreenTypes() override { InstallShopScreenTypes(); }
    void SetUp() override {
        ScreenHarness::SetUp();
        front = engine::GameObject::Create("UIManager")->AddComponent<Veltrane::UIManager>();
        front->uiFrame = frame;
        // A usable key and IV, so the player id is encoded as the game shows it.
        key = GameConst::AESKEY;
        iv = GameConst::AESIV;
        GameConst::AESKEY = "0123456789abcdef";
        GameConst::AESIV = "fedcba9876543210";
        common = std::make_shared<CommonModel>();
        GameContext::Register<CommonModel>(common);
    }
    void TearDown() override {
        GameContext::Unregister<CommonModel>();
        GameConst::AESKEY = key;
        GameConst::AESIV = iv;
        ScreenHarness::TearDown();
    }

    // A tap by the path the screen dump shows, then a few frames; answers whether it was taken.
    bool Press(const std::string& path) {
        const auto result = Ombrel::UIFramework::ScreenDump::Press(*frame, path);
        if (!result.accepted) refusal = result.message;
        Step(2);
        return result.accepted;
    }
    bool Showing(const std::string& path) const {
        for (const auto& screen : Ombrel::UIFramework::ScreenDump::Collect(*frame))
            for (const auto& control : screen.controls)
                if (control.path == path) return control.active;
        return false;
    }
    static const TextLocalization* Label(engine::Component* c) {
        return c != nullptr ? c->gameObject()->GetComponent<TextLocalization>() : nullptr;
    }

    Veltrane::UIManager* front = nullptr;
    std::shared_ptr<CommonModel> common;
    std::string refusal;

private:
    std::string key, iv;
};

}  // namespace systemtest
