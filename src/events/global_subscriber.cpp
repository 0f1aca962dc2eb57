/*
 * Turns a subscriber's runtime type into a readable name and counts its event interfaces.
 */
#include "events/global_subscriber.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "events/event_bus_helper.h"

namespace EventBusSystem {

std::string IGlobalSubscriber::ToString() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string text = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates its result with malloc; text already holds a copy, and freeing null
    // is harmless.
    std::free(demangled);
    return text;
}

int IGlobalSubscriber::InterfaceCount() const { return static_cast<int>(EventBusHelper::GetSubscriberTypes(*this).size()); }

}  // namespace EventBusSystem
