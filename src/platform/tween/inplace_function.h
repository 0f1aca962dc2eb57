#pragma once
// A callable stored inside its owner, never on the heap: the tween pool keeps one per slot so that
// starting a tween with a completion callback allocates nothing. A callable that does not fit is a
// compile error, not a silent allocation.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

template <class Signature, std::size_t Capacity>
class InplaceFunction;

template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
public:
    InplaceFunction() = default;
    InplaceFunction(const InplaceFunction&) = delete;
    InplaceFunction& operator=(const InplaceFunction&) = delete;
    ~InplaceFunction() { reset(); }

    /// Stores a copy of `f` (replacing what was there). An empty std::function or a null function
    /// pointer leaves this empty.
    template <class F>
    void emplace(F&& f) {
        using Fn = std::decay_t<F>;
        static_assert(sizeof(Fn) <= Capacity,
                      "callable captures too much to live in a tween slot: capture pointers or fewer values");
        static_assert(alignof(Fn) <= alignof(std::max_align_t), "callable is over-aligned for a tween slot");
        static_assert(std::is_invocable_r_v<R, Fn&, Args...>, "callable has the wrong signature");
        reset();
        if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn> || IsStdFunctionLike<Fn>::value) {
            if (!f) return;
        }
        ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(f));
        invoke_ = [](void* p, Args... args) -> R { return (*static_cast<Fn*>(p))(std::forward<Args>(args)...); };
        destroy_ = [](void* p) { static_cast<Fn*>(p)->~Fn(); };
    }

    void reset() {
        if (destroy_) destroy_(storage_);
        invoke_ = nullptr;
        destroy_ = nullptr;
    }

    explicit operator bool() const { return invoke_ != nullptr; }
    R operator()(Args... args) { return invoke_(storage_, std::forward<Args>(args)...); }

private:
    // Anything with an explicit emptiness test of its own (std::function and friends).
    template <class T, class = void>
    struct IsStdFunctionLike : std::false_type {};
    template <class T>
    struct IsStdFunctionLike<T, std::void_t<typename T::result_type, decltype(static_cast<bool>(std::declval<T&>()))>>
        : std::true_type {};

    alignas(std::max_align_t) unsigned char storage_[Capacity];
    R (*invoke_)(void*, Args...) = nullptr;
    void (*destroy_)(void*) = nullptr;
};

/// What tweens call back: room for `this` and a few pointers or small values.
using TweenCallback = InplaceFunction<void(), 48>;
