#pragma once
// Text for a key or an enumeration value in messages. An enumeration gives its names through a
// `ToString(E)` function found beside it (as GameStateID does); without one, its number is used.
#include <string>
#include <type_traits>

namespace Tolvar {

template <class T>
std::string ValueName(const T& value) {
    if constexpr (requires { ToString(value); }) {
        return std::string(ToString(value));
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(value);
    } else {
        return std::string(value);
    }
}

}  // namespace Tolvar
