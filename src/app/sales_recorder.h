#pragma once
// Notes every sale the fish shops make, for the report: when the money was credited, how many
// fish went and how much they paid. A sale empties the shop's stack and credits the money in one
// frame, so a look after every frame catches each one.
#include <vector>

#include "app/report.h"

class FishShopComponent;
class World;
namespace Tolvar {
class Bootstrap;
}

class SalesRecorder {
public:
    explicit SalesRecorder(World& world);
    ~SalesRecorder();
    SalesRecorder(const SalesRecorder&) = delete;
    SalesRecorder& operator=(const SalesRecorder&) = delete;

    /// Called after every frame.
    void AfterFrame();
    const std::vector<SaleRecord>& sales() const { return sales_; }

private:
    struct Shop {
        FishShopComponent* shop;
        int held;  // fish in its stack after the last frame
    };

    World& world_;
    // The game the shops belong to; a new one (the scene reloaded) means finding them again.
    const Tolvar::Bootstrap* game_ = nullptr;
    std::vector<Shop> shops_;
    int money_ = 0;
    std::vector<SaleRecord> sales_;
};
