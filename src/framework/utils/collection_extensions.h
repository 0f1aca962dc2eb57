#pragma once
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "platform/random/random.h"

namespace Tolvar {

struct CollectionExtensions {
    /// A bounded history: appends while the list is shorter than maxCount, otherwise drops the
    /// front item and puts `item` at position maxCount - 1.
    template <class T>
    static void Push(std::vector<T>& list, T item, int maxCount) {
        if (static_cast<int>(list.size()) < maxCount) {
            list.push_back(std::move(item));
            return;
        }
        if (maxCount <= 0) return;  // a history of no items keeps none
        for (int i = 1; i < maxCount; ++i) list[static_cast<size_t>(i - 1)] = std::move(list[static_cast<size_t>(i)]);
        list[static_cast<size_t>(maxCount - 1)] = std::move(item);
    }

    /// An item at a position drawn by the engine's random generator from [min, max); a max of 0
    /// stands for the list's count.
    template <class T>
    static T& GetRandom(std::vector<T>& list, int& rng, int min, int max) {
        if (max == 0) max = static_cast<int>(list.size());
        rng = Random::Range(min, max);
        if (rng < 0 || rng >= static_cast<int>(list.size()))
            throw std::out_of_range("GetRandom drew position " + std::to_string(rng) + " of a list of " +
                                    std::to_string(list.size()));
        return list[static_cast<size_t>(rng)];
    }
    template <class T>
    static T& GetRandom(std::vector<T>& list, int min, int max) {
        int rng = 0;
        return GetRandom(list, rng, min, max);
    }
    template <class T>
    static T& GetRandom(std::vector<T>& list) {
        return GetRandom(list, 0, 0);
    }
};

}  // namespace Tolvar
