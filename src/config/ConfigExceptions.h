#pragma once

#include <stdexcept>
#include <string>

#include "foundation/Exceptions.h"

// A throwing lookup found no row; the message names the table and the key ("Not found Item definition,
// id=5."). A table repeating a key that must be unique ("Duplicated id, stageId=10001") stops the load.
// Both are the foundation's error types; the tables use them unqualified.
using Veltrane::DuplicatedIdException;
using Veltrane::UndefinedException;

// A configuration text is missing or is not the table it should be; it stops the table load.
class ConfigTextException : public std::runtime_error {
public:
    explicit ConfigTextException(const std::string& message) : std::runtime_error(message) {}
};
