#pragma once

#include <cstdint>

#include "foundation/NotificationEvents.h"  // Service::ServiceError

// The base of every domain service. A service-backed operation builds its request record, queues it and
// keeps the record in the command's pending map under the returned handle; a reply whose handle is no
// longer pending is not applied.
class BizService {
public:
    // A failed request: its pending record is dropped and the local state stays as it was. The error is
    // shown to the player by the transport's error routing, not here.
    template <class PendingMap>
    static void ProcessCommonRequestError(PendingMap& postDataDic, int32_t sendId,
                                          const Service::ServiceError& /*err*/) {
        postDataDic.erase(sendId);
    }

protected:
    BizService() = default;
};
