#include "events/event_bus_helper.h"

#include <algorithm>

namespace EventBusSystem {

std::unordered_map<std::type_index, std::vector<EventInterfaceType>>& EventBusHelper::s_CashedSubscriberTypes =
    *new std::unordered_map<std::type_index, std::vector<EventInterfaceType>>();

const std::vector<EventInterfaceType>& EventBusHelper::GetSubscriberTypes(const IGlobalSubscriber& globalSubscriber) {
    const std::type_index cls(typeid(globalSubscriber));
    auto it = s_CashedSubscriberTypes.find(cls);
    if (it != s_CashedSubscriberTypes.end()) return it->second;

    std::vector<EventInterfaceType> types;
    for (const EventInterfaceType& t : globalSubscriber.DeclaredEventInterfaces()) {
        // An interface is listed once even if a declaration repeats it, so one raise is one call.
        const bool known = std::any_of(types.begin(), types.end(), [&](const EventInterfaceType& k) { return k.type == t.type; });
        if (!known && t.type != std::type_index(typeid(IGlobalSubscriber))) types.push_back(t);
    }
    return s_CashedSubscriberTypes.emplace(cls, std::move(types)).first->second;
}

}  // namespace EventBusSystem
