#pragma once
// Maps a tween target (any object address) to the first slot of its chain of live tweens, so that
// killing the tweens of one target, or of an object being destroyed, costs the length of that chain
// instead of a scan of every tween. Open addressing with linear probing; it only allocates when
// the tween pool itself grows.
#include <cstdint>
#include <vector>

class TargetIndex {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    /// Makes room for `entries` distinct targets without rehashing.
    void Reserve(std::size_t entries);
    /// Head of the chain of `key`, or kNone.
    std::uint32_t Find(const void* key) const;
    /// Sets the head of the chain of `key`; kNone removes the key.
    void Set(const void* key, std::uint32_t head);
    std::size_t size() const { return count_; }

private:
    struct Entry {
        const void* key = nullptr;
        std::uint32_t head = kNone;
    };
    std::size_t Home(const void* key) const;
    void Erase(std::size_t at);

    std::vector<Entry> table_;  // size is a power of two, at most half full
    std::size_t count_ = 0;
    int shift_ = 64;
};
