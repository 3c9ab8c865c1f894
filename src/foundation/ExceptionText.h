#pragma once

#include <exception>
#include <string>

// What a log line can show of a caught exception: C++ exceptions carry no stack trace, so the message.
inline std::string DescribeException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}
