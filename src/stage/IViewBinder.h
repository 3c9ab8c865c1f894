#pragma once

// The screen binding as the stage uses it: it fills a fresh properties record before the stage opens a
// window with it. The UI framework registers its binder under this interface; without one the record is
// opened as made.

class LevelSelectProperties;

class IViewBinder {
public:
    virtual ~IViewBinder() = default;
    virtual void Bind(LevelSelectProperties& properties) = 0;
};
