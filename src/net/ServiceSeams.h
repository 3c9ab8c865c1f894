#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the game-server client calls in the layers above it. Each seam is registered in the service
// locator under its interface type by the layer that fills it (GameContext::Register<IExitGameView>(...));
// a seam nobody registered is skipped with a warning, so the client runs on its own in tools and tests.

// The start-up scene's views (the preloader).
class IStartupViews {
public:
    virtual ~IStartupViews() = default;
    // The version prompt with the force-update flag and download address of the last system query.
    virtual void ShowCheckClientVerView() = 0;
    // The start-up error view with `content` as its text, no retry button and an exit button labelled
    // with the language key "version_exit".
    virtual void ShowCheatingErrorView(const std::string& content) = 0;
    // The start-up error view with `descKey` as its text's language key; retry calls closeAction(1), exit
    // calls closeAction(2).
    virtual void ShowNetErrorView(const std::string& descKey, std::function<void(int32_t)> closeAction,
                                  bool notShowRetryBtn) = 0;
    virtual void QuitApp() = 0;
};

// The game controller's exit-game panel; the forced form offers no way back.
class IExitGameView {
public:
    virtual ~IExitGameView() = default;
    virtual void OpenExitGameView(bool isForce) = 0;
};

// The battle model of the stage controller: forgets an unfinished battle so it is never resumed.
class IBattlingStageRecord {
public:
    virtual ~IBattlingStageRecord() = default;
    virtual void ClearBattlingStage(bool saveImmediately) = 0;
};

// The language table. A key without text is its own text.
class ITextLocalization {
public:
    virtual ~ITextLocalization() = default;
    virtual std::string GetLocalization(const std::string& key) = 0;
    // The key's text with "{0}", "{1}", ... filled from `args`.
    virtual std::string FormatLocalization(const std::string& key, const std::vector<std::string>& args) = 0;
};

// Analytics of the exchanges: failed exchanges (success -1, with the error text) and slow replies
// (success 1). `time` is in milliseconds of game time; `opType` is empty when the body has none. The
// exchange reports every request; an implementation does nothing for "HEART_BEAT", whose failures and
// delays say nothing about the player's operations.
class IResponseTimeTracker {
public:
    virtual ~IResponseTimeTracker() = default;
    virtual void TrackResponseTime(float time, int32_t success, const std::string& opType,
                                   const std::string& errMsg) = 0;
};
