#pragma once

#include <stdexcept>
#include <string>

namespace Veltrane {

// A configuration table met an id it already holds; it stops the start-up.
class DuplicatedIdException : public std::runtime_error {
public:
    explicit DuplicatedIdException(const std::string& message) : std::runtime_error(message) {}
};

// A configuration row names a template or path that does not exist.
class UndefinedException : public std::runtime_error {
public:
    explicit UndefinedException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Veltrane
