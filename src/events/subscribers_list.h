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
        List.push_back(subscriber);
        if constexpr (std::is_base_of_v<IGlobalSubscriber, TSubscriber>) ++static_cast<IGlobalSubscriber*>(subscriber)->listings_;
    }

    /// Takes out the first occurrence (blanks it).
    void Remove(TSubscriber* subscriber) {
        if (head_ > List.size()) head_ = 0;
        auto it = std::find(List.begin() + static_cast<std::ptrdiff_t>(head_), List.end(), subscriber);
        if (it == List.end()) return;
        *it = nullptr;
        ++blanks_;
        if constexpr (std::is_base_of_v<IGlobalSubscriber, TSubscriber>) --static_cast<IGlobalSubscriber*>(subscriber)->listings_;
        // The search starts past the blanks at the front: removing in subscription order finds
        // each one at once.
        while (head_ < List.size() && !List[head_]) ++head_;
        constexpr std::size_t kShort = 64;
        if (!Executing && (List.size() <= kShort || 2 * blanks_ > List.size())) Cleanup();
    }

    /// Drops the blanked entries, keeping the order of the rest; nothing to do unless one was blanked.
    void Cleanup() {
        if (blanks_ == 0) return;
        List.erase(std::remove(List.begin(), List.end(), nullptr), List.end());
        blanks_ = 0;
        head_ = 0;
    }

private:
    std::size_t blanks_ = 0;  // entries blanked by Remove since the last clean-up
    std::size_t head_ = 0;    // every entry before it is blank
};

}  // namespace EventBusSystem
