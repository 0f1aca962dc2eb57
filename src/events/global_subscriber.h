#pragma once
#include <string>

namespace EventBusSystem {

/// Marker base of every event interface, and so of every subscriber. Event interfaces derive from
/// it virtually (through EventInterface<>), so an object implementing several of them is still
/// one IGlobalSubscriber.
class IGlobalSubscriber {
public:
    virtual ~IGlobalSubscriber() = default;

    /// The text the bus names this subscriber by in its warnings; the class name by default.
    virtual std::string ToString() const;

protected:
    IGlobalSubscriber() = default;
    IGlobalSubscriber(const IGlobalSubscriber&) = default;
    IGlobalSubscriber& operator=(const IGlobalSubscriber&) = default;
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
