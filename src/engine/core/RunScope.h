#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

// The one list of state that lives for a run: every singleton base, static instance pointer, static hook
// and mutable static joins it with a way to put itself back and a way to tell whether it still holds
// anything. The last engine to go clears them all, so a second engine in one process starts as clean as
// the first. Safe to join from any thread; clearing is the main thread's.
class RunScope {
public:
    // One entry, listed while it lives: a namespace-scope object beside the state it clears, or a
    // function-local static in a template made on the state's first use.
    class Entry {
    public:
        Entry(std::string name, std::function<void()> reset, std::function<bool()> holdsState);
        ~Entry();
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

    private:
        uint64_t id_ = 0;
    };

    // Puts every entry back, the last joined first. An entry whose reset throws is logged and the rest
    // still run.
    static void Clear();
    // The names of the entries that still hold state, in the order they joined.
    static std::vector<std::string> Holding();
    static std::vector<std::string> Names();

    // An entry for one value whose clean state is `initial`.
    template <class T>
    static Entry Value(std::string name, T& value, T initial = T{}) {
        return Entry(
            std::move(name), [&value, initial] { value = initial; },
            [&value, initial] { return !(value == initial); });
    }

    // An entry for a static hook: clean while unset.
    template <class Signature>
    static Entry Hook(std::string name, std::function<Signature>& hook) {
        return Entry(
            std::move(name), [&hook] { hook = nullptr; }, [&hook] { return static_cast<bool>(hook); });
    }

    // A readable name for a type, for entries made in templates ("SingletonMono<GameTimer>").
    static std::string TypeName(const std::type_info& type);
};

}  // namespace engine
