/*
 * Demangles a type's name and cuts off its leading namespaces.
 */
#include "framework/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Tolvar {

std::string ShortClassName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free. If it fails, the raw name
    // is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // Strip the namespaces of the outermost name only ("Tolvar::DataDrawer<Tolvar::PlayerData>"
    // becomes "DataDrawer<Tolvar::PlayerData>").
    size_t end = full.find('<');
    if (end == std::string::npos) end = full.size();
    // Searching backwards from the '<' skips any "::" inside the template arguments.
    size_t cut = full.rfind("::", end);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

}  // namespace Tolvar
