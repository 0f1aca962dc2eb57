/*
 * Carries a component through enabling and disabling, and hands its routines to its world's
 * scheduler. SetEnabled works out whether the component should be live; SetLive acts only on a
 * change, firing the callbacks and stopping routines.
 */
#include "platform/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
bool Component::CompareTag(const std::string& tag) const { return object_->tag == tag; }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (destroyed_ || !object_) return;
    World::CurrentScope scope(world());
    if (value && object_->activeInHierarchy() && !awoken_ && !pendingAwake_) {
        // Set before the call, so that SetEnabled used inside Awake cannot run Awake a second
        // time.
        awoken_ = true;
        Awake();
    }
    // The flags are read afresh because Awake may have changed them.
    SetLive(enabled_ && awoken_ && !pendingAwake_ && object_->activeInHierarchy() && !destroyed_);
}

void Component::SetLive(bool live) {
    if (live == live_) return;
    // Set before the callbacks: OnEnable can then start routines, while StartRoutine called from
    // OnDisable returns an empty id.
    live_ = live;
    if (live) {
        world().OnComponentLive(*this);
        OnEnable();
    } else {
        OnDisable();
        world().routines().StopAll(this);
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!live_) return {};  // an inactive (or disabled) component cannot start routines
    World::CurrentScope scope(world());  // it runs up to its first wait now
    return world().routines().Start(this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) { world().routines().Stop(id); }
void Component::StopAllRoutines() { world().routines().StopAll(this); }

std::shared_ptr<const bool> Component::AliveToken() {
    // Made on first request; one first asked of a destroyed component starts out false.
    if (!alive_) alive_ = std::make_shared<bool>(!destroyed_);
    return alive_;
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}
