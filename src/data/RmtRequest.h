#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ItemBundle.h"
#include "data/RmtUserData.h"
#include "net/RemoteService.h"

class CommonModel;

// How the server-backed services queue a command: the reply reaches the service's own member callbacks
// through a weak reference, so a service replaced before the answer comes hears nothing of it.
namespace RmtRequest {

// The flag of a request that changes player data: its failure asks for a verifying fetch.
inline constexpr int32_t kStateChangingFlag = 1;

struct Options {
    bool forceWait = true;            // the network wait view shows while the request is out
    bool stateChanging = true;        // flagged: a failure brings a verifying fetch
    std::optional<int32_t> insertAt;  // placed at this index of the queue instead of at its end
};

// A request whose failure needs no verifying fetch, with or without the wait view.
inline Options Unflagged(bool forceWait) {
    Options options;
    options.forceWait = forceWait;
    options.stateChanging = false;
    return options;
}
// An unflagged request without the wait view that goes out before everything queued.
inline Options UnflaggedAtFront() {
    Options options = Unflagged(false);
    options.insertAt = 0;
    return options;
}

template <class Result, class Svc>
int32_t Send(const std::shared_ptr<Svc>& service, std::string body,
             void (Svc::*onSuccess)(int32_t, const Result&),
             void (Svc::*onFailure)(int32_t, const Service::ServiceError&), Options options = {}) {
    std::weak_ptr<Svc> self = service;
    RemoteService::SuccessCallback<Result> ok = [self, onSuccess](int32_t h, const Result& r) {
        if (auto s = self.lock()) ((*s).*onSuccess)(h, r);
    };
    auto fail = [self, onFailure](int32_t h, const Service::ServiceError& e) {
        if (auto s = self.lock()) ((*s).*onFailure)(h, e);
    };
    const int32_t handle =
        options.insertAt
            ? RemoteService::RequestInsert<Result>(*options.insertAt, std::move(body), ok, fail,
                                                   options.forceWait)
            : RemoteService::RequestEnqueue<Result>(std::move(body), ok, fail, options.forceWait);
    if (options.stateChanging) RemoteService::SetFlag(handle, kStateChangingFlag);
    return handle;
}

// The pending record of a handle, taken out of its map; none when the handle is not pending (an answer
// already handled, or one for a record dropped since).
template <class Map>
std::optional<typename Map::mapped_type> TakePending(Map& map, int32_t handle) {
    const auto it = map.find(handle);
    if (it == map.end()) return std::nullopt;
    std::optional<typename Map::mapped_type> record(std::move(it->second));
    map.erase(it);
    return record;
}

// The item bundles of an answer's cost list, in order.
std::vector<QVConfig::ItemBundle> CostBundles(const std::vector<RmtUserData::ChangeItem>& cost);

// Whether an answer's item record carries anything: a count above zero or a piece.
bool Carries(const RmtUserData::ItemData& items);

// The replacing item sync of an answer's current items; an answer that carries none (all counts zero, no
// pieces) leaves the player's items as they are, with a warning, instead of emptying them. True when synced.
bool SyncCarriedItems(const RmtUserData::ItemData& currentItems, CommonModel& commonModel,
                      std::string_view command);

}  // namespace RmtRequest
