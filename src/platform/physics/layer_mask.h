#pragma once
// Physics layers: every scene object sits on one of 32 layers; masks select layers by bit.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr int kEverything = -1;
    static constexpr int kNothing = 0;

    int value = 0;
    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}  // NOLINT: a mask reads as its int, both ways
    constexpr operator int() const { return value; }

    static constexpr bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
    /// The mask bit of one layer (0 for a layer out of range).
    static constexpr int Bit(int layer) { return IsValidLayer(layer) ? static_cast<int>(1u << layer) : 0; }
    static constexpr bool Contains(int mask, int layer) { return (mask & Bit(layer)) != 0; }

    /// Names are project settings of the current world's game: layer 0 is "Default", the game
    /// names the others it uses.
    static void SetLayerName(int layer, std::string name);
    /// -1 when no layer has this name.
    static int NameToLayer(std::string_view name);
    /// Empty for an unnamed or invalid layer.
    static std::string LayerToName(int layer);
    /// The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(std::string_view first, Names... rest) {
        return GetMask({first, std::string_view(rest)...});
    }
};

/// One game's layer names, as its world keeps them.
class LayerNames {
public:
    LayerNames() { names_[0] = "Default"; }
    void Set(int layer, std::string name);
    /// -1 when no layer has this name (an empty name never matches).
    int Find(std::string_view name) const;
    /// Empty for an unnamed or invalid layer.
    std::string Of(int layer) const;

private:
    std::array<std::string, LayerMask::kLayerCount> names_;
};
