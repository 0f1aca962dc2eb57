#pragma once
#include <cstdint>

/// Kinds of things a stack can carry; a trigger stack picks up only its own kind.
enum class StackType : std::int32_t {
    Fish = 0,
};
