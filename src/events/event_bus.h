#pragma once
// The event bus: typed publish/subscribe between systems and scene components, keyed by event
// interface and delivered synchronously in subscription order. Each game has its own: the lists
// live in the current world (World::Context), so a raise reaches the subscribers of that game
// only. Without a current world there is nobody to reach: a raise or an unsubscribe does nothing,
// and a subscribe throws.
//
//   EventBus::Subscribe(this);                                          // every declared interface
//   EventBus::RaiseEvent<IUpdateMoney>(&IUpdateMoney::MoneyUpdated);
//   EventBus::RaiseEvent<IBuyZoo>([type](IBuyZoo& s) { s.UpdateZoo(type); });
//
// Changes during a raise: a raise marks its list as executing for the whole walk, so removals only
// blank entries (compacted when the outermost raise of that interface ends) and the walk, which goes
// by position up to the length the list had when it began, neither skips nor repeats anyone. A
// subscriber removed during a raise is not called later in it; one added during a raise is first
// called by the next raise. Raises of the same interface may nest.
//
// A handler that throws is caught and logged as a warning; the walk goes on with the next one.
// A raise allocates nothing: the action is called directly, never wrapped.
#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "events/global_subscriber.h"
#include "events/subscribers_list.h"
#include "platform/scene/world.h"

namespace EventBusSystem {

class EventBus {
public:
    EventBus() = delete;

    /// Adds the subscriber to the list of each of its event interfaces (creating lists as needed).
    /// No duplicate check: subscribing twice means two calls per raise.
    static void Subscribe(IGlobalSubscriber* subscriber);
    /// Takes the first occurrence of the subscriber out of each of its interfaces' lists.
    static void Unsubscribe(IGlobalSubscriber* subscriber);

    /// Takes every occurrence of the subscriber out of TSubscriber's list. Subscribes<...> calls it
    /// as its object is destroyed, so a subscriber that never unsubscribed (or did so fewer times
    /// than it subscribed) cannot be called once its memory is gone.
    template <class TSubscriber>
    static void UnsubscribeEverywhere(TSubscriber* subscriber) {
        auto* list = FindList<TSubscriber>();
        if (!list) return;
        // While the list is executing each Remove blanks one entry, so the next find moves on.
        while (std::find(list->List.begin(), list->List.end(), subscriber) != list->List.end()) list->Remove(subscriber);
    }

    /// Calls `action` on every subscriber of TSubscriber, viewed as a TSubscriber&. The action is any
    /// callable taking TSubscriber& (a member function pointer of the interface works too); an unset
    /// one (nullptr, a null function pointer, an empty std::function) calls nothing.
    template <class TSubscriber, class Action>
    static void RaiseEvent(Action&& action) {
        static_assert(std::is_base_of_v<IGlobalSubscriber, TSubscriber> && !std::is_same_v<IGlobalSubscriber, TSubscriber>,
                      "raise an event interface");
        // Lists are never erased while their world lives and sit behind unique_ptr, so a handler
        // that subscribes to a new interface (growing the map) leaves this one where it is.
        auto* found = FindList<TSubscriber>();
        if (!found) return;
        auto& list = *found;

        const bool outermost = !list.Executing;
        list.Executing = true;
        if constexpr (!std::is_null_pointer_v<std::remove_cvref_t<Action>>) {
            if (IsSet(action)) {
                const std::size_t count = list.List.size();
                for (std::size_t i = 0; i < count; ++i) {
                    TSubscriber* subscriber = list.List[i];
                    if (!subscriber) continue;  // removed earlier in this raise
                    try {
                        std::invoke(action, *subscriber);
                    } catch (const std::exception& e) {
                        ReportError(e.what(), *subscriber);
                    } catch (...) {
                        ReportError("unknown error", *subscriber);
                    }
                }
            }
        }
        if (outermost) {
            list.Executing = false;
            list.Cleanup();
        }
    }

private:
    template <class T>
    struct IsStdFunction : std::false_type {};
    template <class R, class... A>
    struct IsStdFunction<std::function<R(A...)>> : std::true_type {};

    template <class Action>
    static bool IsSet(const Action& action) {
        using A = std::remove_cvref_t<Action>;
        if constexpr (std::is_pointer_v<A> || std::is_member_pointer_v<A> || IsStdFunction<A>::value)
            return static_cast<bool>(action);
        else return true;
    }

    static void ReportError(const char* message, const IGlobalSubscriber& subscriber);

    // One game's lists: event interface -> its SubscribersList<Interface>, each made empty at first
    // use. They go with the world, after its scene; a subscriber that outlives them has nothing
    // to leave.
    struct Lists {
        std::unordered_map<std::type_index, std::unique_ptr<SubscribersListBase>> byInterface;
    };

    template <class TSubscriber>
    static SubscribersList<TSubscriber>* FindList() {
        const World* world = World::CurrentOrNull();
        const Lists* lists = world ? world->FindContext<Lists>() : nullptr;
        if (!lists) return nullptr;
        auto found = lists->byInterface.find(std::type_index(typeid(TSubscriber)));
        if (found == lists->byInterface.end()) return nullptr;
        return static_cast<SubscribersList<TSubscriber>*>(found->second.get());
    }
};

}  // namespace EventBusSystem
