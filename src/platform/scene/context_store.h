#pragma once
// Per-game state of code the engine cannot name: one object per type, made on first use and
// destroyed with its world, newest first. The game keeps its event bus lists and its singletons'
// instances here, so that two worlds in one process never share them.
//
//   struct BusLists { ... };
//   BusLists& lists = world.Context<BusLists>();        // made now if this world has none yet
//   BusLists* maybe = world.FindContext<BusLists>();    // nullptr if it has none
//
// A lookup is an index into a small table: the types get their index once per process, which is
// a fact about the program, not about any one game.
#include <atomic>
#include <cstddef>
#include <vector>

class ContextStore {
public:
    ContextStore() = default;
    ContextStore(const ContextStore&) = delete;
    ContextStore& operator=(const ContextStore&) = delete;
    ~ContextStore() { Clear(); }

    template <class T>
    T& Get() {
        if (T* found = Find<T>()) return *found;
        return Make<T>();
    }

    template <class T>
    T* Find() const {
        const std::size_t id = IdOf<T>();
        return id < byId_.size() ? static_cast<T*>(byId_[id]) : nullptr;
    }

    /// Destroys every object, the newest first. One that asks for another while it goes finds it
    /// still there if it is older, and gets a fresh one (destroyed in turn) if it is not.
    void Clear() {
        while (!made_.empty()) {
            const Made last = made_.back();
            made_.pop_back();
            byId_[last.id] = nullptr;
            last.destroy(last.object);
        }
    }

private:
    struct Made {
        std::size_t id;
        void* object;
        void (*destroy)(void*);
    };

    static std::size_t NextId() {
        static std::atomic<std::size_t> next{0};
        return next++;
    }
    template <class T>
    static std::size_t IdOf() {
        static const std::size_t id = NextId();
        return id;
    }

    template <class T>
    T& Make() {
        const std::size_t id = IdOf<T>();
        if (byId_.size() <= id) byId_.resize(id + 1, nullptr);
        made_.reserve(made_.size() + 1);  // so that recording it below cannot throw and leak it
        T* object = new T();
        byId_[id] = object;
        made_.push_back({id, object, [](void* p) { delete static_cast<T*>(p); }});
        return *object;
    }

    std::vector<void*> byId_;  // by type index; nullptr where this world has none
    std::vector<Made> made_;   // in the order they were made
};
