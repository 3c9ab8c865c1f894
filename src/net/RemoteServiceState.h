#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "net/RemoteService.h"

// The queue's tables, shared by the queue and the error routing; one per engine.
struct RemoteService::State {
    std::function<void(bool)> setNetWaitingView;
    std::function<void(const std::string&)> showHintMessage;
    int32_t requestHandle = 0;
    std::map<int32_t, int32_t> failedDic;
    std::map<int32_t, int32_t> flagDic;
    std::map<int32_t, std::shared_ptr<IRequestData>> requestDic;
    std::deque<std::shared_ptr<IRequestData>> requestQueue;
    bool waitingViewVisible = false;
    engine::Event<> onPrepareProcessQueue;
};
