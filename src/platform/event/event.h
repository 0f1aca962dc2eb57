#pragma once
// A small multicast event: handlers are called in subscription order.
//
// Changes during a raise are safe: a handler removed during a raise is not called afterwards in that
// raise; a handler added during a raise is first called by the next raise; a nested raise sees the
// list as it stands. Removal only blanks the slot; the list is compacted once no raise is running.
// Raising allocates nothing.
#include <cstring>
#include <deque>
#include <functional>
#include <utility>

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// Subscribes a free handler; returns a key for Remove(key).
    int Add(Handler h) {
        Slot& s = slots_.emplace_back();
        s.key = nextKey_++;
        s.handler = std::move(h);
        return s.key;
    }
    /// Subscribes a member function; Remove(object, method) takes it off again.
    template <class C>
    int Add(C* object, void (C::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(Slot::method), "member pointer too large");
        Slot& s = slots_.emplace_back();
        s.key = nextKey_++;
        s.object = object;
        std::memcpy(s.method, &method, sizeof(method));
        s.thunk = [](Slot& slot, Args... a) {
            void (C::*m)(Args...);
            std::memcpy(&m, slot.method, sizeof(m));
            (static_cast<C*>(slot.object)->*m)(a...);
        };
        return s.key;
    }
    void Remove(int key) {
        for (auto& s : slots_)
            if (s.key == key) {
                Blank(s);
                return;
            }
    }
    template <class C>
    void Remove(C* object, void (C::*method)(Args...)) {
        unsigned char bytes[sizeof(Slot::method)] = {};
        std::memcpy(bytes, &method, sizeof(method));
        for (auto& s : slots_)
            if (s.key != 0 && s.object == object && s.thunk && std::memcmp(s.method, bytes, sizeof(bytes)) == 0) {
                Blank(s);
                return;
            }
    }
    /// Removes every member handler bound to this object.
    void RemoveAll(const void* object) {
        for (auto& s : slots_)
            if (s.key != 0 && s.object == object) Blank(s);
    }
    void Clear() {
        for (auto& s : slots_)
            if (s.key != 0) Blank(s);
    }

    void Invoke(Args... args) {
        ++raising_;
        const size_t n = slots_.size();  // later additions wait for the next raise
        for (size_t i = 0; i < n; ++i) {
            Slot& s = slots_[i];  // deque: stays put while handlers add more
            if (s.key == 0) continue;
            if (s.thunk) s.thunk(s, args...);
            else s.handler(args...);
        }
        if (--raising_ == 0 && dirty_) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

    bool empty() const { return count() == 0; }
    int count() const {
        int c = 0;
        for (auto& s : slots_) c += s.key != 0;
        return c;
    }

private:
    struct Slot {
        int key = 0;
        void* object = nullptr;
        alignas(void*) unsigned char method[2 * sizeof(void*)] = {};
        void (*thunk)(Slot&, Args...) = nullptr;
        Handler handler;
    };
    void Blank(Slot& s) {
        s.key = 0;
        s.object = nullptr;
        dirty_ = true;
        if (raising_ == 0) Compact();
    }
    void Compact() {
        // A handler being run is never destroyed here: compaction waits until no raise is running.
        std::erase_if(slots_, [](const Slot& s) { return s.key == 0; });
        dirty_ = false;
    }

    std::deque<Slot> slots_;
    int nextKey_ = 1;
    int raising_ = 0;
    bool dirty_ = false;
};
