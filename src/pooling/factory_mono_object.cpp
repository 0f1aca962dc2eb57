#include "pooling/factory_mono_object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

namespace FactoryMonoObjectDetail {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Drop the namespaces of the outermost name; template arguments keep theirs.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const char ch = name[i];
        if (ch == '<' || ch == '(') ++depth;
        else if (ch == '>' || ch == ')') --depth;
        else if (depth == 0 && ch == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

Transform& CreateContainer(const Prefab& prefab, Transform* parent) {
    World& world = parent ? parent->gameObject().world() : World::Current();
    return world.CreateObject(prefab.name, parent).transform();
}

void FailMissingComponent(SceneObject& clone, const Prefab& prefab, const std::type_info& type) {
    // A clone the pool cannot use would otherwise stay in the scene, live, for good.
    clone.world().DestroyImmediate(clone);
    throw std::runtime_error("The requested object is missing from the prefab " + TypeName(type) + " >> " + prefab.name);
}

}  // namespace FactoryMonoObjectDetail
