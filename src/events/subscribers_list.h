#pragma once
#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "events/global_subscriber.h"

namespace EventBusSystem {

/// Untyped handle, so the bus can keep the lists of every interface in one map.
class SubscribersListBase {
public:
    virtual ~SubscribersListBase() = default;
};

/// The subscribers of one event interface, in subscription order.
///
/// A removal blanks the entry (null); blanks are dropped, the order of the rest kept, when a raise
/// ends, at once while the list is short, and otherwise once they are half of it, so a crowd
/// leaving one by one (a scene unloading) costs each of them a fixed share instead of a shift of
/// the whole list. While `Executing` is set (a raise of this interface is walking `List`), nothing
/// moves: the raise compacts the list once it is done.
template <class TSubscriber>
class SubscribersList final : public SubscribersListBase {
public:
    /// Removals are deferred while set. The bus sets it for the length of a raise.
    bool Executing = false;
    /// Subscription order; may hold empty (null) entries, which raises skip.
    std::vector<TSubscriber*> List;

    void Add(TSubscriber* subscriber) {
        if constexpr (std::is_base_of_v<IGlobalSubscriber, TSubscriber>) {
            IGlobalSubscriber& s = *subscriber;
            // One in as many lists as it has interfaces may be in this one already.
            if (s.listings_ >= s.InterfaceCount()) maybeTwice_ = true;
            ++s.listings_;
        } else {
            maybeTwice_ = true;
        }
        List.push_back(subscriber);
    }

    /// Takes out the first occurrence (blanks it).
    void Remove(TSubscriber* subscriber) {
        const std::size_t at = Find(subscriber);
        if (at == kNotFound) return;
        List[at] = nullptr;
        ++blanks_;
        finger_ = at;
        if constexpr (std::is_base_of_v<IGlobalSubscriber, TSubscriber>) --static_cast<IGlobalSubscriber&>(*subscriber).listings_;
        constexpr std::size_t kShort = 64;
        if (!Executing && (List.size() <= kShort || 2 * blanks_ > List.size())) Cleanup();
    }

    /// Drops the blanked entries, keeping the order of the rest; nothing to do unless one was blanked.
    void Cleanup() {
        if (blanks_ == 0) return;
        List.erase(std::remove(List.begin(), List.end(), nullptr), List.end());
        blanks_ = 0;
    }

private:
    static constexpr std::size_t kNotFound = ~std::size_t(0);
    // The first occurrence. When no subscriber can be listed twice, the only one is looked for
    // outwards from where the last removal was: a crowd that leaves in the order it came, or each
    // one right after it came (a pool making its objects), is found at once.
    std::size_t Find(const TSubscriber* subscriber) const {
        const std::size_t n = List.size();
        if (maybeTwice_) {
            for (std::size_t i = 0; i < n; ++i)
                if (List[i] == subscriber) return i;
            return kNotFound;
        }
        std::size_t below = finger_ < n ? finger_ : n, above = below;  // [below, above) is searched
        while (below > 0 || above < n) {
            if (above < n && List[above++] == subscriber) return above - 1;
            if (below > 0 && List[--below] == subscriber) return below;
        }
        return kNotFound;
    }

    std::size_t blanks_ = 0;   // entries blanked by Remove since the last clean-up
    std::size_t finger_ = 0;   // where the last removal was
    bool maybeTwice_ = false;  // a subscriber may be listed more than once
};

}  // namespace EventBusSystem
