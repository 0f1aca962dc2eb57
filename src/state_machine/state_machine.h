#pragma once
// A small behaviour state machine: states are objects, transitions pair a target with a condition.
//
//   Tick()       the current state's conditions in list order: tick, then test; the first satisfied
//                one switches state (the state being left gets no Tick that frame, the new one gets
//                its first on the next call); if none, the current state's Tick()
//   FixedTick()  the current state's FixedTick(); never changes state
//   SetState(s)  old state: OnStateExit, DeInitializeTransitions; then s: OnStateEnter,
//                InitializeTransitions. Setting the current state again is a full exit and re-entry.
//
// The machine does not own its states; the owner builds them and keeps them for the machine's life.
#include "state_machine/state.h"

namespace StateMachine {

class IStateMachine {
public:
    virtual ~IStateMachine() = default;
    virtual State* CurrentState() const = 0;
    virtual void SetState(State* state) = 0;
    virtual void Tick() = 0;
    virtual void FixedTick() = 0;
};

class StateMachine final : public IStateMachine {
public:
    /// Enters `state` at once.
    explicit StateMachine(State* state);

    State* CurrentState() const override { return _currentState; }
    void SetState(State* state) override;
    void Tick() override;
    void FixedTick() override;

private:
    State* _currentState = nullptr;
};

}  // namespace StateMachine
