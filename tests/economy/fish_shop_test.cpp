#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "economy/fish_shop_prices.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

std::int32_t Earn(const std::vector<SellMoneyConfiguration>& table, const std::vector<int>& fishLevels,
                  std::int32_t start = 0) {
    std::int32_t money = start;
    for (int level : fishLevels) FishShopPrices::CreditFish(money, table, level);
    return money;
}

}  // namespace

TEST(FishShopPrices, EveryMatchingRowPaysAndUnpricedLevelsEarnNothing) {
    struct Case {
        const char* name;
        std::vector<SellMoneyConfiguration> table;
        std::vector<int> fish;
        std::int32_t earned;
    };
    const Case cases[] = {
        {"one row per level", {{1, 5}, {2, 12}}, {1, 1, 1, 2}, 27},
        {"a duplicate row doubles", {{1, 5}, {2, 12}, {1, 5}}, {1, 1, 1, 2}, 42},
        {"a level without a row", {{1, 5}}, {3, 3}, 0},
        {"no fish", {{1, 5}}, {}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Earn(c.table, c.fish), c.earned) << c.name;
}

TEST(FishShopPrices, MoneyStopsAtTheEndsOfItsRangeInsteadOfWrapping) {
    EXPECT_EQ(FishShopPrices::AddSaturated(kMax - 3, 5), kMax);
    EXPECT_EQ(FishShopPrices::AddSaturated(kMax, kMax), kMax);
    EXPECT_EQ(FishShopPrices::AddSaturated(kMin + 1, -5), kMin);
    EXPECT_EQ(FishShopPrices::AddSaturated(kMax, -1), kMax - 1);
    // Saturation happens row by row: the rows after the top is reached still apply.
    EXPECT_EQ(Earn({{1, 10}, {1, -4}}, {1}, kMax - 2), kMax - 4);
}
