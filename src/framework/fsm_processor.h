#pragma once
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/log_extensions.h"
#include "framework/value_name.h"
#include "platform/event/event.h"

namespace Tolvar {

/// A keyed finite-state processor: states registered under keys, one of them current. It only
/// announces changes; the states act on the announcements themselves.
template <class TKey, class TState>
class FSMProcessor {
public:
    TKey CurrentStateKey() const { return currentStateKey_; }
    /// Null until the first change.
    TState* CurrentState() const { return currentState_.get(); }

    /// Raised after a state became current.
    Event<TKey> OnStateEnter;
    /// Raised before the current state is replaced.
    Event<TKey> OnStateExit;

    /// A second registration under the same key is ignored: the first one stays.
    void AddState(TKey key, std::shared_ptr<TState> state) {
        if (Find(key)) return;
        states.emplace_back(std::move(key), std::move(state));
    }

    TState& GetState(const TKey& key) const {
        if (const auto* entry = Find(key)) return *entry->second;
        throw std::out_of_range("No state registered under the key " + ValueName(key));
    }

    /// The registered states in registration order.
    std::vector<TState*> GetAllStates() const {
        std::vector<TState*> out;
        out.reserve(states.size());
        for (const auto& s : states) out.push_back(s.second.get());
        return out;
    }

    /// Exit notification for the current key, then the new key becomes current and its entry is
    /// announced. Changing to the current key exits and enters it again. An unknown key throws
    /// after the exit notification and leaves the previous state current.
    void ChangeState(TKey key) {
        if (currentState_) OnStateExit(currentStateKey_);
        LogExtensions::Log("State changed to <color=orange>" + ValueName(key) + "</color>");
        const auto* entry = Find(key);
        if (!entry) throw std::out_of_range("No state registered under the key " + ValueName(key));
        currentState_ = entry->second;
        currentStateKey_ = key;
        OnStateEnter(key);
    }

private:
    const std::pair<TKey, std::shared_ptr<TState>>* Find(const TKey& key) const {
        for (const auto& s : states)
            if (s.first == key) return &s;
        return nullptr;
    }

    TKey currentStateKey_{};
    std::shared_ptr<TState> currentState_;
    // Few states: a list in registration order serves lookups and keeps GetAllStates stable.
    std::vector<std::pair<TKey, std::shared_ptr<TState>>> states;
};

}  // namespace Tolvar
