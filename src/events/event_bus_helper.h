#pragma once
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "events/event_interface_type.h"
#include "events/global_subscriber.h"

namespace EventBusSystem {

/// Finds the event interfaces of a subscriber's class, once per class.
class EventBusHelper {
public:
    EventBusHelper() = delete;

    /// The event interfaces implemented by the subscriber's concrete class (IGlobalSubscriber
    /// itself is not one).
    static const std::vector<EventInterfaceType>& GetSubscriberTypes(const IGlobalSubscriber& globalSubscriber);

    /// Adds an interface to those looked for. Declares<I> calls it as the first object naming I is
    /// built, so every interface of a subscriber is known by the time it can subscribe.
    static void KnowInterface(const EventInterfaceType& type);

private:
    // Both filled on first use and never cleared nor destroyed (a subscriber may still leave after
    // main returns). Shared by every game in the process: what they hold are facts about the
    // program's classes, the same for all of them.
    // Every event interface some subscriber class names, in the order they became known.
    static std::vector<EventInterfaceType>& s_KnownInterfaces;
    // Concrete class -> its event interfaces.
    static std::unordered_map<std::type_index, std::vector<EventInterfaceType>>& s_CashedSubscriberTypes;
};

}  // namespace EventBusSystem
