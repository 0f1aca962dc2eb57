#include "platform/physics/layer_mask.h"

#include <array>

namespace {
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}
}  // namespace

void LayerMask::SetLayerName(int layer, std::string name) {
    if (IsValidLayer(layer)) Names()[static_cast<size_t>(layer)] = std::move(name);
}

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) { return IsValidLayer(layer) ? Names()[static_cast<size_t>(layer)] : std::string(); }

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) mask |= Bit(NameToLayer(n));
    return mask;
}
