/*
 * Gives the chat tests a comparable, printable record of a received message and a way to join byte
 * blocks into one write.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace chattest {

using Bytes = std::vector<uint8_t>;

// A message as the chat's receive callback gets it.
struct Msg {
    int32_t protocol;
    std::vector<int32_t> flags;
    std::string body;
    bool operator==(const Msg&) const = default;
};

// Lets gtest print a readable message when a comparison fails; it is found through Msg's
// namespace.
inline std::ostream& operator<<(std::ostream& os, const Msg& m) {
    os << m.protocol << " [";
    for (int32_t f : m.flags) os << f << ' ';
    return os << "] \"" << m.body << '"';
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace chattest
