/*
 * Adds sale money in 64 bits and clamps it to 32, one matching price row at a time.
 */
#include "economy/fish_shop_prices.h"

#include <limits>

namespace FishShopPrices {

std::int32_t AddSaturated(std::int32_t money, std::int32_t amount) {
    // Widened first, because the 32-bit sum could overflow: 2147483640 + 50 becomes 2147483647.
    const std::int64_t sum = std::int64_t{money} + std::int64_t{amount};
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

void CreditFish(std::int32_t& money, std::span<const SellMoneyConfiguration> table, std::int32_t fishLevel) {
    for (const SellMoneyConfiguration& row : table)
        if (row.Level() == fishLevel) money = AddSaturated(money, row.Money());
}

}  // namespace FishShopPrices
