#pragma once

#include <boost/json/object.hpp>
#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/FieldReader.h"
#include "engine/core/ComponentTypes.h"

namespace engine {

// What the template reader hands to ComponentTypes::Entry::readFields (through its `const void*`).
struct ComponentFieldRequest {
    FieldReader* reader = nullptr;
    const boost::json::object* fields = nullptr;
};

template <class T>
std::function<void(Component*, const void*)> MakeComponentFieldReader() {
    return [](Component* component, const void* data) {
        const auto* request = static_cast<const ComponentFieldRequest*>(data);
        if (request == nullptr || request->reader == nullptr || request->fields == nullptr) return;
        T* typed = dynamic_cast<T*>(component);
        if (typed == nullptr) {
            request->reader->Error("the component is not a " + std::string(T::StaticTypeName()));
            return;
        }
        ReadDescribedFields(*request->reader, *request->fields, *typed);
    };
}

// Registers a component type by name for templates, scenes and scripts, together with the reader of its
// designer fields (those declared with BOOST_DESCRIBE_CLASS).
template <class T>
ComponentTypes::Entry& RegisterComponentType(std::string name = std::string(T::StaticTypeName())) {
    ComponentTypes::Entry& entry = ComponentTypes::Register<T>(std::move(name));
    entry.readFields = MakeComponentFieldReader<T>();
    return entry;
}

// Gives a type that another layer registered (without knowing about content) its field reader.
// False when no type of that name is registered.
template <class T>
bool AttachComponentFieldReader(std::string_view name = T::StaticTypeName()) {
    const ComponentTypes::Entry* found = ComponentTypes::Find(name);
    if (found == nullptr) return false;
    ComponentTypes::Entry entry = *found;
    entry.readFields = MakeComponentFieldReader<T>();
    ComponentTypes::Put(std::move(entry));
    return true;
}

}  // namespace engine
