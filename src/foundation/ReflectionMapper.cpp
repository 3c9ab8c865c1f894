/*
 * Produces readable type names, raises the reflector's errors and caches one plan per type.
 * ReflectionMapper::Get runs a type's build function only when the cache has no entry, and later
 * requests share the same plan object.
 */
#include "foundation/ReflectionMapper.h"

#include <cxxabi.h>

#include <cstdlib>

namespace detail {

std::string DemangledName(const std::type_info& type) { return DemangledName(type.name()); }

std::string DemangledName(const char* mangled) {
    int status = 0;
    char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // A name that cannot be demangled is returned as it came, so callers still get some text for
    // their messages.
    if (status != 0 || name == nullptr) return mangled;
    std::string out(name);
    // __cxa_demangle allocates the buffer with malloc, so it is released with free, after the
    // copy.
    std::free(name);
    return out;
}

std::string ShortTypeName(std::string_view fullName) {
    // Template arguments may hold "::" themselves, so only the part before the first '<' is searched.
    const size_t open = fullName.find('<');
    // Without a '<', open is npos and the head is the whole name.
    const std::string_view head = fullName.substr(0, open);
    const size_t colon = head.rfind("::");
    // "a::B<c::D>" has the head "a::B" and becomes "B<c::D>": the cut position comes from the
    // head, but the text is taken from the full name to keep the arguments.
    return std::string(colon == std::string_view::npos ? fullName : fullName.substr(colon + 2));
}

void ThrowNoConstructor(const std::string& fullName) {
    throw ReflectionException("The reflector requires concrete classes.\nType " + fullName +
                                  " has no constructor. Is it an interface?",
                              ReflectionExceptionType::CANNOT_REFLECT_INTERFACE);
}

void ThrowNonPublicSetter(const std::string& fullName, const std::string& property) {
    throw ReflectionException("The class " + ShortTypeName(fullName) + " has a non-public Injection setter " +
                                  property + ". Make the setter public to allow injection.",
                              ReflectionExceptionType::CANNOT_INJECT_INTO_NONPUBLIC_SETTER);
}

}  // namespace detail

std::shared_ptr<IReflectedClass> ReflectionMapper::Get(const ReflectedType& type) {
    if (auto it = mapDict.find(type.type); it != mapDict.end()) return it->second;
    // A failing build throws before anything is stored.
    std::shared_ptr<IReflectedClass> plan = type.build();
    ++buildCount_;
    mapDict.emplace(type.type, plan);
    return plan;
}
