#pragma once

#include <boost/describe/class.hpp>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Which wave batch, unit of the batch, step of the unit and part of the step a battle object is; -1 where
// none.
struct BattleObjectId {
    int32_t b = -1;
    int32_t u = -1;
    int32_t s = -1;
    int32_t e = -1;

    BattleObjectId() = default;
    BattleObjectId(int32_t b_, int32_t u_, int32_t s_, int32_t e_) : b(b_), u(u_), s(s_), e(e_) {}
    static BattleObjectId Null() { return {}; }

    bool Equals(const BattleObjectId& o) const { return b == o.b && u == o.u && s == o.s && e == o.e; }
    friend bool operator==(const BattleObjectId& a, const BattleObjectId& c) { return a.Equals(c); }
    // The spellings are the system's own (its logs and tools read them).
    std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(BattleObjectId, (), (b, u, s, e))

// Equality and the 32-bit wrapping hash b*1000000 + u*10000 + s*100 + e.
struct BattleObjectIdComparer {
    static int32_t GetHashCode(const BattleObjectId& id);
    size_t operator()(const BattleObjectId& id) const {
        return static_cast<size_t>(static_cast<uint32_t>(GetHashCode(id)));
    }
    bool operator()(const BattleObjectId& a, const BattleObjectId& c) const { return a.Equals(c); }
};

// A unit's place in a tree of spawned units: the node indices from the root.
class BattleObjectNodePath {
public:
    BattleObjectNodePath() = default;
    explicit BattleObjectNodePath(std::vector<int32_t> nodes) : value(std::move(nodes)) {}
    static BattleObjectNodePath Null() { return {}; }
    static BattleObjectNodePath Root() { return BattleObjectNodePath({0}); }

    // None for the null path.
    const std::vector<int32_t>* GetValue() const { return value ? &*value : nullptr; }
    // The node at a depth; a depth outside the path is refused with a log line and answers -1.
    int32_t GetNode(int32_t depth) const;
    bool IsValid() const { return value.has_value() && !value->empty(); }
    // A new array: this path (if any) followed by the nodes.
    std::vector<int32_t> Add(const std::vector<int32_t>& nodes) const;
    std::string ToString() const;

private:
    std::optional<std::vector<int32_t>> value;
};

// A unit's classification.
struct BattleUnitProperty {
    int32_t type = -1;
    int32_t branch = -1;
    bool notCounted = false;  // does not count towards the wave's kill tally

    BattleUnitProperty() = default;
    BattleUnitProperty(int32_t type_, int32_t branch_, bool notCounted_)
        : type(type_), branch(branch_), notCounted(notCounted_) {}
    static BattleUnitProperty Null() { return {}; }
};
BOOST_DESCRIBE_STRUCT(BattleUnitProperty, (), (type, branch, notCounted))
