#pragma once
// The one place that names the coroutine header, so a toolchain that only has the experimental one
// needs a change here alone.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
