#pragma once

namespace StateMachine::Conditions {

/// Told once per stay that the state is about to be left, so it can get ready (turn, play a clip).
class IPreparedForExit {
public:
    virtual ~IPreparedForExit() = default;
    virtual void GettingReadyToLeave() = 0;
};

}  // namespace StateMachine::Conditions
