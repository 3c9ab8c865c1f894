#pragma once

#include <functional>
#include <string>

// What the rewarded videos need of the game controller, which sits above the platform services: its wait
// panel, its tips and its confirm dialog. The hub registers it; the ad manager looks it up each time and
// goes on without the panel or tip when none is registered.
class IAdGameHost {
public:
    virtual ~IAdGameHost() = default;
    // The wait panel, which offers its close button after a few seconds; `closeAction` runs when it is used.
    virtual void ShowLoading(std::function<void()> closeAction) = 0;
    virtual void HideLoading() = 0;
    // A tip by language key.
    virtual void ShowTipsText(const std::string& key) = 0;
    // The confirm dialog with the localisation of `textKey`, no title, a confirm and a cancel button.
    // False when no dialog can be shown (neither callback will run).
    virtual bool ShowDialogView(const std::string& textKey, std::function<void()> confirm,
                                std::function<void()> cancel) = 0;
};
