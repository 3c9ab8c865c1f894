#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The scripts' entry to the WeChat login: the open id of the player's WeChat account, from the game
// server the requests go to.
class WxData {
public:
    static void GetWxOpenId(std::function<void(std::string)> callback, std::function<void(int32_t)> warningCallback);
    static void LoginSuccessCallback(const std::string& openId);

    static inline std::function<void(std::string)> _nextCallback;
};
