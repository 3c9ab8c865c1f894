#pragma once

#include <string>

#include "data/DataSeams.h"
#include "platform/PlatformController.h"

namespace platform {

// The player data's view of the platform account: the ready WeChat open id of the run's controller,
// asked anew each time so that a controller put in place later answers.
class PlatformAccountSeam : public IPlatformController {
public:
    std::string GetWxOpenId() override {
        return Tarvolin::PlatformContorller::PlatformController::Inst().GetWxOpenId();
    }
};

}  // namespace platform
