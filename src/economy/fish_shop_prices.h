#pragma once
#include <cstdint>
#include <span>

/// One row of the fish shop's price table: money credited for one fish of `level`. Several rows
/// may name the same level; each of them pays.
class SellMoneyConfiguration {
public:
    std::int32_t level = 0;
    std::int32_t money = 0;

    std::int32_t Level() const { return level; }
    std::int32_t Money() const { return money; }
};

/// The money arithmetic of a sale. Money must stay what a save may hold (0 to
/// SavedBounds::kMaxMoney, framework/save/saved_bounds.h): a sale that would pass either end stops
/// there instead, and never wraps.
namespace FishShopPrices {

/// money + amount, held within [0, SavedBounds::kMaxMoney].
std::int32_t AddSaturated(std::int32_t money, std::int32_t amount);

/// Credits one fish of `fishLevel`: adds the money of every row of `table` whose level matches,
/// in table order (duplicates count; no row, no money).
void CreditFish(std::int32_t& money, std::span<const SellMoneyConfiguration> table, std::int32_t fishLevel);

}  // namespace FishShopPrices
