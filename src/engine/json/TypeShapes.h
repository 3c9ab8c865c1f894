#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

// The shapes of member types that the record readers and writers tell apart: optional values, fixed
// arrays, maps and growable sequences. The JSON records and the designer-field reader share them, so a
// member type is read the same way wherever it is declared.
namespace engine::json::detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class M>
concept MapLike = requires(M& m, const M& cm) {
    typename M::key_type;
    typename M::mapped_type;
    cm.begin();
    cm.end();
    m.clear();
};

template <class S>
concept SequenceLike = !MapLike<S> && !std::is_same_v<S, std::string> && !IsStdArray<S>::value &&
                       requires(S & s, typename S::value_type v) {
    s.begin();
    s.end();
    s.clear();
    s.push_back(std::move(v));
};

}  // namespace engine::json::detail
