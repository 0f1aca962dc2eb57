#pragma once
// A subscriber class declares its event interfaces by deriving from Subscribes<...>:
//
//   class MoneyCounter final : public Component, public EventBusSystem::Subscribes<IUpdateMoney> {
//   public:
//       void OnEnable() override  { EventBusSystem::EventBus::Subscribe(this); }
//       void OnDisable() override { EventBusSystem::EventBus::Unsubscribe(this); }
//       void MoneyUpdated() override { ... }
//   };
//
// A subclass that takes on further interfaces names them in a Subscribes<...> of its own, and is
// listed under all of them. Taking an interface without naming it, or naming one twice in a class
// hierarchy, does not compile (the class stays abstract, or the interface's hook has two final
// overriders).
//
// A subscriber leaves all its lists when it is destroyed, whether or not it unsubscribed: the bus
// holds plain pointers, and a raise must never reach a destroyed object.
#include <type_traits>

#include "events/event_bus.h"
#include "events/event_bus_helper.h"
#include "events/event_interface_type.h"
#include "events/global_subscriber.h"

namespace EventBusSystem {

/// One event interface named by a subscriber class; Subscribes<...> is made of these.
template <class TInterface>
class Declares : public virtual TInterface {
protected:
    Declares() {
        // Once per interface: from then on the bus looks for it in every subscriber class.
        static const bool known = (EventBusHelper::KnowInterface(EventInterfaceType::Of<TInterface>()), true);
        (void)known;
    }
    Declares(const Declares&) = default;
    Declares& operator=(const Declares&) = default;

public:
    ~Declares() override { EventBus::UnsubscribeEverywhere(static_cast<TInterface*>(this)); }

private:
    void NamedInSubscribes(DeclaredInterface<TInterface>) final {}
};

template <class... TInterfaces>
class Subscribes : public Declares<TInterfaces>... {
    static_assert(sizeof...(TInterfaces) > 0, "name at least one event interface");
    static_assert((std::is_base_of_v<EventInterface<TInterfaces>, TInterfaces> && ...),
                  "an event interface derives from EventInterface<itself>");

protected:
    Subscribes() = default;
    Subscribes(const Subscribes&) = default;
    Subscribes& operator=(const Subscribes&) = default;
};

}  // namespace EventBusSystem
