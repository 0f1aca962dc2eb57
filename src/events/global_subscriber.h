#pragma once
#include <span>
#include <string>

namespace EventBusSystem {

struct EventInterfaceType;
template <class TSubscriber>
class SubscribersList;

/// Marker base of every event interface, and so of every subscriber. Event interfaces derive from
/// it virtually, so an object implementing several of them is still one IGlobalSubscriber.
///
/// C++ cannot list a class's interfaces at run time, so a subscriber class names its event
/// interfaces once by deriving from Subscribes<...> (subscribes.h), which answers the one pure
/// method below. Deriving from an event interface directly leaves the class abstract, so a
/// forgotten declaration is a compile error rather than a subscriber that silently hears nothing.
class IGlobalSubscriber {
public:
    virtual ~IGlobalSubscriber() = default;

    /// The event interfaces this object's class declared. Answered by Subscribes<...>.
    virtual std::span<const EventInterfaceType> DeclaredEventInterfaces() const = 0;

    /// The text the bus names this subscriber by in its warnings; the class name by default.
    virtual std::string ToString() const;

    /// How many subscriber lists (of any game) hold this object: one that is in none leaves them
    /// all without a search.
    int listings() const { return listings_; }

protected:
    IGlobalSubscriber() = default;
    // A copy is a new subscriber: it is in no list yet.
    IGlobalSubscriber(const IGlobalSubscriber&) {}
    IGlobalSubscriber& operator=(const IGlobalSubscriber&) { return *this; }

private:
    template <class TSubscriber>
    friend class SubscribersList;
    int listings_ = 0;  // kept by SubscribersList
};

}  // namespace EventBusSystem
