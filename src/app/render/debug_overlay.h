#pragma once
// The lines of the F3 overlay: a few lines of diagnostics over the game, the frame's own (frame
// time, draw calls) and the game's. Lines are kept in fixed storage, so filling them every frame
// allocates nothing.
#include <array>
#include <string_view>

class DebugLines {
public:
    static constexpr int kMaxLines = 32;
    static constexpr int kMaxLength = 119;

    void Clear() { count_ = 0; }
    /// Adds a line (cut at kMaxLength bytes); lines past kMaxLines are dropped.
    void Add(std::string_view text);
    /// printf-style Add.
    void Addf(const char* format, ...) __attribute__((format(printf, 2, 3)));

    int count() const { return count_; }
    std::string_view line(int i) const { return {text_[static_cast<size_t>(i)].data(), length_[static_cast<size_t>(i)]}; }

private:
    std::array<std::array<char, kMaxLength + 1>, kMaxLines> text_{};
    std::array<size_t, kMaxLines> length_{};
    int count_ = 0;
};
