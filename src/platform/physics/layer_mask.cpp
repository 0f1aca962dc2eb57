/*
 * Stores layer names per world and turns them into numbers and masks; the static LayerMask calls
 * go to the current world's table, so the same name can give different layers in different worlds.
 */
#include "platform/physics/layer_mask.h"

#include "platform/scene/world.h"

void LayerNames::Set(int layer, std::string name) {
    if (LayerMask::IsValidLayer(layer)) names_[static_cast<size_t>(layer)] = std::move(name);
}

int LayerNames::Find(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < LayerMask::kLayerCount; ++i)
        if (names_[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerNames::Of(int layer) const {
    return LayerMask::IsValidLayer(layer) ? names_[static_cast<size_t>(layer)] : std::string();
}

void LayerMask::SetLayerName(int layer, std::string name) { World::Current().layers().Set(layer, std::move(name)); }
int LayerMask::NameToLayer(std::string_view name) { return World::Current().layers().Find(name); }
std::string LayerMask::LayerToName(int layer) { return World::Current().layers().Of(layer); }

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    const LayerNames& layers = World::Current().layers();
    int mask = 0;
    // Find gives -1 for an unknown name, which Bit turns into 0.
    for (std::string_view n : names) mask |= Bit(layers.Find(n));
    return mask;
}
