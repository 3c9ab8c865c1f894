#pragma once

#include "platform/AdGameHost.h"

// The rewarded videos' wait panel, tips and confirm dialog are the game controller's: this hands them to
// the game controller, found afresh on each call. The dialog needs the UI front: without one it is not
// shown (and the ad manager goes on without the question).
class GameControllerAdHost : public IAdGameHost {
public:
    // Registers one unless an ad host is registered already.
    static void Install();

    void ShowLoading(std::function<void()> closeAction) override;
    void HideLoading() override;
    void ShowTipsText(const std::string& key) override;
    bool ShowDialogView(const std::string& textKey, std::function<void()> confirm,
                        std::function<void()> cancel) override;
};
