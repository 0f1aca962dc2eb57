#pragma once
#include <string>

namespace EventBusSystem {

template <class TSubscriber>
class SubscribersList;

/// Marker base of every event interface, and so of every subscriber. Event interfaces derive from
/// it virtually (through EventInterface<>), so an object implementing several of them is still
/// one IGlobalSubscriber.
class IGlobalSubscriber {
public:
    virtual ~IGlobalSubscriber() = default;

    /// The text the bus names this subscriber by in its warnings; the class name by default.
    virtual std::string ToString() const;

    /// How many subscriber lists (of any game) hold this object: one that is in none leaves them
    /// all without a search.
    int listings() const { return listings_; }
    /// How many event interfaces its class implements: a subscriber in that many lists may be
    /// listed twice in one of them.
    int InterfaceCount() const;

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

template <class TInterface>
struct DeclaredInterface {};

/// Base of an event interface: `class IUpdateMoney : public EventInterface<IUpdateMoney> { ... }`.
///
/// C++ cannot list a class's interfaces at run time, so a subscriber class names each event
/// interface it implements in a Subscribes<...> (subscribes.h), at whatever level of its class
/// hierarchy takes the interface on. The pure hook below is answered only there: a class that
/// takes an event interface any other way stays abstract, so a forgotten declaration is a compile
/// error rather than a subscriber that silently hears nothing.
template <class TInterface>
class EventInterface : public virtual IGlobalSubscriber {
private:
    virtual void NamedInSubscribes(DeclaredInterface<TInterface>) = 0;
};

}  // namespace EventBusSystem
