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

    /// The event interfaces of the subscriber's concrete class (IGlobalSubscriber itself is not one).
    static const std::vector<EventInterfaceType>& GetSubscriberTypes(const IGlobalSubscriber& globalSubscriber);

private:
    // Concrete class -> its event interfaces; filled on first use per class, never cleared (nor
    // destroyed, like the bus's lists).
    static std::unordered_map<std::type_index, std::vector<EventInterfaceType>>& s_CashedSubscriberTypes;
};

}  // namespace EventBusSystem
