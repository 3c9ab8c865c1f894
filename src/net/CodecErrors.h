#pragma once

#include <stdexcept>
#include <string>

// The failures of the body codecs. The codecs catch nothing; their callers decide what a failure means.

// A required argument was null or empty. what() carries the parameter's name.
class ArgumentNullException : public std::invalid_argument {
public:
    explicit ArgumentNullException(const std::string& paramName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"),
          paramName_(paramName) {}
    const std::string& paramName() const noexcept { return paramName_; }

private:
    std::string paramName_;
};

// The cipher refused its set-up (key or IV size) or its input (padding, incomplete block).
class CryptographicException : public std::runtime_error {
public:
    explicit CryptographicException(const std::string& message) : std::runtime_error(message) {}
};

// A compressed stream or an encoded text is damaged, or inflates past the caller's limit.
class InvalidDataException : public std::runtime_error {
public:
    explicit InvalidDataException(const std::string& message) : std::runtime_error(message) {}
};
