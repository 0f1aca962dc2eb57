#pragma once
// A small multicast event: handlers are called in subscription order.
//
// Changes during a raise follow WalkList: a handler removed during a raise is not called afterwards
// in that raise; a handler added during a raise is first called by the next raise; a nested raise
// sees the list as it stands. Raising allocates nothing.
#include <cstring>
#include <deque>
#include <functional>
#include <utility>

#include "platform/core/walk_list.h"

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// Subscribes a free handler; returns a key for Remove(key).
    int Add(Handler h) {
        Slot& s = slots_.Emplace();
        s.key = nextKey_++;
        s.handler = std::move(h);
        return s.key;
    }
    /// Subscribes a member function; Remove(object, method) takes it off again.
    template <class C>
    int Add(C* object, void (C::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(Slot::method), "member pointer too large");
        Slot& s = slots_.Emplace();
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
        slots_.RemoveFirstIf([key](const Slot& s) { return s.key == key; });
    }
    template <class C>
    void Remove(C* object, void (C::*method)(Args...)) {
        slots_.RemoveFirstIf(Bound(object, method));
    }
    /// Whether this member function of this object is subscribed.
    template <class C>
    bool Contains(C* object, void (C::*method)(Args...)) const {
        const auto bound = Bound(object, method);
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (!Removed::Is(slots_[i]) && bound(slots_[i])) return true;
        return false;
    }
    /// Removes every member handler bound to this object.
    void RemoveAll(const void* object) {
        slots_.RemoveIf([object](const Slot& s) { return s.object == object; });
    }
    void Clear() { slots_.Clear(); }

    void Invoke(Args... args) {
        // Slots live in a deque, so the one running stays put while its handler adds more.
        slots_.ForEach([&](Slot& s) {
            if (s.thunk) s.thunk(s, args...);
            else s.handler(args...);
        });
    }
    void operator()(Args... args) { Invoke(args...); }

    bool empty() const { return slots_.empty(); }
    int count() const { return slots_.count(); }

private:
    struct Slot {
        int key = 0;  // 0: removed
        void* object = nullptr;
        alignas(void*) unsigned char method[2 * sizeof(void*)] = {};
        void (*thunk)(Slot&, Args...) = nullptr;
        Handler handler;
    };
    // A removed slot keeps its handler until the list is compacted: it may be the one running.
    struct Removed {
        static bool Is(const Slot& s) { return s.key == 0; }
        static void Clear(Slot& s) {
            s.key = 0;
            s.object = nullptr;
        }
    };

    // Matches the slot of a member function of an object.
    template <class C>
    static auto Bound(C* object, void (C::*method)(Args...)) {
        struct Match {
            const void* object;
            unsigned char bytes[sizeof(Slot::method)] = {};
            bool operator()(const Slot& s) const {
                return s.object == object && s.thunk && std::memcmp(s.method, bytes, sizeof(bytes)) == 0;
            }
        } match{object};
        std::memcpy(match.bytes, &method, sizeof(method));
        return match;
    }

    WalkList<Slot, Removed, std::deque<Slot>> slots_;
    int nextKey_ = 1;
};
