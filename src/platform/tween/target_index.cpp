/*
 * A hash table from address to chain head, with linear probing over a power-of-two array. Find and
 * Set walk from a key's home slot to the key or the first empty entry. Keeping the table at most
 * half full ensures such an entry exists, which is what ends every probe loop.
 */
#include "platform/tween/target_index.h"

#include <bit>

std::size_t TargetIndex::Home(const void* key) const {
    // Fibonacci hashing: object addresses share their low bits, the product spreads them.
    auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    // The top bits are the best mixed; a table of 16 has shift_ 60 and so yields 0 to 15.
    return static_cast<std::size_t>((v * 0x9E3779B97F4A7C15ull) >> shift_);
}

void TargetIndex::Reserve(std::size_t entries) {
    // Doubling keeps the load at one half: 9 entries ask for 18 and get 32 places.
    std::size_t want = std::bit_ceil(entries * 2 < 16 ? std::size_t{16} : entries * 2);
    if (want <= table_.size()) return;
    std::vector<Entry> old;
    old.swap(table_);
    table_.assign(want, Entry{});
    shift_ = 64 - std::countr_zero(want);
    // Set counts each key again as it is put back, so the count restarts at 0.
    count_ = 0;
    for (const Entry& e : old)
        if (e.key) Set(e.key, e.head);
}

std::uint32_t TargetIndex::Find(const void* key) const {
    if (!key || table_.empty()) return kNone;
    const std::size_t mask = table_.size() - 1;
    for (std::size_t i = Home(key);; i = (i + 1) & mask) {
        const Entry& e = table_[i];
        if (e.key == key) return e.head;
        if (!e.key) return kNone;
    }
}

void TargetIndex::Set(const void* key, std::uint32_t head) {
    if (!key) return;
    if (table_.empty()) Reserve(8);
    const std::size_t mask = table_.size() - 1;
    std::size_t i = Home(key);
    for (;; i = (i + 1) & mask) {
        if (table_[i].key == key) break;
        if (!table_[i].key) {
            if (head == kNone) return;
            if ((count_ + 1) * 2 > table_.size()) {  // only when the pool outgrew its reservation
                Reserve(count_ + 1);
                // The table has been replaced, so the old probe position means nothing and the
                // search starts over.
                Set(key, head);
                return;
            }
            table_[i].key = key;
            ++count_;
            break;
        }
    }
    if (head == kNone) {
        Erase(i);
        return;
    }
    table_[i].head = head;
}

void TargetIndex::Erase(std::size_t at) {
    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    const std::size_t mask = table_.size() - 1;
    std::size_t hole = at;
    // Stopping at the first empty entry suffices, since no probe chain runs across one.
    for (std::size_t j = (at + 1) & mask; table_[j].key; j = (j + 1) & mask) {
        std::size_t home = Home(table_[j].key);
        // Move j into the hole when its home does not lie cyclically in (hole, j].
        bool homeInRange = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (!homeInRange) {
            table_[hole] = table_[j];
            hole = j;
        }
    }
    table_[hole] = Entry{};
    --count_;
}
