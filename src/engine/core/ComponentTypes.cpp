#include "engine/core/ComponentTypes.h"

#include <map>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
// Process-wide, not run state: the table only describes C++ types (names, factories, field readers) that
// every run shares, filled by the libraries' one-time registration and never holding a run's objects, so
// the run-scope registry leaves it in place. The libraries' "installed" flags guard the same filling.
std::map<std::string, std::unique_ptr<ComponentTypes::Entry>, std::less<>>& registry() {
    static std::map<std::string, std::unique_ptr<ComponentTypes::Entry>, std::less<>> r;
    return r;
}
}  // namespace

ComponentTypes::Entry& ComponentTypes::Put(Entry entry) {
    auto& r = registry();
    auto it = r.find(entry.name);
    if (it != r.end()) {
        // Registering again keeps extension points that other layers already filled.
        auto read = std::move(it->second->readFields);
        *it->second = std::move(entry);
        if (!it->second->readFields) it->second->readFields = std::move(read);
        return *it->second;
    }
    std::string key = entry.name;
    auto [pos, _] = r.emplace(key, std::make_unique<Entry>(std::move(entry)));
    return *pos->second;
}

const ComponentTypes::Entry* ComponentTypes::Find(std::string_view name) {
    auto& r = registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second.get();
}

Component* ComponentTypes::Add(GameObject* go, std::string_view name) {
    const Entry* e = Find(name);
    if (e == nullptr || !e->add) {
        Debug::LogError("Unknown component type '" + std::string(name) + "'", go);
        return nullptr;
    }
    return e->add(go);
}

bool ComponentTypes::IsInstanceOf(const Component* c, std::string_view name) {
    if (c == nullptr) return false;
    if (const Entry* e = Find(name); e != nullptr && e->isInstance) return e->isInstance(c);
    return c->GetTypeName() == name;
}

std::vector<std::string> ComponentTypes::Names() {
    std::vector<std::string> out;
    for (auto& [name, _] : registry()) out.push_back(name);
    return out;
}

void ComponentTypes::RegisterCoreTypes() {
    Register<Transform>();
    Put(Entry{"Component", nullptr, [](const Component* c) { return c != nullptr; }, nullptr});
    Put(Entry{"Behaviour", nullptr,
              [](const Component* c) { return dynamic_cast<const Behaviour*>(c) != nullptr; }, nullptr});
    Put(Entry{"MonoBehaviour", nullptr,
              [](const Component* c) { return dynamic_cast<const MonoBehaviour*>(c) != nullptr; }, nullptr});
}

}  // namespace engine
