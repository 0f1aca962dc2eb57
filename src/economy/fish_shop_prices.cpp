/*
 * Credits a fish row by row, each sum passing through the same bounded addition.
 */
#include "economy/fish_shop_prices.h"

#include "framework/save/saved_bounds.h"

namespace FishShopPrices {

std::int32_t AddSaturated(std::int32_t money, std::int32_t amount) {
    return Tolvar::SavedBounds::AddWithin(money, amount, Tolvar::SavedBounds::kMaxMoney);
}

void CreditFish(std::int32_t& money, std::span<const SellMoneyConfiguration> table, std::int32_t fishLevel) {
    // No stop at the first match: rows paying 10 and 5 for one level credit 15.
    for (const SellMoneyConfiguration& row : table)
        if (row.Level() == fishLevel) money = AddSaturated(money, row.Money());
}

}  // namespace FishShopPrices
