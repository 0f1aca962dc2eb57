/*
 * Puts subscribers into, and takes them out of, the current world's per-interface lists.
 * EventBusHelper names the interfaces of the subscriber's class, and each interface's function
 * pointers do the typed work on a list held here by its base type.
 */
#include "events/event_bus.h"

#include <string>

#include "events/event_bus_helper.h"
#include "platform/log/log.h"

namespace EventBusSystem {

void EventBus::Subscribe(IGlobalSubscriber* subscriber) {
    if (!subscriber) return;
    Lists& lists = World::Current().Context<Lists>();
    for (const EventInterfaceType& type : EventBusHelper::GetSubscriberTypes(*subscriber)) {
        // operator[] adds a null slot for a new interface, which CreateList fills before AddTo
        // uses it.
        std::unique_ptr<SubscribersListBase>& list = lists.byInterface[type.type];
        if (!list) list = type.CreateList();
        type.AddTo(*list, *subscriber);
    }
}

void EventBus::Unsubscribe(IGlobalSubscriber* subscriber) {
    if (!subscriber) return;
    const World* world = World::CurrentOrNull();
    Lists* lists = world ? world->FindContext<Lists>() : nullptr;
    if (!lists) return;
    for (const EventInterfaceType& type : EventBusHelper::GetSubscriberTypes(*subscriber)) {
        // Uses find rather than operator[], so leaving an interface nobody joined creates no null
        // slot.
        auto found = lists->byInterface.find(type.type);
        if (found != lists->byInterface.end()) type.RemoveFrom(*found->second, *subscriber);
    }
}

void EventBus::ReportError(const char* message, const IGlobalSubscriber& subscriber) {
    Log::Warning(std::string("EventBus event error ") + message + " " + subscriber.ToString());
}

}  // namespace EventBusSystem
