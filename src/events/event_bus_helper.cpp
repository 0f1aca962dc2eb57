/*
 * Works out which event interfaces a class implements by testing one of its objects against the
 * known interfaces, then keeps the answer per class. An interface has to be made known before that
 * first test, as a cached answer is not worked out again.
 */
#include "events/event_bus_helper.h"

namespace EventBusSystem {

std::vector<EventInterfaceType>& EventBusHelper::s_KnownInterfaces = *new std::vector<EventInterfaceType>();
std::unordered_map<std::type_index, std::vector<EventInterfaceType>>& EventBusHelper::s_CashedSubscriberTypes =
    *new std::unordered_map<std::type_index, std::vector<EventInterfaceType>>();

void EventBusHelper::KnowInterface(const EventInterfaceType& type) {
    for (const EventInterfaceType& known : s_KnownInterfaces)
        if (known.type == type.type) return;
    s_KnownInterfaces.push_back(type);
}

const std::vector<EventInterfaceType>& EventBusHelper::GetSubscriberTypes(const IGlobalSubscriber& globalSubscriber) {
    const std::type_index cls(typeid(globalSubscriber));
    auto it = s_CashedSubscriberTypes.find(cls);
    if (it != s_CashedSubscriberTypes.end()) return it->second;

    // Building the subscriber made each interface its class names known, so none is missed.
    std::vector<EventInterfaceType> types;
    for (const EventInterfaceType& t : s_KnownInterfaces)
        if (t.ImplementedBy(globalSubscriber)) types.push_back(t);
    // References to unordered_map elements survive rehashing, so the returned list stays valid as
    // more classes are added.
    return s_CashedSubscriberTypes.emplace(cls, std::move(types)).first->second;
}

}  // namespace EventBusSystem
