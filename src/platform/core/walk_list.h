#pragma once
// WalkList: the one way the engine changes a list while something walks it (the world's pass and
// start lists, the main-thread queue, timed routines, tweens, contact pairs, game-state lists and
// events all use it).
//
//   - Add appends. A walk that is under way does not reach what was added after it began.
//   - Remove during a walk blanks the entry, and every walk skips blanks; outside any walk it takes
//     the entry out at once.
//   - A walk visits, in order, the entries that were there when it began and are not blank.
//   - When the outermost walk ends, the blanks are dropped and the rest keep their order. Walks may
//     nest (a callback walks the same list again); only the outermost compacts.
//   - Drain walks the list as a queue: it takes each entry out (blanking it) before running it, so
//     whatever the running entries post waits for the next Drain, and the drained prefix goes when
//     the walk ends.
//
// Positions stay put for the length of a walk, so a walker may keep indices into the list; with the
// default vector storage, a visit that may add entries takes its entry by value. Nothing allocates
// once the storage has grown to the most entries the list ever held.
//
// An entry is blank when `Blank::Is` says so; `Blank::Clear` blanks one. The default compares with
// a value-initialised T (nullptr for pointers). Storage is a std::vector, or a std::deque where
// entries must not move while a walker runs code that adds more.
#include <algorithm>
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

template <class T>
struct WalkListBlank {
    static bool Is(const T& v) { return v == T{}; }
    static void Clear(T& v) { v = T{}; }
};

template <class T, class Blank = WalkListBlank<T>, class Storage = std::vector<T>>
class WalkList {
public:
    /// Marks the list as being walked for the scope's lifetime, for a walker that goes its own way
    /// over the positions (or over indices it keeps elsewhere) instead of calling ForEach.
    class [[nodiscard]] WalkScope {
    public:
        explicit WalkScope(WalkList& list) : list_(list) { ++list_.walks_; }
        ~WalkScope() {
            if (--list_.walks_ == 0 && list_.blanks_) list_.Compact();
        }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;

    private:
        WalkList& list_;
    };

    // ---- Changing

    void Add(T entry) { items_.push_back(std::move(entry)); }
    template <class... Args>
    T& Emplace(Args&&... args) {
        return items_.emplace_back(std::forward<Args>(args)...);
    }
    /// Takes out the first entry equal to `entry`; false when there is none.
    bool Remove(const T& entry) {
        return RemoveFirstIf([&](const T& e) { return e == entry; });
    }
    /// Takes out the first entry `match` holds for; false when there is none.
    template <class Match>
    bool RemoveFirstIf(Match match) {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (!Blank::Is(items_[i]) && match(items_[i])) {
                RemoveAt(i);
                return true;
            }
        return false;
    }
    /// Takes out every entry `match` holds for. `match` sees each entry once, in order, so it may
    /// also act on the ones it picks. Returns how many were taken out.
    template <class Match>
    int RemoveIf(Match match) {
        int removed = 0;
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (!Blank::Is(items_[i]) && match(items_[i])) {
                Blank::Clear(items_[i]);
                ++removed;
            }
        if (removed > 0) MarkBlanks();
        return removed;
    }
    /// Takes out the entry at `index` (blanks it while a walk runs).
    void RemoveAt(std::size_t index) {
        if (walks_ > 0) {
            Blank::Clear(items_[index]);
            blanks_ = true;
        } else {
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
    void Clear() {
        RemoveIf([](const T&) { return true; });
    }

    // ---- Walking

    /// Calls `visit(entry)` on each entry that was there when the walk began and is not blank.
    template <class Visit>
    void ForEach(Visit&& visit) {
        WalkScope scope(*this);
        const std::size_t n = items_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (!Blank::Is(items_[i])) visit(items_[i]);
    }
    /// Like ForEach, but each entry is taken out of the list before `run` gets it (by value, so the
    /// list may grow while it runs).
    template <class Run>
    void Drain(Run&& run) {
        WalkScope scope(*this);
        const std::size_t n = items_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (Blank::Is(items_[i])) continue;
            T entry = std::move(items_[i]);
            Blank::Clear(items_[i]);
            blanks_ = true;
            run(entry);
        }
    }
    bool walking() const { return walks_ > 0; }

    // ---- Reading (blanks included: a walker skips them)

    std::size_t size() const { return items_.size(); }
    T& operator[](std::size_t index) { return items_[index]; }
    const T& operator[](std::size_t index) const { return items_[index]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    /// Entries that are not blank.
    int count() const {
        return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const T& e) { return !Blank::Is(e); }));
    }
    bool empty() const { return count() == 0; }
    bool Contains(const T& entry) const {
        return std::any_of(items_.begin(), items_.end(), [&](const T& e) { return !Blank::Is(e) && e == entry; });
    }

    // ---- Outside walks only (they move entries)

    /// Sorts the entries; does nothing while a walk runs.
    template <class Less>
    void Sort(Less less) {
        if (walks_ == 0) std::sort(items_.begin(), items_.end(), less);
    }
    /// Trades all entries with `other`; does nothing while a walk runs.
    void Swap(Storage& other) {
        if (walks_ == 0) items_.swap(other);
    }
    void Reserve(std::size_t n) {
        if constexpr (requires(Storage s, std::size_t k) { s.reserve(k); }) items_.reserve(n);
    }

private:
    void MarkBlanks() {
        blanks_ = true;
        if (walks_ == 0) Compact();
    }
    void Compact() {
        std::erase_if(items_, [](const T& e) { return Blank::Is(e); });
        blanks_ = false;
    }

    Storage items_;
    int walks_ = 0;
    bool blanks_ = false;
};
