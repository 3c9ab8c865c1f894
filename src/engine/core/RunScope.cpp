/*
 * Keeps one mutex-guarded list of run state, each row pairing a name with a reset callback and a
 * holds-state test. Constructing an Entry adds a row and destroying it removes that row by id.
 * Clear, Holding and Names work on a copy from Snapshot, so the callbacks run with the mutex free
 * and may themselves create or destroy entries.
 */
#include "engine/core/RunScope.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>

#include "engine/core/Debug.h"

namespace engine {
namespace {

struct Listed {
    uint64_t id;
    std::string name;
    std::function<void()> reset;
    std::function<bool()> holdsState;
};

struct Registry {
    std::mutex mutex;
    std::vector<Listed> entries;
    uint64_t nextId = 1;
};

// Made on the first join, so entries of any file's static initialisation find it, and outlives them all.
Registry& registry() {
    static Registry r;
    return r;
}

std::vector<Listed> Snapshot() {
    Registry& r = registry();
    std::lock_guard guard(r.mutex);
    return r.entries;
}

}  // namespace

RunScope::Entry::Entry(std::string name, std::function<void()> reset, std::function<bool()> holdsState) {
    Registry& r = registry();
    std::lock_guard guard(r.mutex);
    // Ids rise from 1 and are not reused, so two entries with the same name still remove just
    // their own rows.
    id_ = r.nextId++;
    r.entries.push_back({id_, std::move(name), std::move(reset), std::move(holdsState)});
}

RunScope::Entry::~Entry() {
    Registry& r = registry();
    std::lock_guard guard(r.mutex);
    std::erase_if(r.entries, [this](const Listed& e) { return e.id == id_; });
}

void RunScope::Clear() {
    // A reset may join new entries or destroy objects that reach the registry, so it runs unlocked on a copy.
    std::vector<Listed> entries = Snapshot();
    // State joined later may lean on state joined earlier, so entries A, B, C reset as C, B, A.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        try {
            it->reset();
        } catch (const std::exception& ex) {
            Debug::LogError("Run state '" + it->name + "' failed to reset: " + ex.what());
        }
    }
}

std::vector<std::string> RunScope::Holding() {
    std::vector<std::string> names;
    for (const Listed& e : Snapshot())
        if (e.holdsState()) names.push_back(e.name);
    return names;
}

std::vector<std::string> RunScope::Names() {
    std::vector<std::string> names;
    for (const Listed& e : Snapshot()) names.push_back(e.name);
    return names;
}

std::string RunScope::TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc buffer, hence std::free as the deleter; if it fails, the raw
    // type name is returned.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(type.name());
}

}  // namespace engine
