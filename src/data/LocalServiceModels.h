#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "data/DataSeams.h"
#include "engine/core/Debug.h"

// The offline services hold no references of their own: each operation finds the models and tables it
// changes in the service locator when it runs, so a service made early (or kept past a restart of the
// models) always works on the live ones.
template <class T>
std::shared_ptr<T> LocalServiceModel(const char* operation) {
    std::shared_ptr<T> found = FindSeam<T>();
    if (!found)
        engine::Debug::LogError(std::string(operation) + ": no " + typeid(T).name() +
                                " is registered; nothing changed");
    return found;
}
