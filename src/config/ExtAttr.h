#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>

// A fighter's extra values (main and second value of its extra skill and the skill's duration).
class ExtAttr {
public:
    float mainVal = 0.0f;
    float secondVal = 0.0f;
    int32_t duration = 0;

    void Add(const ExtAttr* other);
    void Subtract(const ExtAttr* other);
    void Clear();

    bool Equals(const ExtAttr* other) const { return Equals(this, other); }
    static bool Equals(const ExtAttr* a, const ExtAttr* b);
    friend bool operator==(const ExtAttr& a, const ExtAttr& b) { return Equals(&a, &b); }
};
BOOST_DESCRIBE_STRUCT(ExtAttr, (), (mainVal, secondVal, duration))
