#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Access through a handle whose object was never set.
class NullReferenceException : public std::runtime_error {
public:
    explicit NullReferenceException(
        const std::string& message = "Object reference not set to an instance of an object.")
        : std::runtime_error(message) {}
};

// Access through a handle whose object has been destroyed.
class MissingReferenceException : public NullReferenceException {
public:
    explicit MissingReferenceException(const std::string& message) : NullReferenceException(message) {}
};

class InvalidOperationException : public std::runtime_error {
public:
    explicit InvalidOperationException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
