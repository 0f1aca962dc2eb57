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
    // Concrete class -> its event interfaces; filled on first use per class, never cleared nor
    // destroyed (a subscriber may still leave after main returns). Shared by every game in the
    // process: what it holds is a fact about the program's classes, the same for all of them.
    static std::unordered_map<std::type_index, std::vector<EventInterfaceType>>& s_CashedSubscriberTypes;
};

}  // namespace EventBusSystem
