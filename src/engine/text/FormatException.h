#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Raised for malformed composite format texts, unknown format specifiers and unparsable numbers. Game code
// catches it to fall back to its "UNDEFINED" text, so it must stay distinct from other runtime errors.
class FormatException : public std::runtime_error {
public:
    FormatException() : std::runtime_error("Input string was not in a correct format.") {}
    explicit FormatException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
