#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// A 128-bit identifier with C#'s texts. The bytes are kept in the order the text shows them.
class Guid {
public:
    using Bytes = std::array<uint8_t, 16>;

    Guid() = default;  // the empty guid, all zeros
    explicit Guid(const Bytes& bytes) : bytes_(bytes) {}

    // A random (version 4) guid drawn from the shared Random, so a seeded run makes the same guids.
    static Guid NewGuid();
    static Guid Empty() { return Guid(); }

    // Accepts the N, D, B and P forms in either case, with surrounding white space. Parse throws
    // FormatException for anything else.
    static Guid Parse(std::string_view text);
    static bool TryParse(std::string_view text, Guid& result);

    // 'N': 32 lower-case hex digits (the default here); 'D': 8-4-4-4-12 with dashes; 'B': {D}; 'P': (D);
    // 'X': the C# structure form. Another letter throws FormatException.
    std::string ToString(char format = 'N') const;

    const Bytes& bytes() const { return bytes_; }

    friend bool operator==(const Guid&, const Guid&) = default;
    friend auto operator<=>(const Guid&, const Guid&) = default;

private:
    Bytes bytes_{};
};

}  // namespace engine

template <>
struct std::hash<engine::Guid> {
    size_t operator()(const engine::Guid& guid) const noexcept {
        uint64_t h = 1469598103934665603ull;  // FNV-1a
        for (uint8_t b : guid.bytes()) h = (h ^ b) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};
