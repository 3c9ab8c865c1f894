/*
 * Connects the scripts' open id request to WxSdk: GetWxOpenId keeps the success callback and
 * starts the login, and LoginSuccessCallback passes the id on.
 */
#include "platform/WxData.h"

#include "engine/core/Debug.h"
#include "engine/core/RunScope.h"
#include "net/ServiceRequest.h"
#include "platform/WxSdk.h"

namespace {
// The caller's callback may belong to a script state of this run.
const engine::RunScope::Entry kNextCallbackEntry("WxData._nextCallback", [] { WxData::_nextCallback = nullptr; },
                                                 [] { return static_cast<bool>(WxData::_nextCallback); });
}  // namespace

void WxData::GetWxOpenId(std::function<void(std::string)> callback, std::function<void(int32_t)> warningCallback) {
    engine::Debug::Log("GetWxOpenId!!!!");
    // There is one slot, so a new request replaces the callback of the one before, and a success
    // goes to the latest caller.
    _nextCallback = std::move(callback);
    engine::Debug::Log("GetWxOpenId no WxOpenId");
    const std::string url = ServiceRequest::GetUrl();
    engine::Debug::Log("wx_GetWxOpenId_GetUrl" + url);
    // The warning callback goes straight to WxSdk and is not kept here.
    WxSdk::GetInstance()->WxLogin(url, &WxData::LoginSuccessCallback, std::move(warningCallback));
}

void WxData::LoginSuccessCallback(const std::string& openId) {
    engine::Debug::Log(std::string("wx_LoginSuccessCallback") + (openId.empty() ? "(none)" : "(given)"));
    if (_nextCallback) _nextCallback(openId);
}
