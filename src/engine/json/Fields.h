#pragma once

#include <array>
#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine::json {

// A record declares its fields once with BOOST_DESCRIBE_STRUCT(T, (Bases...), (fields...)). That one
// declaration is all the reflection there is: JSON, the script bindings and by-name access all walk it.
// Fields of the bases come first, in declaration order, then the record's own.
template <class T>
concept DescribedRecord = std::is_class_v<T> && boost::describe::has_describe_members<T>::value;

namespace detail {
template <class T>
using FieldList =
    boost::describe::describe_members<T, boost::describe::mod_any_access | boost::describe::mod_inherited>;
}  // namespace detail

template <DescribedRecord T>
inline constexpr std::size_t FieldCount = boost::mp11::mp_size<detail::FieldList<T>>::value;

// The record's field names in declaration order, as a fixed table.
template <DescribedRecord T>
constexpr std::array<std::string_view, FieldCount<T>> FieldNames() {
    std::array<std::string_view, FieldCount<T>> names{};
    std::size_t i = 0;
    boost::mp11::mp_for_each<detail::FieldList<T>>([&](auto d) { names[i++] = d.name; });
    return names;
}

// Calls f(name, member&) for every field in declaration order; members are const when the record is.
template <class R, class F>
requires DescribedRecord<std::remove_cvref_t<R>>
void ForEachField(R& record, F&& f) {
    boost::mp11::mp_for_each<detail::FieldList<std::remove_cv_t<R>>>(
        [&](auto d) { f(std::string_view(d.name), record.*d.pointer); });
}

// Calls f(member&) for the field called `name`; false when the record has no such field.
template <class R, class F>
requires DescribedRecord<std::remove_cvref_t<R>>
bool VisitField(R& record, std::string_view name, F&& f) {
    bool found = false;
    boost::mp11::mp_for_each<detail::FieldList<std::remove_cv_t<R>>>([&](auto d) {
        if (!found && name == d.name) {
            found = true;
            f(record.*d.pointer);
        }
    });
    return found;
}

}  // namespace engine::json
