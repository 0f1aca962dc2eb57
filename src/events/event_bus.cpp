#include "events/event_bus.h"

#include <string>

#include "events/event_bus_helper.h"
#include "platform/log/log.h"

namespace EventBusSystem {

std::unordered_map<std::type_index, std::unique_ptr<SubscribersListBase>>& EventBus::s_Subscribers =
    *new std::unordered_map<std::type_index, std::unique_ptr<SubscribersListBase>>();

void EventBus::Subscribe(IGlobalSubscriber* subscriber) {
    if (!subscriber) return;
    for (const EventInterfaceType& type : EventBusHelper::GetSubscriberTypes(*subscriber)) {
        std::unique_ptr<SubscribersListBase>& list = s_Subscribers[type.type];
        if (!list) list = type.CreateList();
        type.AddTo(*list, *subscriber);
    }
}

void EventBus::Unsubscribe(IGlobalSubscriber* subscriber) {
    if (!subscriber) return;
    for (const EventInterfaceType& type : EventBusHelper::GetSubscriberTypes(*subscriber)) {
        auto found = s_Subscribers.find(type.type);
        if (found != s_Subscribers.end()) type.RemoveFrom(*found->second, *subscriber);
    }
}

void EventBus::ReportError(const char* message, const IGlobalSubscriber& subscriber) {
    Log::Warning(std::string("EventBus event error ") + message + " " + subscriber.ToString());
}

}  // namespace EventBusSystem
