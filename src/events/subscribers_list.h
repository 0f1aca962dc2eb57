#pragma once
#include <algorithm>
#include <vector>

namespace EventBusSystem {

/// Untyped handle, so the bus can keep the lists of every interface in one map.
class SubscribersListBase {
public:
    virtual ~SubscribersListBase() = default;
};

/// The subscribers of one event interface, in subscription order.
///
/// While `Executing` is set (a raise of this interface is walking `List`), removal only blanks the
/// entry, so the walk's positions stay valid; the raise compacts the list once it is done.
template <class TSubscriber>
class SubscribersList final : public SubscribersListBase {
public:
    /// Removals are deferred while set. The bus sets it for the length of a raise.
    bool Executing = false;
    /// Subscription order; holds empty (null) entries while a clean-up is pending.
    std::vector<TSubscriber*> List;

    void Add(TSubscriber* subscriber) { List.push_back(subscriber); }

    /// Takes out the first occurrence; while executing, blanks it instead (the length stays).
    void Remove(TSubscriber* subscriber) {
        auto it = std::find(List.begin(), List.end(), subscriber);
        if (it == List.end()) return;
        if (!Executing) {
            List.erase(it);
            return;
        }
        m_NeedsCleanUp = true;
        *it = nullptr;
    }

    /// Drops the blanked entries, keeping the order of the rest; nothing to do unless one was blanked.
    void Cleanup() {
        if (!m_NeedsCleanUp) return;
        List.erase(std::remove(List.begin(), List.end(), nullptr), List.end());
        m_NeedsCleanUp = false;
    }

private:
    bool m_NeedsCleanUp = false;
};

}  // namespace EventBusSystem
