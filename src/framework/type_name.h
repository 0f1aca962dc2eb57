#pragma once
#include <string>
#include <typeinfo>

namespace Tolvar {

/// The class name without namespaces or template arguments' namespaces stripped: "Bootstrap" for
/// Tolvar::Bootstrap. Used in messages and editor lists, where the short name reads best.
std::string ShortClassName(const std::type_info& type);

template <class T>
std::string ClassName() {
    return ShortClassName(typeid(T));
}

}  // namespace Tolvar
