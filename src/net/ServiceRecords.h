#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>

// The outer shape of every game-server reply, and the one member read out of any request body. All are
// plain records read by field name: absent members keep their zero values, unknown ones are ignored.
namespace Service {

// The error state inside a reply's "result".
struct ErrorResult {
    std::string STATE;  // "fail" in any letter case marks a failure reply
    int32_t code = 0;
    std::string Error;  // a non-empty text marks a rejected request
};
BOOST_DESCRIBE_STRUCT(ErrorResult, (), (STATE, code, Error))

struct ResponseError {
    ErrorResult result;
    std::string response;
    std::string desc;
};
BOOST_DESCRIBE_STRUCT(ResponseError, (), (result, response, desc))

// A success reply: `result` is the result record of the request's operation.
template <class TResult>
struct Response {
    TResult result{};
    std::string response;
    std::string desc;

    BOOST_DESCRIBE_CLASS(Response, (), (result, response, desc), (), ())
};

struct PostDataByOpType {
    std::string opType;
};
BOOST_DESCRIBE_STRUCT(PostDataByOpType, (), (opType))

}  // namespace Service
