#pragma once
// A subscriber class declares its event interfaces once, by deriving from Subscribes<...>:
//
//   class MoneyCounter final : public Component, public EventBusSystem::Subscribes<IUpdateMoney> {
//   public:
//       void OnEnable() override  { EventBusSystem::EventBus::Subscribe(this); }
//       void OnDisable() override { EventBusSystem::EventBus::Unsubscribe(this); }
//       void MoneyUpdated() override { ... }
//   };
//
// Name every interface of the class in its one Subscribes<...>; a second one further down a class
// hierarchy does not compile (two final overriders).
//
// A subscriber leaves all its lists when it is destroyed, whether or not it unsubscribed: the bus
// holds plain pointers, and a raise must never reach a destroyed object.
#include <span>
#include <type_traits>

#include "events/event_bus.h"
#include "events/event_interface_type.h"
#include "events/global_subscriber.h"

namespace EventBusSystem {

template <class... TInterfaces>
class Subscribes : public TInterfaces... {
    static_assert(sizeof...(TInterfaces) > 0, "name at least one event interface");
    static_assert((std::is_base_of_v<IGlobalSubscriber, TInterfaces> && ...),
                  "an event interface derives from IGlobalSubscriber");
    static_assert(((!std::is_same_v<IGlobalSubscriber, TInterfaces>) && ...),
                  "IGlobalSubscriber is the marker, not an event interface");

protected:
    Subscribes() = default;
    Subscribes(const Subscribes&) = default;
    Subscribes& operator=(const Subscribes&) = default;

public:
    ~Subscribes() override { (EventBus::UnsubscribeEverywhere(static_cast<TInterfaces*>(this)), ...); }

    std::span<const EventInterfaceType> DeclaredEventInterfaces() const final {
        static const EventInterfaceType types[] = {EventInterfaceType::Of<TInterfaces>()...};
        return types;
    }
};

}  // namespace EventBusSystem
