#pragma once
#include <memory>
#include <typeindex>
#include <typeinfo>

#include "events/global_subscriber.h"
#include "events/subscribers_list.h"

namespace EventBusSystem {

/// One event interface as the bus handles it: its type (the key of its list) and the typed steps
/// that only code knowing the interface can do. The subscriber is converted to the interface when
/// it joins a list, so a raise calls straight through the stored pointer.
struct EventInterfaceType {
    std::type_index type;
    bool (*ImplementedBy)(const IGlobalSubscriber& subscriber);
    std::unique_ptr<SubscribersListBase> (*CreateList)();
    void (*AddTo)(SubscribersListBase& list, IGlobalSubscriber& subscriber);
    void (*RemoveFrom)(SubscribersListBase& list, IGlobalSubscriber& subscriber);

    template <class TSubscriber>
    static EventInterfaceType Of() {
        return {
            std::type_index(typeid(TSubscriber)),
            [](const IGlobalSubscriber& s) { return dynamic_cast<const TSubscriber*>(&s) != nullptr; },
            [] { return std::unique_ptr<SubscribersListBase>(new SubscribersList<TSubscriber>()); },
            [](SubscribersListBase& list, IGlobalSubscriber& s) {
                if (auto* subscriber = dynamic_cast<TSubscriber*>(&s))
                    static_cast<SubscribersList<TSubscriber>&>(list).Add(subscriber);
            },
            [](SubscribersListBase& list, IGlobalSubscriber& s) {
                static_cast<SubscribersList<TSubscriber>&>(list).Remove(dynamic_cast<TSubscriber*>(&s));
            },
        };
    }
};

}  // namespace EventBusSystem
