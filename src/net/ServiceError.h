#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <utility>

// Header-only so that layers below the server client (the typed events of the foundation) can carry the
// record without linking the client. The wire records of the server client join this namespace.
namespace Service {

// The error value of a failed server request. Failures are values handed to callbacks, never exceptions.
struct ServiceError {
    // The codes the client produces itself; every other code is the server's own.
    enum class Type : int32_t {
        ServerResponseError = -1,
        UnknowResponse = -100,
        PostDataError = -101,
        NetError = -102,
    };

    int32_t code = 0;
    std::string message;
    std::string resultStr;

    ServiceError() = default;
    ServiceError(int32_t code, std::string message, std::string resultStr)
        : code(code), message(std::move(message)), resultStr(std::move(resultStr)) {}

    friend bool operator==(const ServiceError&, const ServiceError&) = default;
};

BOOST_DESCRIBE_STRUCT(ServiceError, (), (code, message, resultStr))

}  // namespace Service
