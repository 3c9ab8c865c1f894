#pragma once

#include <cstdint>
#include <string>

// What the platform services read and set of the start-up's app data, which sits above them: the pause
// flag (the game controller ignores the app's pause and resume while a video or a native dialog covers the
// game) and the system answer's download address. The start-up registers it; without one the flag is kept
// here and the address is empty.
class IPlatformAppState {
public:
    enum class PauseFlag : int32_t { None = 0, Ad = 1, NativePop = 2 };

    virtual ~IPlatformAppState() = default;
    virtual PauseFlag pauseFlag() = 0;
    virtual void SetPauseFlag(PauseFlag flag) = 0;
    // The download address of the start-up's system answer (empty before it arrives).
    virtual std::string DownloadUrl() = 0;
};

// The registered app state, or a plain one that only keeps the flag.
IPlatformAppState& CurrentPlatformAppState();
