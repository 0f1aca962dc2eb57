#include "state_machine/state.h"

#include <algorithm>
#include <stdexcept>

namespace StateMachine {

namespace {
constexpr size_t kGone = static_cast<size_t>(-1);

// Where the transition that was at `was` sits now: there, or moved down by removals before it, or
// moved up by insertions; kGone when it is no longer listed. Looking near `was` first keeps a
// transition listed twice from sending the walk back to its first occurrence.
size_t Relocate(const std::vector<std::shared_ptr<IStateTransition>>& list, const IStateTransition* t, size_t was) {
    for (size_t i = std::min(was + 1, list.size()); i-- > 0;)
        if (list[i].get() == t) return i;
    for (size_t i = was + 1; i < list.size(); ++i)
        if (list[i].get() == t) return i;
    return kGone;
}
}  // namespace

void State::InitializeTransitions() {
    // By position, finding the transition again after each call: a condition that edits the list
    // cannot make the walk run off the end or skip one.
    for (size_t i = 0; i < _transitions.size();) {
        std::shared_ptr<IStateTransition> t = _transitions[i];
        t->InitializeCondition();
        const size_t now = Relocate(_transitions, t.get(), i);
        if (now != kGone) i = now + 1;
    }
}

void State::DeInitializeTransitions() {
    for (size_t i = 0; i < _transitions.size();) {
        std::shared_ptr<IStateTransition> t = _transitions[i];  // alive through its own handlers
        t->DeInitializeCondition();
        const size_t now = Relocate(_transitions, t.get(), i);
        i = now == kGone ? 0 : now + 1;  // taken out: start again on the changed list
    }
}

void State::AddTransition(std::shared_ptr<IStateTransition> transition) {
    if (!transition) throw std::invalid_argument("State.AddTransition: no transition");
    _transitions.push_back(std::move(transition));
}

void State::RemoveTransition(const IStateTransition* transition) {
    auto it = std::find_if(_transitions.begin(), _transitions.end(),
                           [&](const std::shared_ptr<IStateTransition>& t) { return t.get() == transition; });
    if (it != _transitions.end()) _transitions.erase(it);
}

void State::RemoveTransitions() { _transitions.clear(); }

}  // namespace StateMachine
