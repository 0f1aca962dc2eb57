#pragma once
#include <string_view>

namespace Tolvar {

/// Development log hook of the framework. It deliberately writes nothing: the framework's chatty
/// lines (state changes) go here so that a developer can route them somewhere while debugging.
struct LogExtensions {
    static void Log(std::string_view message) { (void)message; }
};

}  // namespace Tolvar
