#pragma once
#include <memory>
#include <vector>

#include "state_machine/state_transition.h"

namespace StateMachine {

/// A behaviour state: enter, exit, per-frame and per-physics-step hooks, and an ordered list of
/// outgoing transitions (earlier ones win ties). The state shares ownership of its transitions, so
/// one removed by a handler while the state walks its list stays alive until the walk lets go.
class State {
public:
    virtual ~State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    virtual void Tick() {}
    virtual void FixedTick() {}
    virtual void OnStateEnter() {}
    virtual void OnStateExit() {}
    /// InitializeCondition on every transition, in list order.
    virtual void InitializeTransitions();
    /// DeInitializeCondition on every transition, in list order. When a handler of a transition's
    /// transitionDeInitialized takes that transition out of the list, the walk starts again from the
    /// first transition of the changed list (de-initialising twice only resets twice).
    virtual void DeInitializeTransitions();

    /// Appended; on the current state it counts from the machine's next Tick().
    void AddTransition(std::shared_ptr<IStateTransition> transition);
    /// The first occurrence, if listed.
    void RemoveTransition(const IStateTransition* transition);
    /// Empties the list; nothing is de-initialised.
    void RemoveTransitions();

    const std::vector<std::shared_ptr<IStateTransition>>& Transitions() const { return _transitions; }

protected:
    State() = default;

private:
    std::vector<std::shared_ptr<IStateTransition>> _transitions;
};

}  // namespace StateMachine
